/*
 * Draws a text label whose size follows its caption and whose repaints reuse kept pixels. Setting
 * the caption, the font or AutoSize passes the current bounds through SetBounds again, which
 * replaces the size with one measured from the text while AutoSize is on. A font colour is written
 * into the palette, and event() applies it again when a palette change may have altered it.
 * Painting goes through kept_, which runs QLabel's own paint only when the inputs or the pixels
 * beneath have changed.
 */
#include "platform/controls/Label.h"

#include "platform/core/WinControl.h"

#include <QMovie>

TLabel::TLabel(Component* owner) : QLabel(nullptr), Control(owner) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // AutoSize is already on here, so the height of 13 gives way at once to the font's line
    // height.
    SetBounds(0, 0, 65, 13);
}

void TLabel::SetCaption(const QString& c) {
    setText(c);
    adjustToCaption();
}

void TLabel::SetAutoSize(bool a) {
    autoSize_ = a;
    adjustToCaption();
}

void TLabel::SetFont(const QFont& f) {
    setFont(f);
    adjustToCaption();
}

void TLabel::SetFontColor(TColor c) {
    fontColor_ = c;
    applyFontColor();
}

void TLabel::applyFontColor() {
    if (!fontColor_)
        return;
    const QColor wanted = toQColor(*fontColor_);
    QPalette p = palette();
    // setColor without a group writes all three groups, so a difference in any one of them is
    // enough to set the colour again.
    if (p.color(QPalette::Active, QPalette::WindowText) == wanted &&
        p.color(QPalette::Inactive, QPalette::WindowText) == wanted &&
        p.color(QPalette::Disabled, QPalette::WindowText) == wanted)
        return; // set already: this also ends the palette change that setting it sends
    p.setColor(QPalette::WindowText, wanted);
    setPalette(p);
}

bool TLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    // A system colour as the font's colour follows the user's scheme.
    const QEvent::Type type = event->type();
    if ((type == QEvent::ApplicationPaletteChange || type == QEvent::PaletteChange) && fontColor_ &&
        *fontColor_ < 0)
        applyFontColor();
    return handled;
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    if (autoSize_) {
        const QFontMetrics fm(font());
        height = fm.height();
        // An aligned label keeps the width its alignment gives it; only the height follows the text.
        if (Align() != TAlign::alTop)
            width =
                fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text()).width();
    }
    Control::SetBounds(left, top, width, height);
}

// With AutoSize off this hands back the same four values, so the size stays as it was.
void TLabel::adjustToCaption() {
    SetBounds(Left(), Top(), Width(), Height());
}

void TLabel::paintEvent(QPaintEvent* event) {
    // A picture or an animation is more than the inputs listed below.
    if (movie() || !pixmap().isNull()) {
        kept_.forget();
        return QLabel::paintEvent(event);
    }
    kept_.paint(this, event, paintInputs(), [&] { QLabel::paintEvent(event); });
}

// Whatever changes the label's look has to be listed here: a property left out would let kept_ put
// back pixels drawn with its old value.
PaintInputs TLabel::paintInputs() const {
    const QMargins margins = contentsMargins();
    PaintInputs inputs;
    inputs << text() << qint64(textFormat()) << qint64(alignment()) << qint64(wordWrap()) << indent()
           << margin() << width() << height() << margins.left() << margins.top() << margins.right()
           << margins.bottom() << frameStyle() << lineWidth() << midLineWidth() << font().toString()
           << logicalDpiY() << palette() << qint64(foregroundRole()) << qint64(isEnabled())
           << qint64(hasFocus()) << qint64(textInteractionFlags()) << selectedText()
           << qint64(layoutDirection()) << qint64(reinterpret_cast<quintptr>(style()));
    return inputs;
}
