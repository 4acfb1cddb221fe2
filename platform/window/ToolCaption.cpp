#include "platform/window/ToolCaption.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

constexpr int kMargin = 4;   // around the title and the close box
constexpr int kEdgeGrip = 4; // how far in from a window edge a press resizes the window

// The close box: a small square with a cross, pressed with the mouse only (the keyboard
// closes a tool window with Esc or the window system's keys, as with any other caption).
class CloseBox : public QAbstractButton {
  public:
    explicit CloseBox(QWidget* parent) : QAbstractButton(parent) {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect box = rect().adjusted(0, 0, -1, -1);
        if (isDown() || underMouse()) {
            p.setPen(palette().color(QPalette::Mid));
            p.setBrush(palette().color(isDown() ? QPalette::Mid : QPalette::Button));
            p.drawRect(box);
        }
        QPen pen(parentWidget()->palette().color(QPalette::WindowText), 1.5);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pen);
        const QRectF cross = QRectF(box).adjusted(4.5, 4.5, -4.5, -4.5);
        p.drawLine(cross.topLeft(), cross.bottomRight());
        p.drawLine(cross.topRight(), cross.bottomLeft());
    }
    void enterEvent(QEnterEvent* event) override {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent* event) override {
        QAbstractButton::leaveEvent(event);
        update();
    }
};

} // namespace

ToolCaption::ToolCaption(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("ToolCaption"));
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    closeBox_ = new CloseBox(this);
    closeBox_->setObjectName(QStringLiteral("CloseBox"));
    closeBox_->setAccessibleName(tr("Close"));
    connect(closeBox_, &QAbstractButton::clicked, window, &QWidget::close);
    window->installEventFilter(this);
    layOut();
}

int ToolCaption::barHeight() const {
    return fontMetrics().height() + 2 * kMargin;
}

void ToolCaption::layOut() {
    const int h = barHeight();
    setGeometry(0, 0, parentWidget()->width(), h);
    const int box = h - 2 * (kMargin / 2);
    closeBox_->setGeometry(width() - kMargin / 2 - box, kMargin / 2, box, box);
    raise();
}

QRect ToolCaption::titleRect() const {
    return QRect(kMargin + 2, 0, std::max(0, closeBox_->x() - kMargin - (kMargin + 2)), height());
}

void ToolCaption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Active and inactive captions differ as the desktop's own do: the selection colours for
    // the window that has the keyboard, the window's face a shade darker for the others.
    const bool active = window()->isActiveWindow();
    const QPalette& pal = palette();
    p.fillRect(rect(), active ? pal.color(QPalette::Active, QPalette::Highlight)
                              : pal.color(QPalette::Inactive, QPalette::Window).darker(112));
    p.setPen(active ? pal.color(QPalette::Active, QPalette::HighlightedText)
                    : pal.color(QPalette::Inactive, QPalette::WindowText));
    const QRect title = titleRect();
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, title.width()));
}

void ToolCaption::mousePressEvent(QMouseEvent* event) {
    // The window system moves the window with the pointer until the button is released.
    if (event->button() == Qt::LeftButton && window()->windowHandle() &&
        window()->windowHandle()->startSystemMove()) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

Qt::Edges ToolCaption::edgesAt(QPoint p) const {
    const QWidget* w = window();
    Qt::Edges edges;
    if (p.x() < kEdgeGrip)
        edges |= Qt::LeftEdge;
    if (p.x() >= w->width() - kEdgeGrip)
        edges |= Qt::RightEdge;
    if (p.y() < kEdgeGrip / 2)
        edges |= Qt::TopEdge;
    if (p.y() >= w->height() - kEdgeGrip)
        edges |= Qt::BottomEdge;
    return edges;
}

namespace {
Qt::CursorShape resizeCursor(Qt::Edges e) {
    if (e == (Qt::TopEdge | Qt::LeftEdge) || e == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (e == (Qt::TopEdge | Qt::RightEdge) || e == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    if (e & (Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}
} // namespace

bool ToolCaption::eventFilter(QObject* watched, QEvent* event) {
    QWidget* w = window();
    if (watched == w) {
        switch (event->type()) {
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
            update();
            break;
        case QEvent::Resize:
            layOut();
            break;
        case QEvent::Show:
        case QEvent::WinIdChange:
            // The native window sees the presses on the edges before the controls lying there.
            if (QWindow* native = w->windowHandle())
                native->installEventFilter(this);
            break;
        default:
            break;
        }
        return false;
    }
    if (!resizable_ || watched != w->windowHandle())
        return false;
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonPress)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::Edges edges = edgesAt(mouse->position().toPoint());
    if (event->type() == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
        if (edges) {
            w->windowHandle()->setCursor(resizeCursor(edges));
            edgeCursor_ = true;
        } else if (edgeCursor_) {
            w->windowHandle()->unsetCursor();
            edgeCursor_ = false;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && edges)
        return w->windowHandle()->startSystemResize(edges);
    return false;
}
