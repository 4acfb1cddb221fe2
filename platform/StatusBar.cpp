/*
 * Draws a status bar as a sunken label with a filled background.
 */
#include "StatusBar.h"

TStatusBar::TStatusBar(Component* owner) : QLabel(nullptr), Control(owner) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    SetBounds(0, 0, 100, 19);
}
