// The Check Jumpers window of the main window, and port 2's own mode: the caps set in the window
// read as the mode table says, the advice for sets that make no mode, the comparison with the
// program's modes, the button that takes a block's mode over, and port 2's mode on the photograph.
#include "app/CheckJumpersForm.h"
#include "app/JumperCapMap.h"
#include "app/MainForm.h"
#include "components/board/BoardImage.h"
#include "components/jumpers/ThreeJumper.h"
#include "components/jumpers/TwoJumper.h"
#include "platform/controls/Announcer.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/MenuItem.h"

#include <QtTest>

namespace {
// Sets a block's toggles to the given columns (1 to 6) by clicking those that differ.
void setColumns(TCheckJumpersForm& form, size_t block, std::initializer_list<int> columns) {
    // Columns count from 1 as in the mode table, while the toggles are indexed from 0, hence c -
    // 1. From an empty block, {2, 3} clicks columns 2 and 3; a following {2, 3, 5} clicks column 5
    // alone. Numbers outside 1 to 6 are ignored.
    for (int c = 1; c <= 6; ++c) {
        const bool want = std::find(columns.begin(), columns.end(), c) != columns.end();
        TTwoJumper* cap = form.BlockCaps[block][static_cast<size_t>(c - 1)];
        // A click flips a toggle, so clicking one that already stands as wanted would undo it.
        if (cap->Closed() != want)
            cap->Click();
    }
}

// A verdict caption holds two lines: what the block's caps read as, then how that compares with
// the program. A missing line comes back as an empty string, so a comparison fails with both texts
// shown.
QString firstLine(const TLabel* label) {
    return label->Caption().section(QLatin1Char('\n'), 0, 0);
}

QString secondLine(const TLabel* label) {
    return label->Caption().section(QLatin1Char('\n'), 1, 1);
}

// Opens the window through its menu item, as a user would. The tests use the returned pointer only
// while f is alive.
TCheckJumpersForm* openWindow(TMainForm& f) {
    f.CheckJumpers1->Click();
    return f.CheckJumpersForm();
}
} // namespace

// Each test builds its own main window, so each starts from the same state: RS 232 Mode for port
// 1, port 2 following it, all filters off and every toggle in the window empty.
class TestCheckJumpers : public QObject {
    Q_OBJECT
  private slots:
    void opensOnceWithEveryToggleEmpty() {
        TMainForm f;
        TCheckJumpersForm* form = openWindow(f);
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Check Jumpers"));
        for (const auto& block : form->BlockCaps)
            for (TTwoJumper* cap : block)
                QVERIFY(!cap->Closed());
        // No caps at all is a mode of its own, so a window just opened already has a verdict, and
        // it differs from the program's RS 232 Mode.
        QCOMPARE(firstLine(form->BlockVerdicts[0]), QStringLiteral("Port 1: Channel Disabled"));
        QCOMPARE(secondLine(form->BlockVerdicts[0]),
                 QStringLiteral("does not match: the program has RS 232 Mode for port 1"));
        // The second index is one less than the spoken column: [2] is column 3. The filters of JP3
        // are spoken from 0, so there index and number agree.
        QCOMPARE(form->BlockCaps[0][2]->accessibleName(), QStringLiteral("JP1 column 3, RS485 Mode TX"));
        QCOMPARE(form->BlockCaps[1][5]->accessibleName(),
                 QStringLiteral("JP2 column 6, RS 485 TxRx+ and TxRx-"));
        QCOMPARE(form->FilterCaps[0]->accessibleName(), QStringLiteral("JP3, input filter 0"));
        // One cap is set before hiding, because a window built anew would open with every toggle
        // empty and so fail the last check.
        setColumns(*form, 0, {1});
        form->Hide();
        f.CheckJumpers1->Click();
        QCOMPARE(f.CheckJumpersForm(), form);
        QVERIFY(form->BlockCaps[0][0]->Closed()); // hidden and shown again, the caps stay
    }

    // The seven modes' caps, read off the mode table by column, on each block.
    void eachModesCapsReadAsThatMode_data() {
        QTest::addColumn<int>("block");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QString>("mode");
        // Columns 5 and 6 separate modes that otherwise look alike: adding 5 to {2, 3} or to {2,
        // 3, 4, 6} gives the TERM variant of the same mode.
        const std::pair<QList<int>, const char*> modes[] = {
            {{1}, "RS 232 Mode"},
            {{2}, "RS 422 Mode"},
            {{2, 3, 4, 6}, "RS 485 Two Wire Mode"},
            {{2, 3, 4, 5, 6}, "RS 485 Two Wire Mode-TERM"},
            {{2, 3}, "RS 485 Four Wire Mode"},
            {{2, 3, 5}, "RS 485 Four Wire Mode-TERM"},
            {{}, "Channel Disabled"},
        };
        // Two blocks by seven modes make 14 rows. The block is kept as an index from 0, and the
        // row's name adds 1 to it.
        for (int block = 0; block < 2; ++block)
            for (const auto& [columns, mode] : modes)
                QTest::addRow("JP%d %s", block + 1, mode) << block << columns << QString::fromLatin1(mode);
    }
    void eachModesCapsReadAsThatMode() {
        QFETCH(int, block);
        QFETCH(QList<int>, columns);
        QFETCH(QString, mode);
        TMainForm f;
        TCheckJumpersForm* form = openWindow(f);
        // Start from a different set, so that every case clicks.
        setColumns(*form, static_cast<size_t>(block), {1, 2, 3, 4, 5, 6});
        // No mode uses all six columns, so at least one toggle changes in each row: {2, 3, 4, 5,
        // 6} only takes column 1 off, while the empty set takes off all six.
        for (int c = 1; c <= 6; ++c) {
            TTwoJumper* cap = form->BlockCaps[static_cast<size_t>(block)][static_cast<size_t>(c - 1)];
            if (cap->Closed() != columns.contains(c))
                cap->Click();
        }
        const TLabel* verdict = form->BlockVerdicts[static_cast<size_t>(block)];
        QCOMPARE(firstLine(verdict), QStringLiteral("Port %1: %2").arg(block + 1).arg(mode));
        // The program's mode is never changed here and port 2 follows port 1, so RS 232 Mode is
        // the one match on either block.
        const bool isProgramsMode = mode == QLatin1String("RS 232 Mode");
        QCOMPARE(
            secondLine(verdict),
            isProgramsMode
                ? QStringLiteral("matches the program's mode for port %1").arg(block + 1)
                : QStringLiteral("does not match: the program has RS 232 Mode for port %1").arg(block + 1));
        // The button is offered for a valid mode that the program does not have yet. Channel
        // Disabled counts as such a mode.
        QCOMPARE(form->UseButtons[static_cast<size_t>(block)]->isEnabled(), !isProgramsMode);
        // The other block is untouched.
        QCOMPARE(firstLine(form->BlockVerdicts[static_cast<size_t>(1 - block)]),
                 QStringLiteral("Port %1: Channel Disabled").arg(2 - block));
    }

    // In each row the advice names the mode reached with the fewest changes, and on a tie the one
    // listed first in eachModesCapsReadAsThatMode_data. {1, 2} is one cap away from both RS 232
    // ({1}) and RS 422 ({2}), and RS 232 is named. {1, 3, 5} is two changes from RS 232 and also
    // from {2, 3, 5}, and again RS 232 is named.
    void invalidSetsGiveTheAdvice_data() {
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QString>("says");
        QTest::newRow("two wire without the link")
            << QList<int>{2, 3, 4} << "Port 1: no mode: for RS 485 Two Wire Mode also cap column 6";
        QTest::newRow("both select places")
            << QList<int>{1, 2} << "Port 1: no mode: for RS 232 Mode take the cap off column 2";
        QTest::newRow("TX alone") << QList<int>{3}
                                  << "Port 1: no mode: for RS 485 Four Wire Mode also cap column 2";
        QTest::newRow("TERM alone") << QList<int>{5}
                                    << "Port 1: no mode: for Channel Disabled take the cap off column 5";
        QTest::newRow("two to add") << QList<int>{4, 6}
                                    << "Port 1: no mode: for RS 485 Two Wire Mode also cap columns 2 and 3";
        QTest::newRow("to add and to take off")
            << QList<int>{1, 2, 3, 6}
            << "Port 1: no mode: for RS 485 Two Wire Mode also cap column 4 and take the cap off column 1";
        QTest::newRow("two to take off")
            << QList<int>{1, 3, 5} << "Port 1: no mode: for RS 232 Mode take the caps off columns 3 and 5";
    }
    void invalidSetsGiveTheAdvice() {
        QFETCH(QList<int>, columns);
        QFETCH(QString, says);
        TMainForm f;
        TCheckJumpersForm* form = openWindow(f);
        // All toggles start empty, so one click per listed column sets exactly that set.
        for (int c : columns)
            form->BlockCaps[0][static_cast<size_t>(c - 1)]->Click();
        QCOMPARE(firstLine(form->BlockVerdicts[0]), says);
        QCOMPARE(secondLine(form->BlockVerdicts[0]),
                 QStringLiteral("does not match: the program has RS 232 Mode for port 1"));
        // A set that makes no mode gives the button nothing to take over, so it stays disabled,
        // although the second line reports a mismatch.
        QVERIFY(!form->UseButtons[0]->isEnabled());
    }

    // The comparison follows the program: its mode list for port 1, port 2's own mode for port 2.
    void comparesWithTheProgramsModes() {
        TMainForm f;
        TCheckJumpersForm* form = openWindow(f);
        setColumns(*form, 0, {2, 3});
        setColumns(*form, 1, {2, 3});
        QCOMPARE(secondLine(form->BlockVerdicts[1]),
                 QStringLiteral("does not match: the program has RS 232 Mode for port 2"));
        f.modeCOMBO->SetItemIndex(kRs485FourWire);
        f.modeCOMBOChange(f.modeCOMBO);
        // The second click undoes the first, so the program is back in four-wire mode, which the
        // next check confirms before the verdicts are read.
        f.TxRxMinus->Click(); // any handler: the window follows the program
        f.TxRxMinus->Click();
        QCOMPARE(f.modeCOMBO->ItemIndex(), int(kRs485FourWire));
        QCOMPARE(secondLine(form->BlockVerdicts[0]), QStringLiteral("matches the program's mode for port 1"));
        // Port 2 has no mode of its own yet, so changing port 1's mode turns this verdict as well.
        QCOMPARE(secondLine(form->BlockVerdicts[1]), QStringLiteral("matches the program's mode for port 2"));
        // Item 0 makes port 2 follow port 1; item 1 + m gives it mode m. From here the ports
        // differ, so the same caps match on JP1 and not on JP2.
        f.Port2ModeItems[1 + kRs232]->Click();
        QCOMPARE(f.Port2Mode(), int(kRs232));
        QCOMPARE(secondLine(form->BlockVerdicts[1]),
                 QStringLiteral("does not match: the program has RS 232 Mode for port 2"));
        QCOMPARE(secondLine(form->BlockVerdicts[0]), QStringLiteral("matches the program's mode for port 1"));
    }

    // "Use" takes a block's mode over: port 1's into the mode list (the jumpers follow), port 2's
    // into port 2's mode, which follows port 1 again where the two agree.
    void useTakesTheModeOver() {
        TMainForm f;
        TCheckJumpersForm* form = openWindow(f);
        setColumns(*form, 0, {2, 3, 4, 6});
        form->UseButtons[0]->click();
        QCOMPARE(f.modeCOMBO->ItemIndex(), int(kRs485TwoWire));
        // These are the main window's own jumpers. Two-wire mode without TERM closes the first
        // three and leaves Term open.
        QVERIFY(f.ModeRx->Closed() && f.TxRxPlus->Closed() && f.TxRxMinus->Closed() && !f.Term->Closed());
        QVERIFY(!form->UseButtons[0]->isEnabled());
        // -1 stands for port 2 having no mode of its own and following port 1.
        QCOMPARE(f.Port2Mode(), -1);

        setColumns(*form, 1, {2, 3, 5});
        form->UseButtons[1]->click();
        QCOMPARE(f.Port2Mode(), int(kRs485FourWireTerm));
        QCOMPARE(f.modeCOMBO->ItemIndex(), int(kRs485TwoWire)); // port 1 stays
        QVERIFY(f.Port2ModeItems[1 + kRs485FourWireTerm]->Checked());
        QVERIFY(!f.Port2ModeItems[0]->Checked());

        // This is the two-wire set, which port 1 already has. Port 2 still has its four-wire TERM
        // mode, so the button is enabled, and using it puts port 2 back to -1 instead of storing
        // two-wire.
        setColumns(*form, 1, {2, 3, 4, 6});
        QVERIFY(form->UseButtons[1]->isEnabled());
        form->UseButtons[1]->click();
        QCOMPARE(f.Port2Mode(), -1);
        QVERIFY(f.Port2ModeItems[0]->Checked());
    }

    // Each change is said once: a toggle's block verdict (the toggle's own state the screen reader
    // says itself), and after "Use for Port 1" the block's new verdict alone, not the main
    // window's account of the jumpers as well.
    void eachChangeIsSaidOnce() {
        TMainForm f;
        TCheckJumpersForm* form = openWindow(f);
        QStringList said;
        connect(&Announcements::instance(), &Announcements::said, this,
                [&said](const QString& message, const QString&) { said << message; });
        // Lets through what opening the window still has to say, so that the cleared list counts
        // only the changes made below.
        QCoreApplication::processEvents();
        said.clear();
        form->BlockCaps[0][0]->Click();
        QTRY_COMPARE(said.size(), 1);
        // Waiting for the first message is not enough: a second one may still be pending. Handling
        // the events once more before comparing the whole list would bring it in.
        QCoreApplication::processEvents();
        QCOMPARE(said, QStringList{"Port 1: RS 232 Mode; matches the program's mode for port 1"});
        form->BlockCaps[1][4]->Click();
        QTRY_COMPARE(said.size(), 2);
        QCOMPARE(said.last(),
                 QStringLiteral("Port 2: no mode: for Channel Disabled take the cap off column 5; "
                                "does not match: the program has RS 232 Mode for port 2"));
        setColumns(*form, 0, {2, 3});
        // Going from {1} to {2, 3} takes three clicks, with passing verdicts between them. Their
        // number does not matter here, only that they are out of the way before the list is
        // cleared.
        QTRY_VERIFY(said.size() >= 3);
        QCoreApplication::processEvents();
        said.clear();
        form->UseButtons[0]->click();
        QTRY_COMPARE(said.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(said, QStringList{"Port 1: RS 485 Four Wire Mode; matches the program's mode for port 1"});
        QCOMPARE(f.modeCOMBO->ItemIndex(), int(kRs485FourWire));
    }

    void filtersAreComparedToo() {
        TMainForm f;
        TCheckJumpersForm* form = openWindow(f);
        QCOMPARE(form->FilterVerdict->Caption(),
                 QStringLiteral("Input filters: 0 off, 1 off, 2 off, 3 off\nmatches the program's filters"));
        // Toggling a cap in the window leaves the program's filters alone, so filter 2 now reads
        // on against a program that has all four off.
        form->FilterCaps[2]->Click();
        QCOMPARE(form->FilterVerdict->Caption(),
                 QStringLiteral("Input filters: 0 off, 1 off, 2 on, 3 off\n"
                                "does not match: the program has 0 off, 1 off, 2 off, 3 off"));
    }

    // Port 2's own mode puts its caps on JP2 only; the board's description names both modes.
    void port2ModeOnThePhotograph() {
        TMainForm f;
        f.Port2ModeItems[1 + kRs485FourWire]->Click();
        const JumperSettings settings = f.CurrentSettings();
        QVERIFY(settings.portsDiffer());
        QCOMPARE(modeName(settings.blockMode(0)), QStringLiteral("RS 232 Mode"));
        QCOMPARE(modeName(settings.blockMode(1)), QStringLiteral("RS 485 Four Wire Mode"));
        const BoardOverlay overlay = capOverlay(settings);
        // A patch's file is named after the header and the cap mask of the mode, so each header
        // and mode pair has its own picture.
        const auto patchOf = [](const char* header, int mode) {
            return loadOverlayPatch(QStringLiteral(":/caps/%1-%2.png")
                                        .arg(QLatin1String(header))
                                        .arg(jumper_caps::modeMask(kModeTable[static_cast<size_t>(mode)])));
        };
        const auto jp1 = patchOf("JP1", kRs232);
        const auto jp2 = patchOf("JP2", kRs485FourWire);
        // Both patches must have loaded before the loop below dereferences them.
        QVERIFY(jp1 && jp2);
        int found = 0;
        // Position and pixels must both agree, so the right picture on the wrong block is not
        // counted. Other patches in the overlay are passed over.
        for (const OverlayPatch& p : overlay)
            if ((p.origin == jp1->origin && p.pixels == jp1->pixels) ||
                (p.origin == jp2->origin && p.pixels == jp2->pixels))
                ++found;
        QCOMPARE(found, 2);
        f.ShowCaps1->Click();
        QVERIFY(f.BoardImage1->accessibleDescription().contains(
            QStringLiteral("Mode block JP2 (port 2), RS 485 Four Wire Mode")));
        f.Port2ModeItems[0]->Click();
        // With port 2 following again the description joins both blocks in one phrase, and it does
        // so without the caps being shown anew.
        QVERIFY(!f.CurrentSettings().portsDiffer());
        QVERIFY(f.BoardImage1->accessibleDescription().contains(
            QStringLiteral("Mode blocks JP1 and JP2, RS 232 Mode")));
    }
};

// Supplies main() with the Qt application object that the windows need. The moc file is included
// below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestCheckJumpers)
#include "tst_check_jumpers.moc"
