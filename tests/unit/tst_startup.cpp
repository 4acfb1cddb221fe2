// Start-up decisions taken before the application object exists: which Qt platform to ask
// for, whether a display can be reached at all, and the line printed when none can.
#include "app/Startup.h"

#include <QtTest>

using startup::DisplayEnvironment;

class TestStartup : public QObject {
    Q_OBJECT
  private slots:
    // A platform the user chose stands; otherwise X11 wherever an X display exists (also on a
    // Wayland session, where it is Xwayland), Wayland only without one.
    void choosesThePlatform_data() {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("chosen");
        QTest::newRow("X11 session") << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray("xcb");
        QTest::newRow("Wayland session with Xwayland")
            << QByteArray() << QByteArray(":1") << QByteArray("wayland-0") << QByteArray("xcb");
        QTest::newRow("Wayland session without Xwayland")
            << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland");
        QTest::newRow("user chose wayland")
            << QByteArray("wayland") << QByteArray(":1") << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("user chose xcb")
            << QByteArray("xcb") << QByteArray(":1") << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("user chose offscreen")
            << QByteArray("offscreen") << QByteArray() << QByteArray() << QByteArray();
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
        QTest::newRow("xcb chosen, nothing set")
            << QByteArray("xcb") << QByteArray() << QByteArray() << false;
        QTest::newRow("wayland chosen, nothing set")
            << QByteArray("wayland") << QByteArray() << QByteArray() << false;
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
        QCOMPARE(none.count('\n'), 1);
        QVERIFY(none.endsWith('\n'));
        QVERIFY(none.contains("DISPLAY") && none.contains("WAYLAND_DISPLAY"));
        const QByteArray failed = startup::cannotConnectMessage(DisplayEnvironment{{}, ":7", "wayland-3"});
        QCOMPARE(failed.count('\n'), 1);
        QVERIFY(failed.contains("DISPLAY=\":7\"") && failed.contains("WAYLAND_DISPLAY=\"wayland-3\""));
    }

    // The arguments handed to QApplication: the program's own, then the chosen platform.
    void appendsThePlatformToQtsArguments() {
        char name[] = "morvex-setup";
        char* argv[] = {name, nullptr};
        startup::QtArguments with(1, argv, "xcb");
        QCOMPARE(with.argc(), 3);
        QCOMPARE(QByteArray(with.argv()[0]), QByteArray("morvex-setup"));
        QCOMPARE(QByteArray(with.argv()[1]), QByteArray("-platform"));
        QCOMPARE(QByteArray(with.argv()[2]), QByteArray("xcb"));
        QCOMPARE(with.argv()[3], nullptr);
        startup::QtArguments without(1, argv, {});
        QCOMPARE(without.argc(), 1);
        QCOMPARE(without.argv()[1], nullptr);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
