/*
 * Handles what comes before the window: reading the command line, picking Qt's platform plugin
 * from the environment, and deciding which Qt messages reach the user. handleCommandLine() yields
 * a request only for a jumper sheet, which exportSheet() then writes. The display functions work
 * on a DisplayEnvironment passed to them, so one snapshot can serve the choice, the check and the
 * error text. The message handler shares file-level state, which holdQtMessagesUntilStarted() sets
 * and releaseQtMessages() switches over.
 */
#include "app/Startup.h"

#include "app/MainFormLayout.h"
#include "app/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <unistd.h>

#ifndef MORVEX_VERSION
#error "MORVEX_VERSION must name the program's version"
#endif

namespace startup {

namespace {

// Compares prefixes because a platform value can carry more than the bare name: "wayland-egl"
// matches "wayland".
bool startsWithAny(const QByteArray& platform, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (platform.startsWith(name))
            return true;
    return false;
}

DisplayEnvironment heldEnvironment;
bool started = false;
QtMessageHandler previousHandler = nullptr;

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!started) {
        // Qt aborts the process once a handler returns from a fatal message, so the program prints
        // its own line and leaves first. _exit skips static destructors and exit handlers, hence
        // the explicit flush.
        if (type == QtFatalMsg) {
            const QByteArray line = cannotConnectMessage(heldEnvironment);
            std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
            std::fflush(stderr);
            _exit(1);
        }
        // Anything less than fatal is dropped until startup is over.
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

// qgetenv gives an empty array for an unset variable, so unset and set-but-empty count the same in
// the checks below.
DisplayEnvironment DisplayEnvironment::current() {
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")};
}

// An empty result leaves the choice to Qt. X11 wins when both displays are set: DISPLAY=":0" with
// WAYLAND_DISPLAY="wayland-0" gives "xcb".
QByteArray choosePlatform(const DisplayEnvironment& env) {
    if (!env.platform.isEmpty())
        return {};
    if (!env.display.isEmpty())
        return "xcb";
    if (!env.waylandDisplay.isEmpty())
        return "wayland";
    return {};
}

// A platform such as "offscreen" needs no display server, so it passes with both variables empty;
// "xcb" or "wayland" still needs one of them set.
bool hasDisplay(const DisplayEnvironment& env) {
    if (!env.platform.isEmpty() && !startsWithAny(env.platform, {"xcb", "wayland"}))
        return true;
    return !env.display.isEmpty() || !env.waylandDisplay.isEmpty();
}

QByteArray noDisplayMessage() {
    return "morvex-setup: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
}

QByteArray cannotConnectMessage(const DisplayEnvironment& env) {
    return "morvex-setup: cannot connect to a display (DISPLAY=\"" + env.display + "\", WAYLAND_DISPLAY=\"" +
           env.waylandDisplay + "\")\n";
}

std::optional<SheetRequest> handleCommandLine(int argc, char** argv) {
    if (argc <= 1)
        return std::nullopt;
    // Only a command line needs an application object; QCommandLineParser prints through it.
    // Each path below but the sheet's ends the program, so it never meets the GUI application.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("morvex-setup"));
    QCoreApplication::setApplicationVersion(programVersion());
    installTranslations(); // --help and the messages below in the user's language
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Startup",
        "Shows the Morvex I/O board and how to set its jumpers. Without arguments it opens its window; "
        "--export-sheet writes the jumper sheet of a mode (a PDF or a PNG, by the file's ending) "
        "without a window."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption sheetOption(
        QStringLiteral("export-sheet"),
        QCoreApplication::translate("Startup", "Write the jumper sheet to FILE (.pdf or .png) and exit."),
        QStringLiteral("FILE"));
    // The names stay in English in every language, because exportSheet() finds the row by
    // comparing with the same source texts: "RS 422 Mode" is entry 1 and selects kModeTable[1].
    QStringList modes;
    for (const char* item : layout::kModeItems)
        modes << QString::fromLatin1(item);
    const QCommandLineOption modeOption(
        QStringLiteral("mode"),
        QCoreApplication::translate("Startup", "The serial mode of the sheet, one of: %1 (default: %2).")
            .arg(modes.join(QStringLiteral(", ")), modes.first()),
        QStringLiteral("NAME"));
    parser.addOption(sheetOption);
    parser.addOption(modeOption);
    parser.process(app); // --help and --version exit with status 0, an unknown option with 1
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "morvex-setup: %s\n",
                     qPrintable(QCoreApplication::translate(
                         "Startup", "takes no arguments besides its options (see --help)")));
        std::exit(1);
    }
    if (!parser.isSet(sheetOption)) {
        std::fprintf(stderr, "morvex-setup: %s\n",
                     qPrintable(QCoreApplication::translate(
                         "Startup", "--mode is only for --export-sheet (see --help)")));
        std::exit(2);
    }
    SheetRequest request{parser.value(sheetOption), modes.first()};
    if (parser.isSet(modeOption)) {
        request.mode = parser.value(modeOption);
        if (!modes.contains(request.mode)) {
            // The two-argument arg() fills both places in one pass, so a typed mode containing
            // "%2" is printed as it was given.
            std::fprintf(
                stderr, "morvex-setup: %s\n",
                qPrintable(QCoreApplication::translate("Startup", "unknown mode \"%1\" (the modes: %2)")
                               .arg(request.mode, modes.join(QStringLiteral(", ")))));
            std::exit(2);
        }
    }
    return request;
}

QString programVersion() {
    return QStringLiteral(MORVEX_VERSION);
}

QtArguments::QtArguments(int argc, char** argv, const QByteArray& platform) {
    for (int i = 0; i < argc; ++i)
        storage_.append(QByteArray(argv[i]));
    if (!platform.isEmpty())
        storage_ << QByteArray("-platform") << platform;
    // The pointers are taken only after the last append, and they point into storage_, which
    // therefore has to stay unchanged while Qt uses them.
    for (QByteArray& arg : storage_)
        pointers_.append(arg.data());
    // The closing null follows the argv convention and is not counted: one argument plus a
    // platform gives an argc_ of 3 and four pointers.
    pointers_.append(nullptr);
    argc_ = int(storage_.size());
}

void holdQtMessagesUntilStarted(const DisplayEnvironment& env) {
    // Stored before the handler is installed, since a fatal message may need it from then on.
    heldEnvironment = env;
    previousHandler = qInstallMessageHandler(startupMessageHandler);
}

void releaseQtMessages() {
    // The handler stays installed and from here on passes each message to the previous one.
    started = true;
}

} // namespace startup
