// The keyboard: Tab and the arrow keys among a panel's jumpers and the board's circles, Space
// and Return on them, the focus mark, Return on a focused button and Esc in a popup.
#include "PanelBench.h"
#include "app/MainForm.h"
#include "components/board/BoardHighlight.h"
#include "components/board/BoardImage.h"
#include "components/board/PopupForm.h"
#include "components/jumpers/RadioPanel.h"
#include "components/jumpers/ThreeJumper.h"
#include "components/jumpers/TwoJumper.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/CustomPanel.h"
#include "platform/controls/Memo.h"

#include <QtTest>
#include <array>
#include <memory>

namespace {

using enum TJumperState;

// The seven serial modes: list index -> modeJMP, then ModeTx, ModeRx, Term, TxRxPlus, TxRxMinus.
struct Mode {
    TJumperState modeJMP;
    std::array<bool, 5> twoPin;
};
constexpr std::array<Mode, 7> kModes{{
    {jsLeft, {false, false, false, false, false}},  // RS 232
    {jsRight, {false, false, false, false, false}}, // RS 422
    {jsRight, {true, true, false, true, true}},     // RS 485 two wire
    {jsRight, {true, true, true, true, true}},      // RS 485 two wire, terminated
    {jsRight, {true, false, false, false, false}},  // RS 485 four wire
    {jsRight, {true, false, true, false, false}},   // RS 485 four wire, terminated
    {jsOpen, {false, false, false, false, false}},  // channel disabled
}};
// The row a click on each jumper leads to, from each row; columns modeJMP, ModeTx, ModeRx,
// Term, TxRxPlus, TxRxMinus.
constexpr std::array<std::array<int, 6>, 7> kClickTo{{
    {1, 4, 2, 5, 2, 2},
    {6, 4, 2, 5, 2, 2},
    {6, 1, 4, 3, 4, 4},
    {6, 1, 4, 2, 4, 4},
    {6, 1, 2, 5, 2, 2},
    {6, 1, 2, 4, 2, 2},
    {0, 4, 2, 5, 2, 2},
}};
const char* const kColumns[6] = {"modeJMP", "ModeTx", "ModeRx", "Term", "TxRxPlus", "TxRxMinus"};

bool inMode(TMainForm& f, int row) {
    const Mode& m = kModes[static_cast<size_t>(row)];
    const std::array<TTwoJumper*, 5> twoPin{f.ModeTx, f.ModeRx, f.Term, f.TxRxPlus, f.TxRxMinus};
    for (size_t i = 0; i < twoPin.size(); ++i)
        if (twoPin[i]->Closed() != m.twoPin[i])
            return false;
    return f.modeCOMBO->ItemIndex() == row && f.modeJMP->JumperState() == m.modeJMP;
}

// Opens the Mode Settings popup the way Space on its circle does and waits until it is active.
TPopupForm* openModePopup(TMainForm& f) {
    f.highlights[0]->keyActivate();
    TPopupForm* popup = f.highlights[0]->Popup();
    if (popup && !QTest::qWaitForWindowActive(popup))
        return nullptr;
    return popup;
}

QString focusedName(const WinControl* w) {
    return w->focusedControl() ? w->focusedControl()->Name() : QString();
}

// The union of the regions a widget was asked to repaint.
struct PaintedRegion : QObject {
    QRegion region;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

// Three jumpers in a column on a top-level panel.
struct Column : PanelBench<> {
    std::array<TTwoJumper*, 3> jumpers{};
    Column() : PanelBench(std::make_unique<TCustomPanel>(nullptr), QRect(0, 0, 120, 120)) {
        for (int i = 0; i < 3; ++i) // listed bottom to top
            jumpers[static_cast<size_t>(i)] =
                add<TTwoJumper>({40, 20 + 30 * (2 - i)}, QStringLiteral("J%1").arg(i), QSize(34, 18));
        panel->setFocusPolicy(Qt::TabFocus);
    }
};

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
  private slots:
    // The popup focuses the panel; the keyboard walks the jumpers from the top of the panel
    // down (arrows round, Tab on to the mode list) and Shift+Tab comes back to the last one.
    void keysWalkTheModeJumpers() {
        TMainForm f;
        f.show();
        TPopupForm* popup = openModePopup(f);
        QVERIFY(popup);
        QVERIFY(f.ModePNL->hasFocus());
        // Reading order of the layout: the three-pin jumper is at the top, then the column.
        const QStringList order{"modeJMP", "ModeTx", "ModeRx", "Term", "TxRxPlus", "TxRxMinus"};
        QCOMPARE(focusedName(f.ModePNL), order[0]);
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(f.ModePNL, Qt::Key_Down);
            QCOMPARE(focusedName(f.ModePNL), order[i]);
        }
        QTest::keyClick(f.ModePNL, Qt::Key_Right);
        QCOMPARE(focusedName(f.ModePNL), order[0]); // round to the top
        QTest::keyClick(f.ModePNL, Qt::Key_Up);
        QCOMPARE(focusedName(f.ModePNL), order.last());
        QTest::keyClick(f.ModePNL, Qt::Key_Left);
        QCOMPARE(focusedName(f.ModePNL), order[order.size() - 2]);

        QTest::keyClick(f.ModePNL, Qt::Key_Tab);
        QCOMPARE(focusedName(f.ModePNL), order.last());
        QTest::keyClick(f.ModePNL, Qt::Key_Tab);
        QVERIFY(!f.ModePNL->hasFocus()); // on to the mode list
        QVERIFY(f.modeCOMBO->isAncestorOf(QApplication::focusWidget()) || f.modeCOMBO->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(f.ModePNL->hasFocus());
        QCOMPARE(focusedName(f.ModePNL), order.last());
        QTest::keyClick(f.ModePNL, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusedName(f.ModePNL), order[order.size() - 2]);
    }

    // Space on a focused jumper is its click: from every mode, every jumper leads to the mode
    // the transition table gives, and the jumper's click event runs once.
    void spaceClicksTheFocusedJumper_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("column");
        for (int from = 0; from < 7; ++from)
            for (int column = 0; column < 6; ++column)
                QTest::addRow("mode %d, %s", from, kColumns[column]) << from << column;
    }
    void spaceClicksTheFocusedJumper() {
        QFETCH(int, from);
        QFETCH(int, column);
        TMainForm f;
        f.modeCOMBO->SetItemIndex(from);
        f.modeCOMBOChange(f.modeCOMBO);
        QVERIFY(inMode(f, from));
        auto* jumper = dynamic_cast<GraphicControl*>(f.FindComponent(kColumns[column]));
        QVERIFY(jumper);
        const TNotifyEvent handler = jumper->OnClick;
        int clicks = 0;
        jumper->OnClick = [&](Component* sender) {
            QCOMPARE(sender, jumper);
            ++clicks;
            handler(sender);
        };
        f.ModePNL->setFocusedControl(jumper);
        QTest::keyClick(f.ModePNL, Qt::Key_Space);
        QCOMPARE(clicks, 1);
        const int to = kClickTo[static_cast<size_t>(from)][static_cast<size_t>(column)];
        QVERIFY2(
            inMode(f, to),
            qPrintable(QString("expected mode %1, list shows %2").arg(to).arg(f.modeCOMBO->ItemIndex())));
        // Return is not a jumper's key: it belongs to the window's buttons.
        QTest::keyClick(f.ModePNL, Qt::Key_Return);
        QCOMPARE(clicks, 1);
    }

    // Disabled and hidden jumpers are passed over; Tab leaves the panel at either end.
    void onlyEnabledVisibleJumpersAreTabStops() {
        Column c;
        c.jumpers[1]->SetEnabled(false);
        c.panel->show();
        QVERIFY(QTest::qWaitForWindowActive(c.panel.get()));
        c.panel->setFocus(Qt::TabFocusReason);
        QCOMPARE(c.panel->focusedControl(), c.jumpers[2]); // the top one
        QTest::keyClick(c.panel.get(), Qt::Key_Down);
        QCOMPARE(c.panel->focusedControl(), c.jumpers[0]);
        c.jumpers[1]->SetEnabled(true);
        c.jumpers[0]->Hide();
        QTest::keyClick(c.panel.get(), Qt::Key_Down); // the focused one went: start at the top
        QCOMPARE(c.panel->focusedControl(), c.jumpers[2]);
        QTest::keyClick(c.panel.get(), Qt::Key_Down);
        QCOMPARE(c.panel->focusedControl(), c.jumpers[1]);
        QTest::keyClick(c.panel.get(), Qt::Key_Space);
        QVERIFY(c.jumpers[1]->Closed());
        QVERIFY(!c.jumpers[2]->Closed());
    }

    // The mark shows around the focused jumper once a key was used, and goes with the focus.
    void focusMarkFollowsTheKeyboard() {
        Column c;
        c.panel->show();
        QVERIFY(QTest::qWaitForWindowActive(c.panel.get()));
        const QColor face = toQColor(c.panel->Color());
        // A pixel of the mark's left edge, two pixels left of the jumper's middle row.
        auto markPixel = [&](TTwoJumper* j) {
            const QImage shot = c.panel->grab().toImage();
            return QColor(shot.pixel(j->Left() - 2, j->Top() + j->Height() / 2));
        };
        c.panel->setFocus(Qt::OtherFocusReason); // as a popup focuses its panel
        QCOMPARE(c.panel->focusedControl(), c.jumpers[2]);
        QCOMPARE(markPixel(c.jumpers[2]), face); // no key used yet: nothing changes for the mouse
        QTest::keyClick(c.panel.get(), Qt::Key_Down);
        QCOMPARE(c.panel->focusedControl(), c.jumpers[1]);
        const QColor mark = markPixel(c.jumpers[1]);
        QVERIFY2(mark == QColor(Qt::black) || mark == QColor(Qt::white), qPrintable(mark.name()));
        QCOMPARE(markPixel(c.jumpers[2]), face);
        c.panel->clearFocus();
        QCOMPARE(markPixel(c.jumpers[1]), face);
    }

    // A change of focus repaints the mark's rectangle and nothing more (the whole panel, when
    // it is the board, would be the whole photograph each time a popup takes the focus), and
    // the window's own buffer then shows the mark exactly where the focus is.
    void focusChangesRepaintOnlyTheMark() {
        Column c;
        PaintedRegion painted;
        c.panel->installEventFilter(&painted);
        c.panel->show();
        QVERIFY(QTest::qWaitForWindowActive(c.panel.get()));
        const QColor face = toQColor(c.panel->Color());
        // Two pixels left of the jumper's middle row, on the mark's left edge; read from what
        // the window system was given, not from a fresh paint.
        auto bufferPixel = [&](TTwoJumper* j) {
            const QImage shot = c.panel->screen()->grabWindow(c.panel->winId()).toImage();
            return QColor(shot.pixel(j->Left() - 2, j->Top() + j->Height() / 2));
        };
        const auto isMark = [](const QColor& pixel) {
            return pixel == QColor(Qt::black) || pixel == QColor(Qt::white);
        };
        // Gives the panel the focus or takes it away; returns the region repainted for it.
        auto changeFocus = [&](bool focus) {
            QCoreApplication::processEvents();
            painted.region = {};
            if (focus)
                c.panel->setFocus(Qt::ActiveWindowFocusReason);
            else
                c.panel->clearFocus();
            QCoreApplication::processEvents();
            return painted.region;
        };
        for (bool focus : {false, true}) {
            const QRegion repainted = changeFocus(focus);
            QCOMPARE(c.panel->hasFocus(), focus);
            QVERIFY2(repainted.isEmpty(), "a focus change without the keyboard's cues repainted the panel");
        }

        QTest::keyClick(c.panel.get(), Qt::Key_Down); // the cues come on, the mark with them
        QCoreApplication::processEvents();
        QCOMPARE(c.panel->focusedControl(), c.jumpers[1]);
        const QRect markArea = c.jumpers[1]->BoundsRect().adjusted(-4, -4, 4, 4);
        const QColor mark = bufferPixel(c.jumpers[1]);
        QVERIFY2(isMark(mark), qPrintable(mark.name()));

        for (bool focus : {false, true}) {
            const QRect repainted = changeFocus(focus).boundingRect();
            QVERIFY(!repainted.isEmpty());
            QVERIFY2(markArea.contains(repainted), qPrintable(QStringLiteral("repainted %1,%2 %3x%4")
                                                                  .arg(repainted.x())
                                                                  .arg(repainted.y())
                                                                  .arg(repainted.width())
                                                                  .arg(repainted.height())));
            const QColor now = bufferPixel(c.jumpers[1]);
            if (focus)
                QVERIFY2(isMark(now), qPrintable(now.name()));
            else
                QCOMPARE(now, face);
        }
    }

    // The board: Tab walks the circles in reading order of the photograph and round; Return and
    // Space open the focused circle's popup, pinned, as a click on it does.
    // The arrows go to the circle that lies the way they point (its centre within 45 degrees of
    // that way, the nearest, a step to the side counting double), or nowhere.
    void arrowsGoTheWayTheyPoint_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("Left from the serial LEDs: port 1's connector")
            << "commLedHighlight" << int(Qt::Key_Left) << "connectorHighlight1";
        QTest::newRow("Right from the serial LEDs: port 2's connector")
            << "commLedHighlight" << int(Qt::Key_Right) << "connectorHighlight2";
        QTest::newRow("Down from the serial LEDs: port 1's mode jumpers (port 2's lie off to the side)")
            << "commLedHighlight" << int(Qt::Key_Down) << "ModeHLT";
        QTest::newRow("Up from the serial LEDs: nothing lies above")
            << "commLedHighlight" << int(Qt::Key_Up) << "commLedHighlight";
        QTest::newRow("Right from the LED info: the USB connector")
            << "ledHLT" << int(Qt::Key_Right) << "usbHLT";
        QTest::newRow("Left from the LED info: nothing lies left")
            << "ledHLT" << int(Qt::Key_Left) << "ledHLT";
        QTest::newRow("Left from the input filters: the I/O pins, not the LED below-left")
            << "filterHighlight" << int(Qt::Key_Left) << "ioHeaderHighlight";
        QTest::newRow("Up from port 2's mode jumpers: port 2's connector")
            << "ModeHLT2" << int(Qt::Key_Up) << "connectorHighlight2";
    }
    void arrowsGoTheWayTheyPoint() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        TMainForm f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        for (int i = 0; i < 10 && focusedName(f.BoardImage1) != from; ++i)
            QTest::keyClick(f.BoardImage1, Qt::Key_Tab);
        QCOMPARE(focusedName(f.BoardImage1), from);
        QTest::keyClick(f.BoardImage1, static_cast<Qt::Key>(key));
        QCOMPARE(focusedName(f.BoardImage1), to);
    }

    void keysWalkTheCirclesAndOpenThem() {
        TMainForm f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(f.BoardImage1->hasFocus()); // the only control of the window that takes the focus
        // The circles' layout positions, top to bottom and then left to right.
        const QStringList order{"connectorHighlight1",
                                "connectorHighlight2",
                                "commLedHighlight",
                                "ModeHLT",
                                "ModeHLT2",
                                "filterHighlight",
                                "usbHLT",
                                "ioHeaderHighlight",
                                "ioHighlight",
                                "ledHLT"};
        QCOMPARE(focusedName(f.BoardImage1), order[0]);
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(f.BoardImage1, Qt::Key_Tab);
            QCOMPARE(focusedName(f.BoardImage1), order[i]);
        }
        QTest::keyClick(f.BoardImage1, Qt::Key_Tab);
        QCOMPARE(focusedName(f.BoardImage1), order[0]);

        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            QTest::keyClick(f.BoardImage1, key == Qt::Key_Return ? Qt::Key_Left : Qt::Key_Right);
            auto* circle = static_cast<TBoardHighlight*>(f.BoardImage1->focusedControl());
            QTest::keyClick(f.BoardImage1, key);
            QVERIFY(circle->Popup());
            QVERIFY(circle->Popup()->Visible());
            QVERIFY(circle->Pinned());
            circle->Popup()->Close();
            QVERIFY(QTest::qWaitForWindowActive(&f));
        }
    }

    // Return presses the focused button; Esc does what Done does wherever the focus is.
    void returnAndEscapeInAPopup_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::newRow("Return on Done") << "DoneButton" << int(Qt::Key_Return);
        QTest::newRow("Enter on Done") << "DoneButton" << int(Qt::Key_Enter);
        QTest::newRow("Esc on the panel") << "ModePNL" << int(Qt::Key_Escape);
        QTest::newRow("Esc in the memo") << "StatusMemo" << int(Qt::Key_Escape);
        QTest::newRow("Esc on Next") << "NextButton" << int(Qt::Key_Escape);
    }
    void returnAndEscapeInAPopup() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        TMainForm f;
        f.show();
        TPopupForm* popup = openModePopup(f);
        QVERIFY(popup);
        auto* target = dynamic_cast<QWidget*>(focus == "ModePNL" ? static_cast<Component*>(f.ModePNL)
                                                                 : popup->FindComponent(focus));
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(target->hasFocus());
        QTest::keyClick(target, static_cast<Qt::Key>(key));
        QVERIFY(!popup->Visible());
        QVERIFY(!f.highlights[0]->Hovered());
    }

    // Left and Right step to the previous and next popup where the focus has no use for them.
    void arrowsStepOnlyWhereTheyAreFree_data() {
        QTest::addColumn<int>("circle");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("steps");
        QTest::newRow("Right on Next") << 0 << "NextButton" << int(Qt::Key_Right) << true;
        QTest::newRow("Left on Done") << 0 << "DoneButton" << int(Qt::Key_Left) << true;
        QTest::newRow("Right on a panel without jumpers") << 2 << "panel" << int(Qt::Key_Right) << true;
        QTest::newRow("Right on the jumpers") << 0 << "panel" << int(Qt::Key_Right) << false;
        QTest::newRow("Left in the memo") << 0 << "StatusMemo" << int(Qt::Key_Left) << false;
        QTest::newRow("Right in the list") << 0 << "modeCOMBO" << int(Qt::Key_Right) << false;
    }
    void arrowsStepOnlyWhereTheyAreFree() {
        QFETCH(int, circle);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, steps);
        TMainForm f;
        f.show();
        TBoardHighlight* h = f.highlights[static_cast<size_t>(circle)];
        h->keyActivate();
        TPopupForm* popup = h->Popup();
        QVERIFY(popup && QTest::qWaitForWindowActive(popup));
        QWidget* target = focus == "panel"       ? static_cast<QWidget*>(h->RadioPanel())
                          : focus == "modeCOMBO" ? static_cast<QWidget*>(f.modeCOMBO)
                                                 : dynamic_cast<QWidget*>(popup->FindComponent(focus));
        QVERIFY(target);
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        QCOMPARE(popup->Visible(), !steps);
    }

    // Return on Next steps on, as a click on Next does: this popup closes, the next one opens.
    void returnOnNextStepsOn() {
        TMainForm f;
        f.show();
        TPopupForm* popup = openModePopup(f);
        QVERIFY(popup);
        auto* next = dynamic_cast<TButton*>(popup->FindComponent("NextButton"));
        QVERIFY(next);
        next->setFocus(Qt::TabFocusReason);
        QTest::keyClick(next, Qt::Key_Return);
        QVERIFY(!popup->Visible());
        int open = 0;
        for (TBoardHighlight* h : f.highlights)
            if (h->Popup() && h->Popup()->Visible())
                ++open;
        QCOMPARE(open, 1);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
