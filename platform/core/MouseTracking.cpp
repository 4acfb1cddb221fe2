#include "platform/core/MouseTracking.h"

#include "platform/core/Application.h"
#include "platform/core/Form.h"
#include "platform/core/GraphicControl.h"
#include "platform/core/WinControl.h"
#include "platform/window/X11WindowManager.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>

void MouseTracking::start() {
    if (tracking_)
        return;
    QCoreApplication::instance()->installEventFilter(this);
    tracking_ = true;
}

namespace {
// A point in the toolkit's logical pixels as the window system counts it (device pixels from
// the root window's origin), for the questions asked of the X server.
QPoint toRootPos(QPoint globalPos) {
    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen || screen->devicePixelRatio() == 1.0)
        return globalPos;
    const QPoint origin = screen->geometry().topLeft();
    return origin + (globalPos - origin) * screen->devicePixelRatio();
}
} // namespace

TForm* MouseTracking::formWindowAt(QPoint globalPos, bool frameOnly) const {
    if (app_.cursorOverridden() || !X11WindowManager::available())
        return nullptr;
    // Not only the frame a window manager reports: its frame window may reach beyond it (mutter's
    // invisible resize borders, some 10 pixels around the visible frame), and the pointer over
    // that reach is over the form. So every visible form is a candidate whose client area does
    // not hold the point, and the X server says which window is drawn topmost there.
    WId top = 0;
    for (TForm* form : app_.forms()) {
        if (!form->isVisible() || (frameOnly && form->geometry().contains(globalPos)))
            continue;
        // Forms overlap; only the X server knows which one is drawn on top.
        if (!top && !(top = X11WindowManager::topLevelAt(toRootPos(globalPos))))
            return nullptr;
        if (X11WindowManager::topLevelOf(form->internalWinId()) == top)
            return form;
    }
    return nullptr;
}

TForm* MouseTracking::formFrameAt(QPoint globalPos) const {
    return formWindowAt(globalPos, true);
}

bool MouseTracking::pointerOverForm(const TForm* form, QPoint globalPos) const {
    if (form->BoundsRect().contains(globalPos))
        return true;
    return form->isVisible() && formFrameAt(globalPos) == form;
}

Control* MouseTracking::controlAt(QPoint globalPos) const {
    if (TForm* form = pointerEventInWindow_ ? nullptr : formFrameAt(globalPos))
        return form;
    QWidget* w = app_.placesWindows() && !pointerEventInWindow_ ? QApplication::widgetAt(globalPos)
                                                                : widgetInPointerWindow(globalPos);
    if (!w) {
        // The toolkit asks the X server which window is at the point and finds none of its own
        // when a window manager's input-only window lies there (KWin widens each frame's
        // grip with one): the program's window drawn there is the one under the pointer.
        if (TForm* form = formWindowAt(globalPos, false)) {
            const QPoint local = form->mapFromGlobal(globalPos);
            w = form->childAt(local);
            if (!w)
                w = form;
        }
    }
    Control* c = nullptr;
    while (w && !(c = dynamic_cast<Control*>(w)))
        w = w->parentWidget();
    if (!c)
        return nullptr;
    if (auto* wc = dynamic_cast<WinControl*>(c)) {
        const QPoint local = wc->mapFromGlobal(globalPos) - wc->clientOrigin();
        if (Control* g = wc->graphicControlAt(local))
            return g;
    }
    return c;
}

QWidget* MouseTracking::widgetInPointerWindow(QPoint globalPos) const {
    // The pointer's screen position is the pointer window's guessed position plus the place in
    // it, so mapping it back into that window gives the place the compositor reported.
    QWidget* window = pointerWindow_;
    if (!window || !window->isVisible())
        return nullptr;
    const QPoint local = window->mapFromGlobal(globalPos);
    if (!window->rect().contains(local))
        return nullptr;
    QWidget* child = window->childAt(local);
    return child ? child : window;
}

void MouseTracking::trackMouse() {
    if ((!app_.placesWindows() || pointerEventInWindow_) && !app_.cursorOverridden()) {
        // The place in the window the pointer is in, as its event gave it, says what is under
        // the pointer: where the platform places the windows, the pointer's screen position
        // means little (see pointerWindow_); elsewhere it spares the X server's pointer query
        // and the search for the window at that position, round trips on every move.
        trackMouseAt(pointerWindow_ ? pointerWindow_->mapToGlobal(pointerLocal_)
                                    : QPoint(-1000000, -1000000));
        return;
    }
    trackMouseAt(app_.cursorPos());
}

void MouseTracking::trackMouseAt(QPoint globalPos) {
    // A pointer event in a client area: no window manager's frame is over that point (the frame
    // would have received it).
    TForm* frameForm = pointerEventInWindow_ ? nullptr : formFrameAt(globalPos);
    Control* target = frameForm ? frameForm : controlAt(globalPos);
    if (frameForm) {
        if (!framePoll_) {
            framePoll_ = new QTimer(this);
            framePoll_->setInterval(15);
            connect(framePoll_, &QTimer::timeout, this,
                    [this] { GuardEvent(this, [this] { trackMouse(); }); });
        }
        if (!framePoll_->isActive())
            framePoll_->start();
    } else if (framePoll_) {
        framePoll_->stop();
    }
    if (target == mouseControl_)
        return;
    Control* old = mouseControl_;
    mouseControl_ = target;
    if (old)
        old->Perform(CM_MOUSELEAVE);
    // The leave handling may have closed windows; enter only if the target is still current.
    if (target && target == mouseControl_)
        target->Perform(CM_MOUSEENTER);
}

void MouseTracking::notePointerWindow(QWidget* widget, const QEvent* event) {
    // A window's own enter and leave follow the pointer from window to window (the leave of the
    // window left comes first); a move or a child's enter happens in the window the pointer is in.
    if (event->type() == QEvent::Leave) {
        if (widget->isWindow() && pointerWindow_ == widget)
            pointerWindow_ = nullptr;
        return;
    }
    pointerWindow_ = widget->window();
    QPointF pos;
    if (event->type() == QEvent::Enter)
        pos = static_cast<const QEnterEvent*>(event)->position();
    else if (event->type() == QEvent::MouseMove)
        pos = static_cast<const QMouseEvent*>(event)->position();
    else
        pos = static_cast<const QHoverEvent*>(event)->position();
    pointerLocal_ = widget->mapTo(pointerWindow_, pos.toPoint());
}

void MouseTracking::controlDestroyed(Control* c) {
    if (mouseControl_ == c)
        mouseControl_ = nullptr;
}

bool MouseTracking::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverMove:
        if (tracking_ && watched->isWidgetType()) {
            notePointerWindow(static_cast<QWidget*>(watched), event);
            // With a button held the toolkit sends the moves to the widget pressed, and a menu or
            // a grab takes them wherever the pointer is: then only the X server knows.
            const QScopedValueRollback inWindow(
                pointerEventInWindow_, event->type() != QEvent::Leave && pointerWindow_ &&
                                           QGuiApplication::mouseButtons() == Qt::NoButton &&
                                           !QApplication::activePopupWidget() && !QWidget::mouseGrabber());
            GuardEvent(this, [this] { trackMouse(); });
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
