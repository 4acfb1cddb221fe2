/*
 * Sets up a text view that starts read-only.
 */
#include "platform/RichEdit.h"

#include "platform/WinControlAccessible.h"

TRichEdit::TRichEdit(Component* owner) : QTextEdit(nullptr), Control(owner) {
    WinControlAccessible::install();
    SetBounds(0, 0, 185, 89);
    setReadOnly(true);
}

void TRichEdit::SetBackground(TColor c) {
    // Changing a copy of the palette keeps its other roles.
    QPalette p = palette();
    p.setColor(QPalette::Base, toQColor(c));
    setPalette(p);
}
