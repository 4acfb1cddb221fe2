// Start-up decisions taken before the application object exists: which Qt platform to ask
// for, whether a display can be reached at all, the line printed when none can, and what the
// command line asks for.
#include "app/SheetPaper.h"
#include "app/Startup.h"

#include <QtTest>

using startup::DisplayEnvironment;

// Checks the start-up decisions by feeding plain values to functions in startup and sheet_paper
// and comparing what they return; the display variables, locale settings and arguments come from
// the tests, not from the machine they run on. Most checks come in pairs: a slot ending in _data
// fills a table, and Qt Test runs the slot of the same name once for each row. The two halves are
// tied by column names and types, which QFETCH looks up at run time, so a renamed or retyped
// column must change in both. The slots share no state, so their order does not matter.
class TestStartup : public QObject {
    Q_OBJECT
  private slots:
    // A platform the user chose stands; otherwise X11 wherever an X display exists (also on a
    // Wayland session, where it is Xwayland), Wayland only without one.
    void choosesThePlatform_data() {
        // The first three columns go into DisplayEnvironment in this order. An empty "chosen"
        // means that no platform is to be asked for.
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("chosen");
        QTest::newRow("X11 session") << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray("xcb");
        // Both displays are set here, so this row fixes the precedence: DISPLAY is enough for xcb,
        // whatever WAYLAND_DISPLAY holds.
        QTest::newRow("Wayland session with Xwayland")
            << QByteArray() << QByteArray(":1") << QByteArray("wayland-0") << QByteArray("xcb");
        QTest::newRow("Wayland session without Xwayland")
            << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland");
        // The user's choice is not echoed back: the result is empty, so nothing is added to what
        // was already chosen, even though DISPLAY alone would have given xcb.
        QTest::newRow("user chose wayland")
            << QByteArray("wayland") << QByteArray(":1") << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("user chose xcb")
            << QByteArray("xcb") << QByteArray(":1") << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("user chose offscreen")
            << QByteArray("offscreen") << QByteArray() << QByteArray() << QByteArray();
        // The result is empty here as well, just as when the user chose a platform. An empty
        // result therefore does not tell the two cases apart; hasDisplay, tested below, does.
        QTest::newRow("no display") << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    }
    void choosesThePlatform() {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, chosen);
        QCOMPARE(startup::choosePlatform(DisplayEnvironment{platform, display, waylandDisplay}), chosen);
    }

    void knowsWhetherADisplayCanBeReached_data() {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << false;
        QTest::newRow("X display") << QByteArray() << QByteArray(":0") << QByteArray() << true;
        QTest::newRow("Wayland display") << QByteArray() << QByteArray() << QByteArray("wayland-0") << true;
        // Naming a platform does not make a display reachable: xcb and wayland still need a
        // variable that says where the display is.
        QTest::newRow("xcb chosen, nothing set")
            << QByteArray("xcb") << QByteArray() << QByteArray() << false;
        QTest::newRow("wayland chosen, nothing set")
            << QByteArray("wayland") << QByteArray() << QByteArray() << false;
        // The counterpart of the two rows above: offscreen draws in memory, so it counts as
        // reachable with both variables empty.
        QTest::newRow("offscreen needs no display")
            << QByteArray("offscreen") << QByteArray() << QByteArray() << true;
    }
    void knowsWhetherADisplayCanBeReached() {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(bool, reachable);
        QCOMPARE(startup::hasDisplay(DisplayEnvironment{platform, display, waylandDisplay}), reachable);
    }

    // One line, naming both variables the program looked for (and their values once set).
    void messagesNameBothDisplays() {
        const QByteArray none = startup::noDisplayMessage();
        // One line break in all, and the next check finds it at the end, so the text is a single
        // terminated line.
        QCOMPARE(none.count('\n'), 1);
        QVERIFY(none.endsWith('\n'));
        QVERIFY(none.contains("DISPLAY") && none.contains("WAYLAND_DISPLAY"));
        // The empty first field stands for no chosen platform. The two values differ from each
        // other, so the check below would notice if the message swapped them.
        const QByteArray failed = startup::cannotConnectMessage(DisplayEnvironment{{}, ":7", "wayland-3"});
        QCOMPARE(failed.count('\n'), 1);
        QVERIFY(failed.contains("DISPLAY=\":7\"") && failed.contains("WAYLAND_DISPLAY=\"wayland-3\""));
    }

    // Every usage error is found before anything runs: an unknown option, a value missing or
    // wrong, a stray argument, an option given twice or without the one it belongs to.
    void findsEveryUsageError_data() {
        QTest::addColumn<QStringList>("args");
        // A fragment that the error must contain, not the whole text, so the wording around it may
        // change without breaking the row.
        QTest::addColumn<QString>("says");
        QTest::newRow("unknown option") << QStringList{"--colour"} << "colour";
        QTest::newRow("unknown short option") << QStringList{"-x"} << "'x'";
        QTest::newRow("missing file") << QStringList{"--export-sheet"} << "export-sheet";
        // An empty value after the equals sign is a different case from no value at all, as in the
        // row above, and has its own message.
        QTest::newRow("empty file") << QStringList{"--export-sheet="} << "needs a file name";
        QTest::newRow("missing mode") << QStringList{"--export-sheet", "a.pdf", "--mode"} << "mode";
        QTest::newRow("stray argument") << QStringList{"a.pdf"} << "\"a.pdf\"";
        // The option takes one value, a.pdf, so b.pdf is left over as a stray argument.
        QTest::newRow("stray argument after the file")
            << QStringList{"--export-sheet", "a.pdf", "b.pdf"} << "\"b.pdf\"";
        // After a bare -- nothing is read as an option. The error therefore quotes "-x" as a stray
        // argument, where the earlier row without -- reports the unknown option 'x'.
        QTest::newRow("argument after --") << QStringList{"--export-sheet", "a.pdf", "--", "-x"} << "\"-x\"";
        // The two spellings, with a space and with an equals sign, count as the same option.
        QTest::newRow("file twice") << QStringList{"--export-sheet", "a.pdf", "--export-sheet=b.pdf"}
                                    << "--export-sheet is given more than once";
        // Giving the same value twice is still an error, so repetition is judged by the option and
        // not by a conflict between values.
        QTest::newRow("mode twice") << QStringList{"--export-sheet", "a.pdf",  "--mode",
                                                   "RS 232 Mode",    "--mode", "RS 232 Mode"}
                                    << "--mode is given more than once";
        QTest::newRow("paper twice") << QStringList{"--export-sheet", "a.pdf", "--paper", "a4",
                                                    "--paper=letter"}
                                     << "--paper is given more than once";
        // The mode itself is a known one, which leaves the missing --export-sheet as the one fault
        // to report.
        QTest::newRow("mode alone") << QStringList{"--mode", "RS 232 Mode"}
                                    << "--mode is only for --export-sheet";
        QTest::newRow("paper alone") << QStringList{"--paper", "a4"} << "--paper is only for --export-sheet";
        QTest::newRow("unknown mode")
            << QStringList{"--export-sheet", "a.pdf", "--mode", "RS 999"} << "unknown mode \"RS 999\"";
        // The command line rejects a5, whereas the same size in the paper configuration falls back
        // to A4 in choosesTheUsersPaper.
        QTest::newRow("unknown paper")
            << QStringList{"--export-sheet", "a.pdf", "--paper", "a5"} << "unknown paper \"a5\"";
        QTest::newRow("value on a flag") << QStringList{"--version=2"} << "version";
        QTest::newRow("--mode with port 1's")
            << QStringList{"--export-sheet", "a.pdf", "--mode", "RS 232 Mode", "--port1-mode", "RS 422 Mode"}
            << "--mode sets both ports; give it without --port1-mode";
        // The order is reversed from the row above: the later option does not override the earlier
        // one, the pair is refused either way.
        QTest::newRow("--mode with port 2's, either order")
            << QStringList{"--export-sheet", "a.pdf", "--port2-mode", "RS 422 Mode", "--mode", "RS 232 Mode"}
            << "--mode sets both ports; give it without --port2-mode";
        QTest::newRow("port 2's mode alone")
            << QStringList{"--port2-mode", "RS 232 Mode"} << "--port2-mode is only for --export-sheet";
        QTest::newRow("unknown port 2 mode")
            << QStringList{"--export-sheet", "a.pdf", "--port2-mode", "RS 485"} << "unknown mode \"RS 485\"";
        QTest::newRow("port 1's mode twice") << QStringList{"--export-sheet", "a.pdf", "--port1-mode",
                                                            "RS 232 Mode", "--port1-mode=RS 422 Mode"}
                                             << "--port1-mode is given more than once";
    }
    void findsEveryUsageError() {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        // The parser expects the program's name as the first element, as in argv, so the rows
        // leave it out and it is put in front here.
        const startup::CommandLine line = startup::parseCommandLine(QStringList{"morvex-setup"} + args);
        QCOMPARE(line.action, startup::CommandLine::Action::UsageError);
        QVERIFY2(line.error.contains(says), qPrintable(line.error));
        // The error is a bare phrase with neither a line break nor a closing full stop; a new
        // message has to keep to that.
        QVERIFY2(!line.error.contains('\n') && !line.error.endsWith('.'), qPrintable(line.error));
    }

    void readsWhatIsAskedFor_data() {
        QTest::addColumn<QStringList>("args");
        // The action travels as an int, so the enum needs no metatype declaration to be used in a
        // table.
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("paper"); // -1: the user's paper
        using A = startup::CommandLine::Action;
        QTest::newRow("nothing") << QStringList{} << int(A::Window) << ""
                                 << "" << -1;
        QTest::newRow("help") << QStringList{"--help"} << int(A::Help) << ""
                              << "" << -1;
        // Help takes over the whole result: the file stays empty although a.pdf was given before
        // -h.
        QTest::newRow("help wins over an error-free rest")
            << QStringList{"--export-sheet", "a.pdf", "-h"} << int(A::Help) << ""
            << "" << -1;
        QTest::newRow("version") << QStringList{"-v"} << int(A::Version) << ""
                                 << "" << -1;
        // The default mode is filled in by the parser, while the paper stays unset and shows as
        // -1. In the rows without an export the mode is empty too.
        QTest::newRow("sheet, defaults")
            << QStringList{"--export-sheet", "a.pdf"} << int(A::ExportSheet) << "a.pdf"
            << "RS 232 Mode" << -1;
        // Options may come in any order here, and the paper's name is matched without regard to
        // case. The file name begins with a dash and is still taken as a value, being attached
        // with an equals sign.
        QTest::newRow("sheet, every option")
            << QStringList{"--paper=Letter", "--mode", "Channel Disabled", "--export-sheet=-.png"}
            << int(A::ExportSheet) << "-.png"
            << "Channel Disabled" << int(QPageSize::Letter);
        QTest::newRow("sheet on a4") << QStringList{"--export-sheet", "a.pdf", "--paper", "a4"}
                                     << int(A::ExportSheet) << "a.pdf"
                                     << "RS 232 Mode" << int(QPageSize::A4);
    }
    void readsWhatIsAskedFor() {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QFETCH(QString, file);
        QFETCH(QString, mode);
        QFETCH(int, paper);
        const startup::CommandLine line = startup::parseCommandLine(QStringList{"morvex-setup"} + args);
        QCOMPARE(int(line.action), action);
        QVERIFY2(line.error.isEmpty(), qPrintable(line.error));
        QCOMPARE(line.sheet.file, file);
        QCOMPARE(line.sheet.mode, mode);
        // The paper is read only when it is set. No QPageSize id is negative, so -1 cannot be
        // mistaken for a real size.
        QCOMPARE(line.sheet.paper ? int(*line.sheet.paper) : -1, paper);
    }

    // Each port's mode: --mode sets both; port 2 follows port 1 unless it is given its own.
    void readsEachPortsMode_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("port1");
        QTest::addColumn<QString>("port2"); // empty: the same as port 1
        QTest::newRow("neither") << QStringList{} << "RS 232 Mode"
                                 << "";
        QTest::newRow("--mode") << QStringList{"--mode", "RS 422 Mode"} << "RS 422 Mode"
                                << "";
        QTest::newRow("port 1 alone") << QStringList{"--port1-mode", "RS 422 Mode"} << "RS 422 Mode"
                                      << "";
        // Port 2's own mode does not spread to port 1, which keeps the default.
        QTest::newRow("port 2 alone") << QStringList{"--port2-mode=RS 485 Four Wire Mode"} << "RS 232 Mode"
                                      << "RS 485 Four Wire Mode";
        QTest::newRow("both") << QStringList{"--port2-mode", "Channel Disabled", "--port1-mode",
                                             "RS 485 Two Wire Mode-TERM"}
                              << "RS 485 Two Wire Mode-TERM"
                              << "Channel Disabled";
    }
    void readsEachPortsMode() {
        QFETCH(QStringList, args);
        QFETCH(QString, port1);
        QFETCH(QString, port2);
        // The export is part of every run, because the port options are usage errors without it.
        const startup::CommandLine line =
            startup::parseCommandLine(QStringList{"morvex-setup", "--export-sheet", "a.pdf"} + args);
        QCOMPARE(line.action, startup::CommandLine::Action::ExportSheet);
        QCOMPARE(line.sheet.mode, port1);
        // The parser does not copy port 1's mode into port 2's. It leaves the field empty, and
        // code that reads the sheet has to treat empty as "same as port 1".
        QCOMPARE(line.sheet.port2Mode, port2);
    }

    // The sheet's paper when none is named: the locale's territory (LC_ALL over LC_PAPER over
    // LANG), else libpaper's PAPERSIZE and configuration file, else A4.
    void choosesTheUsersPaper_data() {
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcPaper");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QByteArray>("paperSize");
        // The text of the configuration file, not its path. The five inputs are passed to
        // userPaper in column order.
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<int>("paper");
        // Named as ints because a value streamed into a row must have exactly the column's type,
        // and the bare enumerators do not.
        const int a4 = QPageSize::A4, letter = QPageSize::Letter;
        QTest::newRow("nothing at all")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QByteArray() << a4;
        // The territory US settles it, so the a4 in the configuration is not consulted.
        QTest::newRow("en_US") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << QByteArray()
                               << QByteArray("a4\n") << letter;
        // Both the codeset and the modifier follow the territory here, and neither may hide the
        // CA.
        QTest::newRow("fr_CA with modifier") << QByteArray() << QByteArray() << QByteArray("fr_CA.UTF-8@euro")
                                             << QByteArray() << QByteArray() << letter;
        QTest::newRow("es_MX") << QByteArray() << QByteArray() << QByteArray("es_MX") << QByteArray()
                               << QByteArray() << letter;
        // The language code has three letters, so the territory cannot be read from a fixed
        // position; it has to be found after the underscore.
        QTest::newRow("fil_PH") << QByteArray() << QByteArray() << QByteArray("fil_PH.UTF-8") << QByteArray()
                                << QByteArray() << letter;
        // A territory outside the letter countries is an answer too: GB gives A4 even though both
        // PAPERSIZE and the configuration say letter.
        QTest::newRow("en_GB over a letter configuration")
            << QByteArray() << QByteArray() << QByteArray("en_GB.UTF-8") << QByteArray("letter")
            << QByteArray("letter\n") << a4;
        QTest::newRow("de_DE") << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray()
                               << QByteArray() << a4;
        QTest::newRow("LC_PAPER over LANG")
            << QByteArray() << QByteArray("en_US.UTF-8") << QByteArray("de_DE.UTF-8") << QByteArray()
            << QByteArray() << letter;
        QTest::newRow("LC_ALL over LC_PAPER")
            << QByteArray("de_DE.UTF-8") << QByteArray("en_US.UTF-8") << QByteArray("en_US.UTF-8")
            << QByteArray() << QByteArray() << a4;
        // C names no territory, so the search moves on to PAPERSIZE, which beats the
        // configuration's a4 and is matched despite its capital.
        QTest::newRow("C: PAPERSIZE") << QByteArray() << QByteArray() << QByteArray("C.UTF-8")
                                      << QByteArray("Letter") << QByteArray("a4\n") << letter;
        // The comment and the blank line are passed over, and the spaces around the name are
        // trimmed.
        QTest::newRow("C: the configuration, comments skipped")
            << QByteArray("C") << QByteArray() << QByteArray() << QByteArray()
            << QByteArray("# the paper\n\n  letter  \n") << letter;
        // The result here is Letter, not Legal: the size named serves to pick between the two
        // papers, just as a5 below leads to A4.
        QTest::newRow("POSIX: legal is North American") << QByteArray() << QByteArray() << QByteArray("POSIX")
                                                        << QByteArray("legal") << QByteArray() << letter;
        QTest::newRow("C: another ISO size")
            << QByteArray() << QByteArray() << QByteArray("C") << QByteArray() << QByteArray("a5\n") << a4;
    }
    void choosesTheUsersPaper() {
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcPaper);
        QFETCH(QByteArray, lang);
        QFETCH(QByteArray, paperSize);
        QFETCH(QByteArray, conf);
        QFETCH(int, paper);
        QCOMPARE(int(sheet_paper::userPaper({lcAll, lcPaper, lang, paperSize, conf})), paper);
    }

    // The arguments handed to QApplication: the program's own, then the chosen platform.
    void appendsThePlatformToQtsArguments() {
        // A writable array, since argv holds char pointers and a string literal cannot be bound to
        // one in C++. The null after it ends the list, as it does for main.
        char name[] = "morvex-setup";
        char* argv[] = {name, nullptr};
        startup::QtArguments with(1, argv, "xcb");
        QCOMPARE(with.argc(), 3);
        QCOMPARE(QByteArray(with.argv()[0]), QByteArray("morvex-setup"));
        QCOMPARE(QByteArray(with.argv()[1]), QByteArray("-platform"));
        QCOMPARE(QByteArray(with.argv()[2]), QByteArray("xcb"));
        // The closing null is kept after the added arguments and is not counted in argc: three
        // arguments, null at index 3.
        QCOMPARE(with.argv()[3], nullptr);
        // An empty platform, which is what choosePlatform returns when there is nothing to ask
        // for, adds neither -platform nor a value. The same argv is used again and still yields
        // one argument.
        startup::QtArguments without(1, argv, {});
        QCOMPARE(without.argc(), 1);
        QCOMPARE(without.argv()[1], nullptr);
    }
};

// The guiless main creates a QCoreApplication, which loads no platform plugin, so these tests run
// on a machine without a display.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
