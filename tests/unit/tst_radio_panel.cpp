// The radio panel: its defaults and popup fields, its painting and the radio step that
// keeps at most one of its two-pin jumpers closed.
#include "PanelBench.h"
#include "components/jumpers/RadioPanel.h"
#include "components/jumpers/ThreeJumper.h"
#include "components/jumpers/TwoJumper.h"

#include <QtTest>
#include <memory>

namespace {

// Derived classes carry other class names: the panel and the jumpers treat them as strangers.
class TDerivedRadioPanel : public TRadioPanel {
  public:
    using TRadioPanel::TRadioPanel;
};

class TDerivedTwoJumper : public TTwoJumper {
  public:
    using TTwoJumper::TTwoJumper;
};

// A radio panel with jumpers in child order and a log of the events they raise.
class RadioBench : public PanelBench<TRadioPanel> {
  public:
    explicit RadioBench(std::unique_ptr<TRadioPanel> p = std::make_unique<TRadioPanel>(nullptr))
        : PanelBench(std::move(p)) {
        panel->RadioEnabled = true;
        panel->OnRadioChange = [this](Component* sender) {
            log << "radio " + sender->Name() + " " + states();
        };
    }
    // The next jumper, 50 pixels right of the one before, logging its clicks.
    template <class J> J* add(const QString& name) {
        J* j = PanelBench::add<J>({10 + 50 * panel->ControlCount(), 10}, name);
        j->OnClick = [this](Component* sender) { log << "click " + sender->Name() + " " + states(); };
        return j;
    }
    // The closed state of every two-pin jumper, in child order: "1" closed, "0" open.
    QString states() const {
        QString s;
        for (int i = 0; i < panel->ControlCount(); ++i)
            if (auto* two = dynamic_cast<TTwoJumper*>(panel->Controls(i)))
                s += two->Closed() ? '1' : '0';
        return s;
    }
    QStringList log;
};

} // namespace

class TestRadioPanel : public QObject {
    Q_OBJECT
  private slots:
    void defaults();
    void linesAreCopied();
    void finalAnchors();
    void paintsPlainArea();
    void radioStep_data();
    void radioStep();
    void radioStepByMouse();
    void closedSetterStartsNoRadioStep();
    void threePinJumperIsLeftAlone();
    void derivedTwoPinJumperIsSkipped();
    void derivedPanelIsNoRadioPanel();
};

void TestRadioPanel::defaults() {
    TRadioPanel panel(nullptr);
    QCOMPARE(panel.ClassName(), QStringLiteral("TRadioPanel"));
    QCOMPARE(panel.Anchors(), TAnchors(akLeft | akTop));
    QCOMPARE(panel.FinalAnchors(), TAnchors(akLeft | akTop));
    QCOMPARE(panel.InPopup(), false);
    QCOMPARE(panel.RadioEnabled, false);
    QVERIFY(!panel.OnRadioChange);
    QVERIFY(!panel.OnActivate);
    QVERIFY(!panel.OnDeactivate);
    QCOMPARE(panel.BevelOuter(), TBevelCut::bvNone);
    QCOMPARE(panel.Width(), 194);
    QCOMPARE(panel.Height(), 100);
    QVERIFY(panel.Lines().isEmpty());
    QCOMPARE(panel.MemoHeight, 58);
    QCOMPARE(panel.Visible(), false);
    QCOMPARE(panel.Color(), clBtnFace);
}

void TestRadioPanel::linesAreCopied() {
    TRadioPanel panel(nullptr);
    QStringList source{"Jumper J3", "closed: board answers at 0x300"};
    panel.SetLines(source);
    source[0] = "changed";
    source << "more";
    QCOMPARE(panel.Lines(), (QStringList{"Jumper J3", "closed: board answers at 0x300"}));
}

void TestRadioPanel::finalAnchors() {
    TRadioPanel panel(nullptr);
    panel.SetFinalAnchors(akLeft | akRight | akBottom);
    QCOMPARE(panel.FinalAnchors(), TAnchors(akLeft | akRight | akBottom));
    QCOMPARE(panel.Anchors(), TAnchors(akLeft | akTop)); // not in a popup yet

    panel.SetInPopup();
    QVERIFY(panel.InPopup());
    QCOMPARE(panel.Anchors(), TAnchors(akLeft | akTop)); // entering the popup applies nothing by itself
    panel.SetFinalAnchors(akRight | akTop);
    QCOMPARE(panel.FinalAnchors(), TAnchors(akRight | akTop));
    QCOMPARE(panel.Anchors(), TAnchors(akRight | akTop));
}

void TestRadioPanel::paintsPlainArea() {
    TRadioPanel panel(nullptr);
    const TColor teal = rgbColor(0, 128, 128);
    panel.SetColor(teal);
    panel.grab();
    // No bevel: the border pixels are the panel's colour like the middle.
    for (QPoint p : {QPoint(0, 0), QPoint(193, 99), QPoint(0, 99), QPoint(193, 0), QPoint(97, 50)})
        QCOMPARE(QColor::fromRgb(panel.surface().pixel(p)), toQColor(teal));
}

void TestRadioPanel::radioStep_data() {
    QTest::addColumn<bool>("radioEnabled");
    QTest::addColumn<QString>("initial"); // closed states of A, B, C
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QStringList>("expectedLog");
    QTest::newRow("none closed: no radio event") << true << "000" << 0 << QStringList{"click A 100"};
    QTest::newRow("another closed: opened, event first")
        << true << "010" << 0 << QStringList{"radio A 100", "click A 100"};
    QTest::newRow("two others closed") << true << "101" << 1 << QStringList{"radio B 010", "click B 010"};
    // The click opened it, the radio step closes it again: a change, so the event fires.
    QTest::newRow("clicked one was closed")
        << true << "100" << 0 << QStringList{"radio A 100", "click A 100"};
    QTest::newRow("last child") << true << "100" << 2 << QStringList{"radio C 001", "click C 001"};
    QTest::newRow("radio off: plain toggle") << false << "010" << 0 << QStringList{"click A 110"};
    QTest::newRow("radio off: opens") << false << "110" << 0 << QStringList{"click A 010"};
}

void TestRadioPanel::radioStep() {
    QFETCH(bool, radioEnabled);
    QFETCH(QString, initial);
    QFETCH(int, clicked);
    QFETCH(QStringList, expectedLog);
    RadioBench bench;
    bench.panel->RadioEnabled = radioEnabled;
    QList<TTwoJumper*> jumpers;
    for (const char* name : {"A", "B", "C"})
        jumpers << bench.add<TTwoJumper>(name);
    for (int i = 0; i < 3; ++i)
        jumpers[i]->SetClosed(initial[i] == '1');
    QVERIFY(bench.log.isEmpty());

    jumpers[clicked]->Click();
    QCOMPARE(bench.log, expectedLog);
}

void TestRadioPanel::radioStepByMouse() {
    RadioBench bench;
    auto* a = bench.add<TTwoJumper>("A");
    auto* b = bench.add<TTwoJumper>("B");
    b->SetClosed(true);
    bench.panel->Show();
    QVERIFY(QTest::qWaitForWindowExposed(bench.panel.get()));
    QTest::mouseClick(bench.panel.get(), Qt::LeftButton, {}, a->BoundsRect().center());
    QCOMPARE(bench.log, (QStringList{"radio A 10", "click A 10"}));
    bench.panel->grab();
    // Closed shows the cap colour inside the outline, open the background at the cut corner.
    QCOMPARE(QColor::fromRgb(bench.panel->surface().pixel(a->Left() + 1, a->Top() + 1)), toQColor(clMaroon));
    QCOMPARE(QColor::fromRgb(bench.panel->surface().pixel(b->Left() + 1, b->Top() + 1)), toQColor(clBtnFace));
}

void TestRadioPanel::closedSetterStartsNoRadioStep() {
    RadioBench bench;
    auto* a = bench.add<TTwoJumper>("A");
    auto* b = bench.add<TTwoJumper>("B");
    a->SetClosed(true);
    b->SetClosed(true);
    QCOMPARE(bench.states(), QStringLiteral("11"));
    QVERIFY(bench.log.isEmpty());
}

void TestRadioPanel::threePinJumperIsLeftAlone() {
    RadioBench bench;
    auto* a = bench.add<TTwoJumper>("A");
    auto* three = bench.add<TThreeJumper>("T");
    three->SetJumperState(TJumperState::jsRight);
    a->SetClosed(true);

    three->Click(); // moves its own cap, starts no radio step
    QCOMPARE(bench.log, (QStringList{"click T 1"}));
    QCOMPARE(three->JumperState(), TJumperState::jsOpen);

    bench.log.clear();
    three->SetJumperState(TJumperState::jsLeft);
    auto* b = bench.add<TTwoJumper>("B");
    b->Click();
    QCOMPARE(bench.log, (QStringList{"radio B 01", "click B 01"}));
    QCOMPARE(three->JumperState(), TJumperState::jsLeft);
}

void TestRadioPanel::derivedTwoPinJumperIsSkipped() {
    RadioBench bench;
    auto* a = bench.add<TTwoJumper>("A");
    auto* derived = bench.add<TDerivedTwoJumper>("D");
    auto* b = bench.add<TTwoJumper>("B");
    derived->SetClosed(true);

    // Only the derived jumper is closed: the step changes nothing it counts.
    a->Click();
    QCOMPARE(bench.log, (QStringList{"click A 110"}));

    bench.log.clear();
    b->Click();
    QCOMPARE(bench.log, (QStringList{"radio B 011", "click B 011"}));
    QVERIFY(derived->Closed());

    // Selecting the derived jumper, as its own click does, opens every real two-pin
    // jumper and leaves the derived one as it is.
    bench.log.clear();
    bench.panel->SelectJumper(derived);
    QCOMPARE(bench.log, (QStringList{"radio D 010"}));
    QCOMPARE(bench.states(), QStringLiteral("010"));
}

void TestRadioPanel::derivedPanelIsNoRadioPanel() {
    RadioBench bench(std::make_unique<TDerivedRadioPanel>(nullptr));
    QCOMPARE(bench.panel->ClassName(), QStringLiteral("TDerivedRadioPanel"));
    const TColor teal = rgbColor(0, 128, 128);
    bench.panel->SetColor(teal);
    auto* a = bench.add<TTwoJumper>("A");
    auto* b = bench.add<TTwoJumper>("B");
    b->SetClosed(true);

    a->Click();
    QCOMPARE(bench.log, (QStringList{"click A 11"}));

    // Behind the jumper lies the button face, not the derived panel's colour.
    b->SetClosed(false);
    bench.panel->grab();
    QCOMPARE(QColor::fromRgb(bench.panel->surface().pixel(b->Left(), b->Top())), toQColor(clBtnFace));
    QCOMPARE(QColor::fromRgb(bench.panel->surface().pixel(b->Left() + b->Width() + 2, b->Top())),
             toQColor(teal));
}

QTEST_MAIN(TestRadioPanel)
#include "tst_radio_panel.moc"
