// Program start-up: initialize the application, create the main window, run the message loop.
#include "app/MainForm.h"
#include "app/Startup.h"
#include "app/Translations.h"
#include "platform/access/WinControlAccessible.h"
#include "platform/core/Application.h"
#include "platform/core/DesktopSession.h"
#include "platform/core/GuardedApplication.h"
#include "platform/paint/FontWarmup.h"
#include "platform/paint/Fonts.h"
#include "platform/paint/GlyphWarmup.h"

#include <QApplication>

#include <cstdio>
#include <malloc.h>

int main(int argc, char** argv) {
    // Two malloc arenas: the main thread's, and one that the helper threads (the font
    // configuration and list, the decode, the X event reader, D-Bus) share. They allocate
    // little and mostly one after another; an arena of their own each kept some 200 KiB
    // resident for the rest of the session. The main thread keeps an arena to itself so that
    // it never waits for theirs during start-up.
    mallopt(M_ARENA_MAX, 2);
    if (const auto sheet = startup::handleCommandLine(argc, argv))
        return startup::exportSheet(*sheet, argc, argv);
    const startup::DisplayEnvironment env = startup::DisplayEnvironment::current();
    if (!startup::hasDisplay(env)) {
        std::fputs(startup::noDisplayMessage().constData(), stderr);
        return 1;
    }
    const FontWarmup fontWarmup; // the font configuration loads while the rest starts
    startup::QtArguments qtArguments(argc, argv, startup::choosePlatform(env));
    startup::holdQtMessagesUntilStarted(env);
    GuardedApplication app(qtArguments.argc(), qtArguments.argv());
    startup::releaseQtMessages();
    startup::installTranslations();          // before the first window and its texts are made
    WinControlAccessible::install();         // before the first window is asked for its interface
    const FontWarmup::Database fontDatabase; // the font list builds while the window is made
    DesktopSession::install();               // display loss, termination signals, the session's end
    app.setApplicationName(QStringLiteral("morvex-setup"));
    app.setApplicationDisplayName(QString());
    app.setFont(windowFont()); // every form starts with the layout's window font

    Application& application = Application::instance();
    TMainForm mainForm;
    application.installIdleHook();
    application.keepDialogsAbove();
    // The glyphs of the window font, which every popup's text is drawn in, once the start-up's
    // windows have painted.
    application.queueIdleWork([] { drawGlyphsOnce(windowFont()); });
    mainForm.showMaximizedOverWorkArea();
    const int status = app.exec();
    application.OnIdle = nullptr;
    return status;
}
