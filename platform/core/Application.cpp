#include "platform/core/Application.h"

#include "platform/core/Form.h"
#include "platform/core/GraphicControl.h"
#include "platform/core/WinControl.h"
#include "platform/window/WindowFrames.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>

Application& Application::instance() {
    static Application* app = new Application(); // lives as long as the process; Qt objects may outlive main
    return *app;
}

void Application::installIdleHook() {
    if (idleHooked_ || !QCoreApplication::instance())
        return;
    idleHooked_ = true;
    auto* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &Application::runIdle);
    QCoreApplication::instance()->installEventFilter(this);
    tracking_ = true;
}

void Application::keepDialogsAbove() {
    if (dialogsAbove_ || !QCoreApplication::instance())
        return;
    dialogsAbove_ = true;
    QCoreApplication::instance()->installEventFilter(this);
}

namespace {

// A dialog of the toolkit's kind (not one of the program's forms, which keep their own
// stacking) about to be shown is given the stay-on-top state the help window and the popups
// have: the Show event comes before the window is mapped, so the window manager reads the state
// with the map, and as the newest window of that layer the dialog goes on top of it. Only the
// native window's flags change (the widget's are updated to match without recreating it).
void keepAbove(QObject* watched) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || dynamic_cast<TForm*>(dialog))
        return;
    QWindow* window = dialog->windowHandle();
    if (!window || window->flags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    dialog->overrideWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
}

} // namespace

namespace {
// How long a newly shown window may keep the idle moment waiting for its first paint; one the
// window system does not expose (started minimised, say) has no paint to wait for.
constexpr qint64 kFirstPaintWaitMs = 1000;
} // namespace

void Application::queueIdleWork(std::function<void()> work) {
    idleWork_.push_back(std::move(work));
}

void Application::runIdle() {
    if (inIdle_ || (!OnIdle && idleWork_.empty()))
        return;
    // The classic message loop delivers a new window's paints before it goes idle: while a
    // form shown for the first time has not painted yet, this is no idle moment.
    for (TForm* form : forms_) {
        if (!form->FirstPaintPending() || form->SinceFirstShown() >= kFirstPaintWaitMs)
            continue;
        if (!idleRetry_) {
            idleRetry_ = new QTimer(this);
            idleRetry_->setSingleShot(true); // its timeout only wakes the loop
        }
        if (!idleRetry_->isActive())
            idleRetry_->start(static_cast<int>(kFirstPaintWaitMs - form->SinceFirstShown()) + 1);
        return;
    }
    const QScopedValueRollback inIdle(inIdle_, true);
    if (!idleWork_.empty()) {
        std::function<void()> work = std::move(idleWork_.front());
        idleWork_.pop_front();
        GuardEvent(this, work);
        // The loop would block now: a posted call keeps it turning to the next idle moment.
        if (!idleWork_.empty())
            QMetaObject::invokeMethod(
                this, [] {}, Qt::QueuedConnection);
    }
    if (!OnIdle)
        return;
    GuardEvent(this, [this] {
        bool done = true;
        TIdleEvent handler = OnIdle; // the handler may clear OnIdle while it runs
        handler(this, done);
    });
}

void Application::HandleException(const void*, const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    if (exceptionReporter_) {
        exceptionReporter_(text);
        return;
    }
    QString caption = tr("Setup");
    if (TForm* main = MainForm())
        caption = main->Caption();
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, ReportOwner());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

TForm* Application::ReportOwner() const {
    for (TForm* form : forms_)
        if (form->isActiveWindow())
            return form;
    return MainForm();
}

void Application::HandleUnknownException(const void* sender) {
    HandleException(sender, std::runtime_error(tr("An unexpected error occurred.").toStdString()));
}

int Application::MessageBox(const QString& text, const QString& caption, unsigned flags) {
    if (messageBoxHandler_)
        return messageBoxHandler_(text, caption, flags);
    // Owned by the main window and modal to the whole application, as a box with the main
    // window as its owner is.
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, MainForm());
    box.setWindowModality(Qt::ApplicationModal);
    if ((flags & 0xF) == MB_RETRYCANCEL) {
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.setDefaultButton((flags & MB_DEFBUTTON2) ? QMessageBox::Cancel : QMessageBox::Retry);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    if (!(flags & MB_ICONWARNING))
        box.setIcon(QMessageBox::NoIcon);
    if (flags & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (flags & MB_SETFOREGROUND) {
        // Once shown (inside exec's loop), the box is brought to the front and activated.
        QTimer::singleShot(0, &box, [&box] {
            box.raise();
            box.activateWindow();
        });
    }
    const int answer = box.exec();
    if (answer == QMessageBox::Retry)
        return IDRETRY;
    if (answer == QMessageBox::Ok)
        return IDOK;
    return IDCANCEL;
}

void Application::registerForm(TForm* f) {
    forms_.push_back(f);
}

void Application::unregisterForm(TForm* f) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
}

QSize Application::screenSize() const {
    if (screenOverride_)
        return *screenOverride_;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1024, 768);
}

QRect Application::workArea() const {
    if (screenOverride_)
        return workAreaOverride_.value_or(QRect(QPoint(0, 0), *screenOverride_));
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect Application::workAreaAt(QPoint globalPos) const {
    if (screenOverride_)
        return workArea();
    if (QScreen* s = QGuiApplication::screenAt(globalPos))
        return s->availableGeometry();
    return workArea();
}

bool Application::onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool Application::placesWindows() const {
    return placesWindowsOverride_.value_or(!onWayland());
}

bool Application::framesToolWindows() const {
    return framesToolWindowsOverride_.value_or(!onWayland());
}

QPoint Application::cursorPos() const {
    return cursorOverride_ ? *cursorOverride_ : QCursor::pos();
}

QMargins Application::frameMargins(int kind) const {
    if (auto m = learnedFrameMargins(kind))
        return *m;
    return frameMargins_.empty() ? QMargins() : frameMargins_.begin()->second;
}

TForm* Application::formOf(WId window) const {
    if (!window)
        return nullptr;
    for (TForm* form : forms_)
        if (form->internalWinId() == window)
            return form;
    return nullptr;
}

std::optional<QMargins> Application::learnedFrameMargins(int kind) const {
    auto it = frameMargins_.find(kind);
    if (it == frameMargins_.end())
        return std::nullopt;
    return it->second;
}

void Application::learnFrameMargins(int kind, QMargins m) {
    frameMargins_[kind] = m;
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

TForm* Application::formWindowAt(QPoint globalPos, bool frameOnly) const {
    if (cursorOverride_ || !WindowFrames::available())
        return nullptr;
    // Not only the frame a window manager reports: its frame window may reach beyond it (mutter's
    // invisible resize borders, some 10 pixels around the visible frame), and the pointer over
    // that reach is over the form. So every visible form is a candidate whose client area does
    // not hold the point, and the X server says which window is drawn topmost there.
    WId top = 0;
    for (TForm* form : forms_) {
        if (!form->isVisible() || (frameOnly && form->geometry().contains(globalPos)))
            continue;
        // Forms overlap; only the X server knows which one is drawn on top.
        if (!top && !(top = WindowFrames::topLevelAt(toRootPos(globalPos))))
            return nullptr;
        if (WindowFrames::topLevelOf(form->internalWinId()) == top)
            return form;
    }
    return nullptr;
}

TForm* Application::formFrameAt(QPoint globalPos) const {
    return formWindowAt(globalPos, true);
}

bool Application::pointerOverForm(const TForm* form, QPoint globalPos) const {
    if (form->BoundsRect().contains(globalPos))
        return true;
    return form->isVisible() && formFrameAt(globalPos) == form;
}

Control* Application::controlAt(QPoint globalPos) const {
    if (TForm* form = pointerEventInWindow_ ? nullptr : formFrameAt(globalPos))
        return form;
    QWidget* w = placesWindows() && !pointerEventInWindow_ ? QApplication::widgetAt(globalPos)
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

QWidget* Application::widgetInPointerWindow(QPoint globalPos) const {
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

void Application::trackMouse() {
    if ((!placesWindows() || pointerEventInWindow_) && !cursorOverride_) {
        // The place in the window the pointer is in, as its event gave it, says what is under
        // the pointer: where the platform places the windows, the pointer's screen position
        // means little (see pointerWindow_); elsewhere it spares the X server's pointer query
        // and the search for the window at that position, round trips on every move.
        trackMouseAt(pointerWindow_ ? pointerWindow_->mapToGlobal(pointerLocal_)
                                    : QPoint(-1000000, -1000000));
        return;
    }
    trackMouseAt(cursorPos());
}

void Application::trackMouseAt(QPoint globalPos) {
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

void Application::notePointerWindow(QWidget* widget, const QEvent* event) {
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

void Application::controlDestroyed(Control* c) {
    if (mouseControl_ == c)
        mouseControl_ = nullptr;
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (dialogsAbove_)
            keepAbove(watched);
        break;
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
