// Program start-up: initialize the application, create the main window, run the message loop.
#include "Application.h"
#include "GuardedApplication.h"
#include "FontWarmup.h"
#include "Fonts.h"
#include "MainForm.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

bool applicationStarted = false;
QtMessageHandler previousHandler = nullptr;

// Until the application stands, Qt's complaints are held back; a fatal one (no display)
// becomes one clear line and exit status 1 instead of an abort.
void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && !applicationStarted) {
        Q_UNUSED(message);
        std::fprintf(stderr, "morvex-setup: cannot connect to the display \"%s\"\n", qgetenv("DISPLAY").constData());
        std::fflush(stderr);
        _exit(1);
    }
    if (!applicationStarted)
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

bool hasDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true; // offscreen, vnc and the like need no display
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

} // namespace

int main(int argc, char** argv) {
    if (!hasDisplay()) {
        std::fprintf(stderr, "morvex-setup: cannot open a display (DISPLAY is not set)\n");
        return 1;
    }
    previousHandler = qInstallMessageHandler(startupMessageHandler);
    const FontWarmup fontWarmup; // the font configuration loads while the rest starts
    GuardedApplication app(argc, argv);
    applicationStarted = true;
    app.setApplicationName(QStringLiteral("morvex-setup"));
    app.setApplicationDisplayName(QString());
    app.setFont(windowFont()); // every form starts with the layout's window font

    Application& application = Application::instance();
    TMainForm mainForm;
    application.installIdleHook();
    mainForm.showMaximizedOverWorkArea();
    const int status = app.exec();
    application.OnIdle = nullptr;
    return status;
}
