/*
 * Sets up a read-only text view whose background is the palette's Base colour.
 */
#include "platform/controls/RichEdit.h"

TRichEdit::TRichEdit(Component* owner) : QTextEdit(nullptr), Control(owner) {
    SetBounds(0, 0, 185, 89);
    setReadOnly(true);
}

void TRichEdit::SetBackground(TColor c) {
    QPalette p = palette();
    p.setColor(QPalette::Base, toQColor(c));
    setPalette(p);
}
