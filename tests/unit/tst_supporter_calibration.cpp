// The calibration cycle of the support component, driven by a test owner window that keeps
// two channel entries (a list, a button and a control to hide) and attaches the handlers.
#include "SupporterFixture.h"

#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Memo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <array>

namespace {

// With MB_DEFBUTTON2 the default button of the Retry/Cancel box is Cancel, so a bare Enter ends
// the cycle instead of starting another pass. The tests compare the whole value, so adding or
// dropping a single flag fails them.
constexpr unsigned kFailureFlags =
    MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST;
// OK is the only button here: without a calibration handler there is nothing to retry.
constexpr unsigned kMissingFlags = MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST;
const QString kFailureText = QStringLiteral(
    "Total A/D failure. The card may not be installed, or it may be installed at a different base address.");

// The owner window's channel controls, kept in variables the supporter's entries refer to.
struct ChannelOwner {
    // The click handlers capture this, so the object must stay where it is and outlive every
    // click. Tests declare it after the fixture because it creates its controls in the fixture's
    // window.
    explicit ChannelOwner(SupporterFixture& f) : fixture(f) {
        for (size_t i = 0; i < lists.size(); ++i) {
            lists[i] = new TMemo(f.window.get());
            lists[i]->SetParent(f.window.get());
            buttons[i] = new TButton(f.window.get());
            buttons[i]->SetParent(f.window.get());
            // Starting from "Stop" makes a restore visible: the caption changes to "Start" only if
            // the supporter touched the button.
            buttons[i]->SetCaption(QStringLiteral("Stop"));
            buttons[i]->OnClick = [this](Component*) { ++stopClicks; };
            hidden[i] = new TLabel(f.window.get());
            hidden[i]->SetParent(f.window.get());
        }
        f.supporter->OnStartButtonClick = [this](Component*) { ++startClicks; };
    }
    // Separate from the constructor so that a test can have the controls without the supporter
    // knowing them. The entries refer to the array elements themselves, not to the controls they
    // point at now, so the arrays must outlive the entries' use.
    void attachEntries() {
        for (size_t i = 0; i < lists.size(); ++i)
            fixture.supporter->ChannelControls().push_back(
                TChannelControls::Refer(lists[i], buttons[i], hidden[i]));
    }

    SupporterFixture& fixture;
    std::array<TMemo*, 2> lists{};
    std::array<TButton*, 2> buttons{};
    std::array<TLabel*, 2> hidden{};
    // A click raises one of these two counters, which tells whether a button still has its first
    // handler or has been given OnStartButtonClick.
    int startClicks = 0;
    int stopClicks = 0;
};

} // namespace

// QtTest runs the private slots as tests and calls a slot ending in _data first to fill the rows
// of its namesake. Each test builds its own SupporterFixture, so no supporter is shared between
// tests or rows.
class TestSupporterCalibration : public QObject {
    Q_OBJECT

  private slots:
    void pass_data();
    void pass();
    void missingCalibrationHandler();
    void boxesAreOwnedModalAndInFront_data();
    void boxesAreOwnedModalAndInFront();
    void retryBringsTheNextPassAfterAPeriod();
    void errorInPassIsReportedAndTheNextPassRuns();
    void channelLineGoesToTheVariablesControls_data();
    void channelLineGoesToTheVariablesControls();
    void restoreWithUnassignedStartHandler();
    void destructorStopsTheCycle();
};

void TestSupporterCalibration::pass_data() {
    QTest::addColumn<int>("channels");
    QTest::addColumn<QList<int>>("good"); // channels whose handler clears ItsAllBad
    QTest::addColumn<bool>("changeButtons");
    QTest::addColumn<bool>("withEntries");
    // Returned only if a box opens; in the rows with a good channel the value is never used.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("box");
    QTest::addColumn<bool>("running");  // Calibrating after the pass
    QTest::addColumn<bool>("restored"); // the buttons read "Start" and call OnStartButtonClick

    QTest::newRow("good channel 0 only")
        << 4 << QList<int>{0} << true << true << IDCANCEL << false << true << false;
    QTest::newRow("good last channel")
        << 4 << QList<int>{3} << true << true << IDCANCEL << false << true << false;
    QTest::newRow("all bad, Retry") << 4 << QList<int>{} << true << true << IDRETRY << true << true << false;
    QTest::newRow("all bad, Cancel") << 4 << QList<int>{} << true << true << IDCANCEL << true << false
                                     << true;
    // IDOK is not a button of this box. The row pins down that only IDRETRY keeps the cycle going
    // and another answer counts as Cancel.
    QTest::newRow("all bad, other answer")
        << 4 << QList<int>{} << true << true << IDOK << true << false << true;
    // The cycle still stops, but the buttons keep the caption "Stop" and their old handler.
    QTest::newRow("all bad, Cancel, buttons kept")
        << 4 << QList<int>{} << false << true << IDCANCEL << true << false << false;
    // With no channel to ask, nothing clears the flag, so an empty pass is reported as a total
    // failure.
    QTest::newRow("no channels") << 0 << QList<int>{} << true << true << IDCANCEL << true << false << true;
    QTest::newRow("no entries") << 4 << QList<int>{} << true << false << IDCANCEL << true << false << false;
    // 255 is the largest count a std::uint8_t holds, which makes 254 the last channel; a loop over
    // the channels must end there without wrapping round to 0.
    QTest::newRow("255 channels, one good")
        << 255 << QList<int>{254} << true << true << IDCANCEL << false << true << false;
}

// Runs a single pass for each row, then checks the handler calls, the lines written, the box, the
// state of the cycle and finally what the buttons do.
void TestSupporterCalibration::pass() {
    QFETCH(int, channels);
    QFETCH(QList<int>, good);
    QFETCH(bool, changeButtons);
    QFETCH(bool, withEntries);
    QFETCH(int, answer);
    QFETCH(bool, box);
    QFETCH(bool, running);
    QFETCH(bool, restored);

    SupporterFixture f;
    ChannelOwner owner(f);
    if (withEntries)
        owner.attachEntries();
    TSetupSupporter& s = *f.supporter;
    s.SetChannels(static_cast<std::uint8_t>(channels));
    s.SetChangeButtons(changeButtons);
    int begins = 0;
    // A failing QCOMPARE returns from this lambda only, before the count is raised, and the test
    // is still marked as failed.
    s.SetOnBeginCalib([&](Component* sender) {
        QCOMPARE(sender, &s);
        ++begins;
    });
    QList<int> asked;
    QList<bool> badOnEntry;
    s.OnGetCalibString = [&](Component* sender, std::uint8_t channel, bool& itsAllBad) {
        // QCOMPARE contains a plain return, which does not compile in a lambda that returns a
        // QString, so a wrong sender is signalled by an exception.
        if (sender != &s)
            throw std::logic_error("wrong sender");
        asked.append(channel);
        // Recorded before the handler changes the flag, so the list shows what the supporter
        // passed in for each channel.
        badOnEntry.append(itsAllBad);
        if (good.contains(channel))
            itsAllBad = false;
        return QStringLiteral("value %1").arg(channel * 10);
    };
    // Both start as true, the failing value, so the checks below cannot succeed unless the answer
    // function really ran and sampled the state.
    bool runningWhileBoxOpen = true;
    bool timerWhileBoxOpen = true;
    // Called in place of showing the box, so what it reads is the supporter's state while the user
    // would be deciding.
    f.answer = [&] {
        runningWhileBoxOpen = s.Calibrating();
        timerWhileBoxOpen = s.Timer().isActive();
        return answer;
    };

    s.SetCalibrating(true);
    f.tick();
    QVERIFY(f.reports.isEmpty());

    QCOMPARE(begins, 1);
    QCOMPARE(asked.size(), channels);
    QList<QString> expectedLines;
    for (int c = 0; c < channels; ++c) {
        QCOMPARE(asked[c], c);
        // One ItsAllBad for the whole pass: once a channel cleared it, the later ones see it cleared.
        const bool clearedBefore = std::any_of(good.begin(), good.end(), [c](int g) { return g < c; });
        // With channel 0 good out of 4, the flags on entry are true, false, false, false. With
        // channel 3 good they are all true, because the channel that clears the flag still sees it
        // set.
        QCOMPARE(badOnEntry[c], !clearedBefore);
        expectedLines.append(QStringLiteral("Channel %1\tvalue %2").arg(c).arg(c * 10));
    }
    for (size_t i = 0; i < owner.lists.size(); ++i) {
        // Both entries receive every line, so the two lists must be equal. Without entries the
        // controls stay as they were created, with empty lists and visible labels.
        QCOMPARE(owner.lists[i]->Lines(), withEntries ? QStringList(expectedLines) : QStringList());
        QCOMPARE(owner.hidden[i]->Visible(), !withEntries);
    }

    if (box) {
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, kFailureText);
        QCOMPARE(f.boxes[0].caption, QStringLiteral("Total A/D failure"));
        QCOMPARE(f.boxes[0].flags, kFailureFlags);
        // No pass can run while the box is open.
        QVERIFY(!runningWhileBoxOpen);
        QVERIFY(!timerWhileBoxOpen);
    } else {
        QVERIFY(f.boxes.isEmpty());
    }
    // The flag and the timer are checked separately because they must agree: a cleared flag with a
    // live timer would still bring another pass.
    QCOMPARE(s.Calibrating(), running);
    QCOMPARE(s.Timer().isActive(), running);

    for (size_t i = 0; i < owner.buttons.size(); ++i) {
        QCOMPARE(owner.buttons[i]->Caption(), restored ? QStringLiteral("Start") : QStringLiteral("Stop"));
        // The caption alone does not prove which handler is attached, so each button is clicked
        // and the counters decide: two buttons give 2 and 0, or 0 and 2.
        owner.buttons[i]->click();
    }
    QCOMPARE(owner.startClicks, restored ? 2 : 0);
    QCOMPARE(owner.stopClicks, restored ? 0 : 2);
}

// OnGetCalibString is left unassigned. The begin event still comes once, then the pass stops the
// cycle, shows its box and turns the buttons back to "Start".
void TestSupporterCalibration::missingCalibrationHandler() {
    SupporterFixture f;
    ChannelOwner owner(f);
    owner.attachEntries();
    TSetupSupporter& s = *f.supporter;
    int begins = 0;
    s.SetOnBeginCalib([&](Component*) { ++begins; });
    bool runningWhileBoxOpen = true;
    f.answer = [&] {
        // One flag covers both conditions: either a set Calibrating or an active timer makes it
        // true and fails the test.
        runningWhileBoxOpen = s.Calibrating() || s.Timer().isActive();
        return IDOK;
    };
    s.SetCalibrating(true);
    f.tick();
    QCOMPARE(begins, 1);
    QCOMPARE(f.boxes.size(), 1);
    QCOMPARE(f.boxes[0].text,
             QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."));
    QCOMPARE(f.boxes[0].caption, QStringLiteral("OnGetCalibString Not Assigned"));
    QCOMPARE(f.boxes[0].flags, kMissingFlags);
    QVERIFY(!runningWhileBoxOpen);
    QVERIFY(!s.Calibrating() && !s.Timer().isActive());
    QCOMPARE(owner.buttons[0]->Caption(), QStringLiteral("Start"));
    QCOMPARE(owner.buttons[1]->Caption(), QStringLiteral("Start"));
    // The pass ended before hiding anything or writing a line.
    QVERIFY(owner.hidden[0]->Visible() && owner.hidden[1]->Visible());
    QVERIFY(owner.lists[0]->Lines().isEmpty());
}

// No channel entries are attached: asking the channels and showing the box do not depend on them.
void TestSupporterCalibration::retryBringsTheNextPassAfterAPeriod() {
    SupporterFixture f;
    TSetupSupporter& s = *f.supporter;
    s.SetChannels(2);
    int begins = 0;
    s.SetOnBeginCalib([&](Component*) { ++begins; });
    s.OnGetCalibString = [&](Component*, std::uint8_t, bool& itsAllBad) {
        // The begin event precedes the channel calls of its pass, so begins already holds the
        // number of the current pass here.
        if (begins >= 3)
            itsAllBad = false; // the card answers from the third pass on
        return QStringLiteral("x");
    };
    f.answer = [] { return IDRETRY; };
    s.SetCalibrating(true);
    f.tick();
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY(s.Calibrating());
    // remainingTime is -1 for an inactive timer, so this also fails if Retry did not start the
    // timer again.
    QVERIFY(s.Timer().remainingTime() >= 90); // a full period after the box closed
    for (int period = 0; period < 3; ++period)
        QVERIFY(f.fireTimer());
    // One pass from tick and three from fireTimer make four.
    QCOMPARE(begins, 4);
    QCOMPARE(f.boxes.size(), 2); // passes 1 and 2 failed; from pass 3 on no box
    QVERIFY(s.Calibrating());
    s.SetCalibrating(false);
}

void TestSupporterCalibration::errorInPassIsReportedAndTheNextPassRuns() {
    SupporterFixture f;
    ChannelOwner owner(f);
    TSetupSupporter& s = *f.supporter;
    s.SetChannels(1);
    // A list control without an item list cannot take a line: writing it fails.
    TLabel* notAList = owner.hidden[0];
    s.ChannelControls().push_back(TChannelControls::Refer(notAList, owner.buttons[0], owner.hidden[1]));
    int calls = 0;
    s.OnGetCalibString = [&](Component*, std::uint8_t, bool& itsAllBad) {
        ++calls;
        // Clearing the flag keeps the total failure box out of this test, leaving the failed write
        // as the only error.
        itsAllBad = false;
        return QStringLiteral("OK");
    };
    s.SetCalibrating(true);
    QVERIFY(f.fireTimer());
    QVERIFY(f.fireTimer());
    // The second call is the proof that the first error did not end the cycle.
    QCOMPARE(calls, 2);
    QVERIFY(s.Calibrating() && s.Timer().isActive());
    s.SetCalibrating(false);
    QVERIFY(f.reports.size() >= 2);
    QVERIFY(f.reports[0].contains(QStringLiteral("has no item list")));
    QVERIFY(f.boxes.isEmpty());
}

void TestSupporterCalibration::channelLineGoesToTheVariablesControls_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("after");
    // Channel 3 belongs to index 3, so only "d" is replaced and the length stays 5.
    QTest::newRow("replaces its item only")
        << QStringList{"a", "b", "c", "d", "e"} << 3 << QStringList{"a", "b", "c", "Channel 3\tOK", "e"};
    // Index 2 needs three items, so two empty ones are put in before the line.
    QTest::newRow("short list grows to the index")
        << QStringList() << 2 << QStringList{"", "", "Channel 2\tOK"};
    QTest::newRow("first item") << QStringList{"old"} << 0 << QStringList{"Channel 0\tOK"};
}

// Calls WriteChannelLine directly, without a running cycle, on two kinds of list control: a memo
// with Lines and a combo box with Items.
void TestSupporterCalibration::channelLineGoesToTheVariablesControls() {
    QFETCH(QStringList, before);
    QFETCH(int, channel);
    QFETCH(QStringList, after);
    SupporterFixture f;
    TMemo* memo = new TMemo(f.window.get());
    memo->SetLines(before);
    TComboBox* combo = new TComboBox(f.window.get());
    combo->SetItems(before);
    // Refer is given variables, so even an absent button or hidden control needs a typed variable
    // holding null.
    TButton* noButton = nullptr;
    Control* noHidden = nullptr;
    TSetupSupporter& s = *f.supporter;
    s.ChannelControls().push_back(TChannelControls::Refer(memo, noButton, noHidden));
    s.ChannelControls().push_back(TChannelControls::Refer(combo, noButton, noHidden));

    s.WriteChannelLine(channel, QStringLiteral("OK"));
    QCOMPARE(memo->Lines(), after);
    QCOMPARE(combo->Items(), after);

    // The entry reads the owner's variable at each use: a control put there later gets the lines,
    // and an empty variable is passed over.
    TMemo* first = memo;
    memo = new TMemo(f.window.get());
    s.WriteChannelLine(0, QStringLiteral("new"));
    QCOMPARE(memo->Lines(), QStringList{QStringLiteral("Channel 0\tnew")});
    // The replaced memo keeps its earlier content, so the line went to the new control alone.
    QCOMPARE(first->Lines(), after);
    memo = nullptr;
    s.WriteChannelLine(1, QStringLiteral("none"));
    s.RestoreButtons(); // no buttons in these entries: nothing to restore, and the cycle stays stopped
    QVERIFY(!s.Calibrating());
}

void TestSupporterCalibration::restoreWithUnassignedStartHandler() {
    SupporterFixture f;
    ChannelOwner owner(f);
    owner.attachEntries();
    // Must come after the owner is built, since its constructor assigns this handler.
    f.supporter->OnStartButtonClick = nullptr;
    f.supporter->SetCalibrating(true);
    // No pass has run, so it is RestoreButtons itself that stops the cycle.
    f.supporter->RestoreButtons();
    QVERIFY(!f.supporter->Calibrating() && !f.supporter->Timer().isActive());
    QCOMPARE(owner.buttons[0]->Caption(), QStringLiteral("Start"));
    owner.buttons[0]->click(); // its handler is unassigned now: the old one is not called
    QCOMPARE(owner.stopClicks, 0);
}

void TestSupporterCalibration::destructorStopsTheCycle() {
    SupporterFixture f;
    int passes = 0;
    f.supporter->SetOnBeginCalib([&](Component*) { ++passes; });
    f.supporter->SetCalibrating(true);
    // Deleted with the cycle running and before any pass, so a later begin event could only come
    // from a timer that outlived the supporter.
    delete f.supporter;
    f.supporter = nullptr;
    // qWait keeps the event loop running, so a timer left behind would get the chance to fire.
    QTest::qWait(250);
    QCOMPARE(passes, 0);
}

void TestSupporterCalibration::boxesAreOwnedModalAndInFront_data() {
    QTest::addColumn<bool>("handlerAssigned");
    QTest::addColumn<QString>("caption");
    QTest::newRow("all channels bad") << true << "Total A/D failure";
    QTest::newRow("no calibration handler") << false << "OnGetCalibString Not Assigned";
}

// The calibration's message boxes as the platform shows them: owned by the main window,
// application-modal, stay-on-top and the active window while open.
void TestSupporterCalibration::boxesAreOwnedModalAndInFront() {
    QFETCH(bool, handlerAssigned);
    QFETCH(QString, caption);
    SupporterFixture f;
    // Without a handler the box is really shown, and f.answer plays no part in this test.
    Application::instance().setMessageBoxHandler(nullptr); // the real box
    QCOMPARE(Application::instance().MainForm(), f.window.get());
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    if (handlerAssigned)
        f.supporter->OnGetCalibString = [](Component*, std::uint8_t, bool&) { return QStringLiteral("bad"); };

    // The starting values differ from the expected ones, so a box that was never inspected fails
    // the checks.
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    bool onTop = false;
    bool active = false;
    QString seen;
    // The real box blocks inside f.tick() in its own event loop. This timer keeps firing there,
    // which lets it inspect the box and close it.
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A visible box that is not yet active is given one more 20 ms round. After that it is
        // accepted as it is, so a box that never becomes active fails the check on active instead
        // of blocking the test for good.
        if (!box || !box->isVisible() || (!box->isActiveWindow() && !watcher.property("waited").toBool())) {
            if (box)
                watcher.setProperty("waited", true); // one more round for the activation to arrive
            return;
        }
        watcher.stop();
        // The properties are read before reject(), while the box is still open.
        parent = box->parentWidget();
        modality = box->windowModality();
        onTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
        active = box->isActiveWindow();
        seen = box->windowTitle();
        box->reject();
    });
    // Has to run before the tick, which does not return until the box is closed.
    watcher.start();
    f.supporter->SetCalibrating(true);
    f.tick();
    QCOMPARE(seen, caption);
    QCOMPARE(parent, static_cast<QWidget*>(f.window.get()));
    QCOMPARE(modality, Qt::ApplicationModal);
    QVERIFY(onTop);
    QVERIFY(active);
    // Rejecting the box is not a Retry, so the cycle has ended in both rows.
    QVERIFY(!f.supporter->Calibrating());
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSupporterCalibration)
#include "tst_supporter_calibration.moc"
