#include "platform/core/DesktopSession.h"

#include "platform/core/Application.h"
#include "platform/core/Form.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#ifdef MORVEX_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace {

QtMessageHandler previousHandler = nullptr;
volatile sig_atomic_t signalPipe = -1;
volatile sig_atomic_t signalsPending = 0;

QByteArray displayName() {
    if (Application::onWayland()) {
        const QByteArray name = qgetenv("WAYLAND_DISPLAY");
        return name.isEmpty() ? QByteArrayLiteral("wayland-0") : name;
    }
    return qgetenv("DISPLAY");
}

// True once the connection to the display server is gone for good. On X11 the connection
// itself says so; Qt's Wayland client says so only in the warning it gives before exit().
bool displayConnectionLost(const QString& message) {
    if (!qGuiApp)
        return false;
#ifdef MORVEX_HAVE_XCB
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->connection() && xcb_connection_has_error(x11->connection()) != 0;
#endif
    return Application::onWayland() && message.startsWith(QLatin1String("The Wayland connection"));
}

// The toolkit reports a broken display connection with a warning and then calls exit() from
// inside the event loop, which runs static destructors under live windows. The warning is the
// last moment the program has: it writes its own line and ends at once.
void displayWatch(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && displayConnectionLost(message)) {
        const QByteArray line = DesktopSession::displayLostLine() + '\n';
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.constData(), size_t(line.size()));
        _exit(1);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

// Async-signal-safe: one byte into the pipe. A second signal while the first is still being
// handled gets the default action, so a program that cannot close is still ended.
void onTerminationSignal(int sig) {
    const int savedErrno = errno;
    if (signalsPending) {
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigaction(sig, &dfl, nullptr);
        raise(sig);
    } else {
        signalsPending = 1;
        const char byte = static_cast<char>(sig);
        if (signalPipe >= 0) [[maybe_unused]]
            const ssize_t n = ::write(signalPipe, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

QByteArray DesktopSession::displayLostLine() {
    return QByteArrayLiteral("morvex-setup: the connection to the display \"") + displayName() +
           QByteArrayLiteral("\" was lost");
}

DesktopSession::DesktopSession() : QObject(QCoreApplication::instance()) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) == 0) {
        signalPipe = pipe_[1];
        notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &DesktopSession::readSignals);
        struct sigaction sa {};
        sa.sa_handler = onTerminationSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
            // An interrupt or hangup that the starter chose to ignore (nohup, a background job)
            // stays ignored; SIGTERM always ends the program.
            struct sigaction current {};
            if (sig != SIGTERM && sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
                continue;
            sigaction(sig, &sa, nullptr);
        }
    }
    // A write to a display connection that the server has closed must not kill the program
    // with SIGPIPE before it could say what happened.
    std::signal(SIGPIPE, SIG_IGN);

    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Nothing is kept between runs: nothing to save, and no reason to be restarted with the
        // next session. The session's end itself arrives as a quit, which closes the windows.
        connect(gui, &QGuiApplication::commitDataRequest, this, [](QSessionManager&) {});
        connect(gui, &QGuiApplication::saveStateRequest, this,
                [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
    }
}

void DesktopSession::install() {
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(displayWatch);
    new DesktopSession(); // owned by the application object
}

void DesktopSession::readSignals() {
    char buffer[16];
    bool any = false;
    while (::read(pipe_[0], buffer, sizeof buffer) > 0)
        any = true;
    if (any)
        endSession();
}

// As the close box does: the main form closes (its close handling runs) and the event loop
// ends with status 0; a form that refuses to close does not keep a session from ending.
void DesktopSession::endSession() {
    TForm* main = Application::instance().MainForm();
    if (main && main->isVisible())
        main->Close();
    QCoreApplication::exit(0);
}
