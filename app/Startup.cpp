/*
 * Settles, before the GUI application exists, whether the program opens its window, writes a sheet
 * or ends, and which display platform Qt starts on. handleCommandLine makes a short-lived
 * QCoreApplication, loads the translations and acts on the CommandLine value that parseCommandLine
 * returns. The table from sheetOptions drives the parser's options, the checks on them and the
 * filling of the SheetRequest. The message functions share a held environment, a previous handler
 * and the started flag: holdQtMessagesUntilStarted has to run before the application object is
 * made, and releaseQtMessages once it stands.
 */
#include "app/Startup.h"

#include "app/MainFormLayout.h"
#include "app/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

#ifndef MORVEX_VERSION
#error "MORVEX_VERSION must name the program's version"
#endif

namespace startup {

namespace {

// Matches prefixes, so a platform name with a suffix or parameters counts too: "wayland-egl"
// matches "wayland".
bool startsWithAny(const QByteArray& platform, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (platform.startsWith(name))
            return true;
    return false;
}

// Built at first use, as the handler is installed, rather than before main().
DisplayEnvironment& heldEnvironment() {
    static DisplayEnvironment environment;
    return environment;
}
// Goes from false to true once, in releaseQtMessages; until then the handler below swallows
// messages or exits on a fatal one.
bool started = false;
// The handler that was in place before ours; messages are passed to it once started is true.
QtMessageHandler previousHandler = nullptr;

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!started) {
        if (type == QtFatalMsg) {
            const QByteArray line = cannotConnectMessage(heldEnvironment());
            std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
            std::fflush(stderr);
            // Qt aborts when a handler returns from a fatal message, so the process has to end
            // here. _exit skips atexit handlers and static destructors, which should not run while
            // the application object is half built; it does not flush stdio either, hence the
            // fflush before it.
            _exit(1);
        }
        // Messages that are not fatal are dropped, not queued: releaseQtMessages does not bring
        // them back.
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

DisplayEnvironment DisplayEnvironment::current() {
    // qgetenv gives an empty array for an unset variable, so the isEmpty checks below treat unset
    // and set-but-empty alike.
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")};
}

QByteArray choosePlatform(const DisplayEnvironment& env) {
    if (!env.platform.isEmpty())
        return {};
    if (!env.display.isEmpty())
        return "xcb";
    if (!env.waylandDisplay.isEmpty())
        return "wayland";
    // With neither variable set the result is empty as well, the same value as for a platform the
    // user chose. hasDisplay tells the two apart: it is false here.
    return {};
}

bool hasDisplay(const DisplayEnvironment& env) {
    if (!env.platform.isEmpty() && !startsWithAny(env.platform, {"xcb", "wayland"}))
        return true;
    // Reached when no platform is chosen or the chosen one needs a display. A named display is
    // enough for true; nothing is connected to here, and a display that does not answer shows up
    // later as Qt's fatal message. For example "offscreen" returned true above, while "xcb" with
    // both variables empty gives false.
    return !env.display.isEmpty() || !env.waylandDisplay.isEmpty();
}

QByteArray noDisplayMessage() {
    return "morvex-setup: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
}

QByteArray cannotConnectMessage(const DisplayEnvironment& env) {
    return "morvex-setup: cannot connect to a display (DISPLAY=\"" + env.display + "\", WAYLAND_DISPLAY=\"" +
           env.waylandDisplay + "\")\n";
}

namespace {

// Keeps the order of layout::kModeItems, which matters: the first entry is the default mode. The
// list must not be empty, as callers take its first element unchecked.
QStringList modeNames() {
    QStringList modes;
    for (const char* item : layout::kModeItems)
        modes << QString::fromLatin1(item);
    return modes;
}

// An option that shapes the sheet: it takes one value, may be given once and needs
// --export-sheet. `apply` puts the value into the request, or returns the usage error.
struct SheetOption {
    QCommandLineOption option;
    // Returns an empty string on success; any other text is the usage error, and the request is
    // then discarded.
    std::function<QString(const QString& value, SheetRequest& request)> apply;
};

std::vector<SheetOption> sheetOptions() {
    const QStringList modes = modeNames();
    std::vector<SheetOption> options;
    // A mode option's value is a mode list entry, stored where `field` says.
    const auto modeOption = [&](const char* name, const QString& description, QString SheetRequest::*field) {
        // The closure holds its own copy of the mode list, since it runs after sheetOptions has
        // returned. The comparison is case-sensitive, unlike that of --paper. The two-argument
        // arg() substitutes in one pass, so a "%2" typed by the user is shown as typed.
        return SheetOption{QCommandLineOption(QString::fromLatin1(name), description, QStringLiteral("NAME")),
                           [modes, field](const QString& value, SheetRequest& request) {
                               if (!modes.contains(value))
                                   return QCoreApplication::translate("Startup",
                                                                      "unknown mode \"%1\" (the modes: %2)")
                                       .arg(value, modes.join(QStringLiteral(", ")));
                               request.*field = value;
                               return QString();
                           }};
    };
    options.push_back(
        modeOption("mode",
                   QCoreApplication::translate(
                       "Startup", "The serial mode of both ports on the sheet, one of: %1 (default: %2).")
                       .arg(modes.join(QStringLiteral(", ")), modes.first()),
                   &SheetRequest::mode));
    // Stores into the same field as --mode, because port 2 follows that field while port2Mode is
    // empty. parseCommandLine refuses the two options together, so neither overwrites the other.
    options.push_back(
        modeOption("port1-mode",
                   QCoreApplication::translate("Startup", "Port 1's serial mode on the sheet (default: %1).")
                       .arg(modes.first()),
                   &SheetRequest::mode));
    options.push_back(
        modeOption("port2-mode",
                   QCoreApplication::translate(
                       "Startup", "Port 2's serial mode on the sheet (default: the same as port 1)."),
                   &SheetRequest::port2Mode));
    options.push_back(
        {QCommandLineOption(QStringLiteral("paper"),
                            QCoreApplication::translate(
                                "Startup",
                                "The paper of the sheet: a4 or letter (default: the user's paper, from "
                                "LC_ALL, LC_PAPER, LANG, PAPERSIZE or /etc/papersize)."),
                            QStringLiteral("SIZE")),
         [](const QString& value, SheetRequest& request) {
             if (value.compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0)
                 request.paper = QPageSize::A4;
             else if (value.compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0)
                 request.paper = QPageSize::Letter;
             else
                 return QCoreApplication::translate("Startup",
                                                    "unknown paper \"%1\" (the papers: a4, letter)")
                     .arg(value);
             return QString();
         }});
    return options;
}

QCommandLineOption sheetFileOption() {
    return QCommandLineOption(
        QStringLiteral("export-sheet"),
        QCoreApplication::translate("Startup", "Write the jumper sheet to FILE (.pdf or .png) and exit."),
        QStringLiteral("FILE"));
}

// The parser with every option the program knows; `sheet` receives the sheet's options.
void describeOptions(QCommandLineParser& parser, const std::vector<SheetOption>& sheet) {
    // The texts are translated as the options are built, so the translations must be installed
    // before this runs.
    parser.setApplicationDescription(QCoreApplication::translate(
        "Startup",
        "Shows the Morvex I/O board and how to set its jumpers. Without arguments it opens its window; "
        "--export-sheet writes the jumper sheet of a mode (a PDF or a PNG, by the file's ending) "
        "without a window. A usage error ends with one line on standard error and status 2."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(sheetFileOption());
    for (const SheetOption& option : sheet)
        parser.addOption(option.option);
}

CommandLine usageError(const QString& error) {
    CommandLine line;
    line.action = CommandLine::Action::UsageError;
    line.error = error;
    return line;
}

// The parser's own error text is a sentence; the line printed ends with a pointer to --help.
QString withoutFullStop(QString text) {
    // Splitting an empty text still yields one element, so first() is valid. Example: "Unknown
    // option 'x'." becomes "Unknown option 'x'", ready for " (see --help)" to follow it.
    text = text.split(QLatin1Char('\n')).first().trimmed();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    if (arguments.size() <= 1)
        return {};
    const std::vector<SheetOption> sheet = sheetOptions();
    QCommandLineParser parser;
    describeOptions(parser, sheet);
    // parse() reports a failure as a value, whereas process() would print and exit by itself. An
    // unknown option is therefore an error even beside --help.
    if (!parser.parse(arguments))
        return usageError(withoutFullStop(parser.errorText()));
    // Help and version are answered before the remaining checks, so "--help stray" shows the help
    // instead of complaining about the argument. addHelpOption registers both names asked for
    // here.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        return {CommandLine::Action::Help, {}, {}};
    if (parser.isSet(QStringLiteral("version")))
        return {CommandLine::Action::Version, {}, {}};
    if (!parser.positionalArguments().isEmpty())
        return usageError(QCoreApplication::translate(
                              "Startup", "unexpected argument \"%1\": the program takes only options")
                              .arg(parser.positionalArguments().constFirst()));
    // Every option with a value is given once: a second one would silently win.
    QStringList valued{sheetFileOption().names().constFirst()};
    for (const SheetOption& option : sheet)
        valued << option.option.names().constFirst();
    for (const QString& name : valued)
        if (parser.values(name).size() > 1)
            return usageError(
                QCoreApplication::translate("Startup", "--%1 is given more than once").arg(name));
    const QString file = parser.value(QStringLiteral("export-sheet"));
    if (!parser.isSet(QStringLiteral("export-sheet"))) {
        // Without a file to write, a sheet option would have no effect, so it is refused rather
        // than ignored.
        for (const SheetOption& option : sheet)
            if (parser.isSet(option.option))
                return usageError(QCoreApplication::translate("Startup", "--%1 is only for --export-sheet")
                                      .arg(option.option.names().constFirst()));
        return {};
    }
    // The parser accepts "--export-sheet=" as an option with an empty value, so that case is
    // caught here.
    if (file.isEmpty())
        return usageError(QCoreApplication::translate("Startup", "--export-sheet needs a file name"));
    // --mode names both ports' mode: beside a port's own it would leave unclear which one counts.
    if (parser.isSet(QStringLiteral("mode")))
        for (const char* port : {"port1-mode", "port2-mode"})
            if (parser.isSet(QString::fromLatin1(port)))
                return usageError(
                    QCoreApplication::translate("Startup", "--mode sets both ports; give it without --%1")
                        .arg(QLatin1String(port)));
    CommandLine line;
    line.action = CommandLine::Action::ExportSheet;
    line.sheet.file = file;
    // The default goes in before the options are applied, so that --mode or --port1-mode can
    // replace it. With just "--port2-mode X", mode stays the first list entry and port2Mode
    // becomes X.
    line.sheet.mode = modeNames().constFirst();
    // Values are applied in the order of the table, not of the command line: with a wrong mode and
    // a wrong paper, the mode is the one reported.
    for (const SheetOption& option : sheet)
        if (parser.isSet(option.option))
            if (const QString error = option.apply(parser.value(option.option), line.sheet); !error.isEmpty())
                return usageError(error);
    return line;
}

std::optional<SheetRequest> handleCommandLine(int argc, char** argv) {
    if (argc <= 1)
        return std::nullopt;
    // Only a command line needs an application object (translations load into it). Each path
    // below but the sheet's ends the program, so it never meets the GUI application.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("morvex-setup"));
    QCoreApplication::setApplicationVersion(programVersion());
    installTranslations(); // --help and the messages below in the user's language
    const CommandLine line = parseCommandLine(QCoreApplication::arguments());
    switch (line.action) {
    case CommandLine::Action::Window:
        // Arguments that ask for nothing, such as a lone "--", end up here and open the window as
        // if none were given.
        return std::nullopt;
    case CommandLine::Action::ExportSheet:
        // Returning destroys the QCoreApplication above, which leaves the caller free to make its
        // own application object; Qt allows one at a time.
        return line.sheet;
    case CommandLine::Action::Help: {
        QCommandLineParser parser;
        describeOptions(parser, sheetOptions());
        std::fputs(qPrintable(parser.helpText()), stdout);
        // Output is buffered, so a failed write, to a full disk for instance, may surface at the
        // flush; the status is then 1.
        std::exit(std::fflush(stdout) == 0 ? 0 : 1);
    }
    case CommandLine::Action::Version:
        std::printf("morvex-setup %s\n", qPrintable(programVersion()));
        std::exit(std::fflush(stdout) == 0 ? 0 : 1);
    case CommandLine::Action::UsageError:
        std::fprintf(stderr, "morvex-setup: %s (%s)\n", qPrintable(line.error),
                     qPrintable(QCoreApplication::translate("Startup", "see --help")));
        std::exit(2);
    }
    return std::nullopt;
}

QString programVersion() {
    // QStringLiteral needs a string literal, so the macro must be defined with its quotes.
    return QStringLiteral(MORVEX_VERSION);
}

QtArguments::QtArguments(int argc, char** argv, const QByteArray& platform) {
    for (int i = 0; i < argc; ++i)
        storage_.append(QByteArray(argv[i]));
    if (!platform.isEmpty())
        storage_ << QByteArray("-platform") << platform;
    // The pointers are taken after the last append, when the storage no longer changes. data()
    // also detaches each array, so Qt gets writable buffers that are not shared with the caller's
    // platform value.
    for (QByteArray& arg : storage_)
        pointers_.append(arg.data());
    // argv ends with a null pointer that argc does not count: one argument plus the platform "xcb"
    // makes three strings, four pointers and argc 3.
    pointers_.append(nullptr);
    argc_ = int(storage_.size());
}

void holdQtMessagesUntilStarted(const DisplayEnvironment& env) {
    // The environment is stored before the handler is installed, so that a fatal message arriving
    // right afterwards already has the display names to print.
    heldEnvironment() = env;
    previousHandler = qInstallMessageHandler(startupMessageHandler);
}

void releaseQtMessages() {
    // The handler stays installed and from now on passes messages through. Called before the
    // application object stands, this would let a failed connection end in Qt's abort again.
    started = true;
}

} // namespace startup
