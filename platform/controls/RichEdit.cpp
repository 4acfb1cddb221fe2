#include "platform/controls/RichEdit.h"

#include <QEvent>

TRichEdit::TRichEdit(Component* owner) : QTextEdit(nullptr), Control(owner) {
    SetBounds(0, 0, 185, 89);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TRichEdit::SetBackground(TColor c) {
    background_ = c;
    applyBackground();
}

void TRichEdit::applyBackground() {
    if (!background_)
        return;
    const QColor wanted = toQColor(*background_);
    QPalette p = palette();
    if (p.color(QPalette::Active, QPalette::Base) == wanted &&
        p.color(QPalette::Inactive, QPalette::Base) == wanted &&
        p.color(QPalette::Disabled, QPalette::Base) == wanted)
        return; // set already: this also ends the palette change that setting it sends
    p.setColor(QPalette::Base, wanted);
    setPalette(p);
}

bool TRichEdit::event(QEvent* event) {
    const bool handled = QTextEdit::event(event);
    // A system colour as the background follows the user's scheme.
    const QEvent::Type type = event->type();
    if ((type == QEvent::ApplicationPaletteChange || type == QEvent::PaletteChange) && background_ &&
        *background_ < 0)
        applyBackground();
    return handled;
}
