// The serial mode selector of the main window: the list and the six mode jumpers keep
// each other consistent, and nothing set from code raises an event.
#include "app/MainForm.h"
#include "app/ModeTable.h"
#include "components/jumpers/RadioPanel.h"
#include "components/jumpers/ThreeJumper.h"
#include "components/jumpers/TwoJumper.h"
#include "platform/controls/ComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace {
// The state of the selector as one comparable value: list index and the six jumpers.
QString stateOf(TMainForm& f) {
    return QString("%1 %2 %3%4%5%6%7")
        .arg(f.modeCOMBO->ItemIndex())
        .arg(static_cast<int>(f.modeJMP->JumperState()))
        .arg(f.ModeTx->Closed())
        .arg(f.ModeRx->Closed())
        .arg(f.Term->Closed())
        .arg(f.TxRxPlus->Closed())
        .arg(f.TxRxMinus->Closed());
}

QString rowState(int row) {
    const ModeRow& r = kModeTable[static_cast<size_t>(row)];
    return QString("%1 %2 %3%4%5%6%7")
        .arg(row)
        .arg(static_cast<int>(r.modeJMP))
        .arg(r.ModeTx)
        .arg(r.ModeRx)
        .arg(r.Term)
        .arg(r.TxRxPlus)
        .arg(r.TxRxMinus);
}

void pick(TMainForm& f, int index) {
    f.modeCOMBO->setCurrentIndex(index);
    emit f.modeCOMBO->activated(index); // what the list raises when the user picks an entry
}

Control* jumperByColumn(TMainForm& f, int column) {
    const std::array<Control*, 6> columns{f.modeJMP, f.ModeTx, f.ModeRx, f.Term, f.TxRxPlus, f.TxRxMinus};
    return columns[static_cast<size_t>(column)];
}
} // namespace

class TestModeSelector : public QObject {
    Q_OBJECT
  private slots:
    void startsInRowZeroWithoutAnyHandler() {
        TMainForm f;
        QCOMPARE(f.modeCOMBO->currentText(), QString("RS 232 Mode"));
        QCOMPARE(stateOf(f), rowState(0));
    }

    // Each cell: the row reached by clicking that column's jumper from that row.
    void clickTransitions_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("column"); // modeJMP, ModeTx, ModeRx, Term, TxRxPlus, TxRxMinus
        QTest::addColumn<int>("to");
        const int table[7][6] = {
            {1, 4, 2, 5, 2, 2}, {6, 4, 2, 5, 2, 2}, {6, 1, 4, 3, 4, 4}, {6, 1, 4, 2, 4, 4},
            {6, 1, 2, 5, 2, 2}, {6, 1, 2, 4, 2, 2}, {0, 4, 2, 5, 2, 2},
        };
        const char* names[6] = {"modeJMP", "ModeTx", "ModeRx", "Term", "TxRxPlus", "TxRxMinus"};
        for (int from = 0; from < 7; ++from)
            for (int col = 0; col < 6; ++col)
                QTest::addRow("row %d, %s", from, names[col]) << from << col << table[from][col];
    }
    void clickTransitions() {
        QFETCH(int, from);
        QFETCH(int, column);
        QFETCH(int, to);
        TMainForm f;
        pick(f, from);
        QCOMPARE(stateOf(f), rowState(from));
        jumperByColumn(f, column)->Click(); // the user's click: the jumper changes, then its handler runs
        QCOMPARE(stateOf(f), rowState(to));
    }

    void pickingAnEntryFromEveryRow() {
        for (int from = 0; from < 7; ++from) {
            for (int to = 0; to < 7; ++to) {
                TMainForm f;
                pick(f, from);
                pick(f, to);
                QCOMPARE(stateOf(f), rowState(to));
            }
        }
    }

    void typingSelectsWhatTheTextMatches() {
        TMainForm f;
        pick(f, 3);
        QLineEdit* edit = f.modeCOMBO->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, "RS 4"); // matches no entry: nothing changes
        QCOMPARE(f.modeCOMBO->ItemIndex(), -1);
        QCOMPARE(stateOf(f).mid(3), rowState(3).mid(2));
        edit->selectAll();
        QTest::keyClicks(edit, "Channel Disabled");
        QCOMPARE(f.modeCOMBO->ItemIndex(), 6);
        QCOMPARE(stateOf(f), rowState(6));
    }

    // Typing with the focus in the list, key by key, with the toolkit's inline completion at
    // work: whenever the list shows an entry as selected the jumpers show its row; text that
    // selects no entry leaves no selection and the jumpers on the last row.
    void typingWithTheFocusInTheList_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index"); // the entry selected at the end, -1 for none
        QTest::addColumn<int>("row");   // the row the jumpers show at the end
        QTest::newRow("\"RS 4\" completes to RS 422") << 3 << "RS 4" << 1 << 1;
        QTest::newRow("\"RS 485 F\" completes to Four Wire") << 0 << "RS 485 F" << 4 << 4;
        QTest::newRow("\"Ch\" completes to Channel Disabled") << 2 << "Ch" << 6 << 6;
        // "R" already showed RS 232 Mode selected, so that is the last row.
        QTest::newRow("\"RS 9\" selects nothing") << 5 << "RS 9" << -1 << 0;
        QTest::newRow("\"x\" selects nothing") << 2 << "x" << -1 << 2;
    }
    void typingWithTheFocusInTheList() {
        QFETCH(int, from);
        QFETCH(QString, typed);
        QFETCH(int, index);
        QFETCH(int, row);
        TMainForm f;
        f.ModePNL->SetVisible(true);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        pick(f, from);
        f.modeCOMBO->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f.modeCOMBO->hasFocus());
        QKeySequence all(QKeySequence::SelectAll);
        QTest::keyClick(QApplication::focusWidget(), all[0].key(), all[0].keyboardModifiers());
        int last = from;
        for (const QChar c : typed) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            const int now = f.modeCOMBO->ItemIndex();
            const QString step =
                QString("after \"%1\" the list shows \"%2\"").arg(c).arg(f.modeCOMBO->currentText());
            if (now >= 0) {
                QVERIFY2(stateOf(f) == rowState(now), qPrintable(step + ", jumpers " + stateOf(f)));
                last = now;
            } else {
                QVERIFY2(stateOf(f).mid(3) == rowState(last).mid(2),
                         qPrintable(step + ", jumpers " + stateOf(f)));
            }
        }
        QCOMPARE(f.modeCOMBO->ItemIndex(), index);
        QCOMPARE(stateOf(f).mid(stateOf(f).indexOf(u' ')), rowState(row).mid(rowState(row).indexOf(u' ')));
    }

    // The layout's TabOrder column and the mode list's item height.
    void tabOrderAndItemHeight() {
        TMainForm f;
        const std::pair<const char*, int> panels[] = {{"ModePNL", 1},
                                                      {"ledPNL", 2},
                                                      {"usbPNL", 3},
                                                      {"ioPanel", 4},
                                                      {"commLedPanel", 5},
                                                      {"ioHeaderPanel", 6},
                                                      {"serialConnectorPanel", 7},
                                                      {"filterPanel", 8}};
        for (const auto& [name, order] : panels) {
            auto* panel = dynamic_cast<Control*>(f.FindComponent(QString::fromLatin1(name)));
            QVERIFY2(panel && panel->TabOrder() == order, name);
        }
        QCOMPARE(f.modeCOMBO->TabOrder(), 0);

        QCOMPARE(f.modeCOMBO->ItemHeight(), 13);
        f.ModePNL->SetVisible(true);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.modeCOMBO->showPopup();
        QAbstractItemView* list = f.modeCOMBO->view();
        QTRY_VERIFY(list->isVisible());
        for (int row = 0; row < f.modeCOMBO->count(); ++row)
            QCOMPARE(list->visualRect(list->model()->index(row, 0)).height(), 13);
        f.modeCOMBO->hidePopup();
    }

    void codeNeverRaisesAnEvent() {
        TMainForm f;
        int changes = 0, clicks = 0;
        f.modeCOMBO->OnChange = [&](Component*) { ++changes; };
        for (int c = 0; c < 6; ++c)
            jumperByColumn(f, c)->OnClick = [&](Component*) { ++clicks; };
        f.modeCOMBO->SetItemIndex(4);
        f.modeJMP->SetJumperState(TJumperState::jsOpen);
        f.ModeRx->SetClosed(true);
        f.Term->SetClosed(true);
        QCOMPARE(changes, 0);
        QCOMPARE(clicks, 0);
    }

    void threeClicksOnModeJumperCycle() {
        TMainForm f;
        const int expected[3] = {1, 6, 0};
        for (int i = 0; i < 3; ++i) {
            f.ModeTx->SetClosed(true); // each click clears the two-pin jumpers
            f.modeJMP->Click();
            QCOMPARE(stateOf(f), rowState(expected[i]));
        }
    }
};

QTEST_MAIN(TestModeSelector)
#include "tst_mode_selector.moc"
