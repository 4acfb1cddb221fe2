// Reading a mode block's caps: the mode they make, or the nearest mode and what to change.
// The cap sets are written as the board's columns (1 to 6: RS-232 place, RS-422/485 place,
// RS485 Mode TX, RS485 Mode RX, RS485 TERM, the two-wire link), read off the mode table by hand.
#include "app/ModeCheck.h"

#include <QtTest>
#include <bit>
#include <initializer_list>

using namespace jumper_caps;

namespace {
unsigned columns(std::initializer_list<int> list) {
    unsigned mask = 0;
    for (int column : list)
        mask |= 1u << (column - 1);
    return mask;
}
} // namespace

class TestModeCheck : public QObject {
    Q_OBJECT
  private slots:
    void eachModesCapsMakeThatMode_data() {
        QTest::addColumn<unsigned>("caps");
        QTest::addColumn<int>("mode");
        QTest::newRow("RS 232") << columns({1}) << 0;
        QTest::newRow("RS 422") << columns({2}) << 1;
        QTest::newRow("RS 485 two wire") << columns({2, 3, 4, 6}) << 2;
        QTest::newRow("RS 485 two wire, terminated") << columns({2, 3, 4, 5, 6}) << 3;
        QTest::newRow("RS 485 four wire") << columns({2, 3}) << 4;
        QTest::newRow("RS 485 four wire, terminated") << columns({2, 3, 5}) << 5;
        QTest::newRow("no cap: channel disabled") << columns({}) << 6;
        // Only the six sites count.
        QTest::newRow("bits beyond the block ignored") << (columns({1}) | 0xC0u) << 0;
    }
    void eachModesCapsMakeThatMode() {
        QFETCH(unsigned, caps);
        QFETCH(int, mode);
        const BlockReading r = readModeBlock(caps);
        QCOMPARE(r.mode, mode);
        QCOMPARE(r.nearest, mode);
        QCOMPARE(r.add, 0u);
        QCOMPARE(r.remove, 0u);
    }

    // Sets that make no mode: the nearest mode (fewest caps changed, the earlier in the list
    // when two are as near) and the caps to add and to take off.
    void invalidSetsNameTheNearestMode_data() {
        QTest::addColumn<unsigned>("caps");
        QTest::addColumn<int>("nearest");
        QTest::addColumn<unsigned>("add");
        QTest::addColumn<unsigned>("remove");
        QTest::newRow("two wire without the link") << columns({2, 3, 4}) << 2 << columns({6}) << columns({});
        QTest::newRow("both select places: RS 232 before RS 422")
            << columns({1, 2}) << 0 << columns({}) << columns({2});
        QTest::newRow("TX alone: four wire before disabled")
            << columns({3}) << 4 << columns({2}) << columns({});
        QTest::newRow("RS 232 with TX") << columns({1, 3}) << 0 << columns({}) << columns({3});
        QTest::newRow("TERM alone") << columns({5}) << 6 << columns({}) << columns({5});
        QTest::newRow("RS 422 with TERM") << columns({2, 5}) << 1 << columns({}) << columns({5});
        QTest::newRow("four wire with the link") << columns({2, 3, 6}) << 2 << columns({4}) << columns({});
        QTest::newRow("every cap") << columns({1, 2, 3, 4, 5, 6}) << 3 << columns({}) << columns({1});
        QTest::newRow("RX and link alone: two caps to add")
            << columns({4, 6}) << 2 << columns({2, 3}) << columns({});
        QTest::newRow("to add and to take off") << columns({1, 2, 3, 6}) << 2 << columns({4}) << columns({1});
    }
    void invalidSetsNameTheNearestMode() {
        QFETCH(unsigned, caps);
        QFETCH(int, nearest);
        QFETCH(unsigned, add);
        QFETCH(unsigned, remove);
        const BlockReading r = readModeBlock(caps);
        QCOMPARE(r.mode, -1);
        QCOMPARE(r.nearest, nearest);
        QCOMPARE(r.add, add);
        QCOMPARE(r.remove, remove);
    }

    // Over every one of the 64 sets: the advice, applied, gives the nearest mode's caps; no mode
    // is fewer changes away; exactly the seven modes' sets read as a mode.
    void adviceLeadsToTheNearestModeForEverySet() {
        const unsigned modes[] = {columns({1}),
                                  columns({2}),
                                  columns({2, 3, 4, 6}),
                                  columns({2, 3, 4, 5, 6}),
                                  columns({2, 3}),
                                  columns({2, 3, 5}),
                                  columns({})};
        int valid = 0;
        for (unsigned caps = 0; caps < 64; ++caps) {
            const BlockReading r = readModeBlock(caps);
            QVERIFY(r.nearest >= 0 && r.nearest < 7);
            QCOMPARE(r.add & r.remove, 0u);
            QCOMPARE(r.add & caps, 0u);
            QCOMPARE(r.remove & ~caps, 0u);
            QCOMPARE((caps | r.add) & ~r.remove, modes[r.nearest]);
            const int changes = std::popcount(r.add | r.remove);
            for (unsigned m : modes)
                QVERIFY2(std::popcount(m ^ caps) >= changes, qPrintable(QString::number(caps)));
            if (r.mode >= 0) {
                ++valid;
                QCOMPARE(caps, modes[r.mode]);
            }
        }
        QCOMPARE(valid, 7);
    }
};

QTEST_APPLESS_MAIN(TestModeCheck)
#include "tst_mode_check.moc"
