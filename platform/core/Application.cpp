#include "platform/core/Application.h"

#include "platform/core/Form.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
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
    mouse_.start();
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
        if (!form->firstPaintPending() || form->sinceFirstShown() >= kFirstPaintWaitMs)
            continue;
        if (!idleRetry_) {
            idleRetry_ = new QTimer(this);
            idleRetry_->setSingleShot(true); // its timeout only wakes the loop
        }
        if (!idleRetry_->isActive())
            idleRetry_->start(static_cast<int>(kFirstPaintWaitMs - form->sinceFirstShown()) + 1);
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
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, reportOwner());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

TForm* Application::reportOwner() const {
    for (TForm* form : forms_)
        if (form->isActiveWindow())
            return form;
    return MainForm();
}

void Application::handleUnknownException(const void* sender) {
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

bool Application::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && dialogsAbove_)
        keepAbove(watched);
    return QObject::eventFilter(watched, event);
}
