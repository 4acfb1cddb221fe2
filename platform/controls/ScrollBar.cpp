#include "platform/controls/ScrollBar.h"

#include <QHoverEvent>
#include <QStyleOptionSlider>

TScrollBar::TScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

bool TScrollBar::event(QEvent* event) {
    const bool handled = QScrollBar::event(event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: {
        // The same hit test the toolkit makes on the same events to light a part.
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        hovered_ = style()->hitTestComplexControl(
            QStyle::CC_ScrollBar, &option, static_cast<QHoverEvent*>(event)->position().toPoint(), this);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        pressed_ = true;
        break;
    case QEvent::MouseButtonRelease:
        pressed_ = false;
        break;
    default:
        break;
    }
    return handled;
}

void TScrollBar::paintEvent(QPaintEvent* event) {
    // Which part a held button pressed is the toolkit's own: such a paint is drawn as it is.
    if (pressed_ || isSliderDown()) {
        kept_.forget();
        return QScrollBar::paintEvent(event);
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    PaintInputs inputs;
    inputs << option.rect.width() << option.rect.height() << option.minimum << option.maximum
           << option.sliderPosition << option.sliderValue << option.singleStep << option.pageStep
           << qint64(option.orientation) << qint64(option.upsideDown) << qint64(option.state)
           << qint64(option.direction) << option.palette << qint64(hovered_)
           << qint64(reinterpret_cast<quintptr>(style()));
    kept_.paint(this, event, inputs, [&] { QScrollBar::paintEvent(event); });
}
