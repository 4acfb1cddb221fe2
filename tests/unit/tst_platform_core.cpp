// Ownership, name lookup, exact class names and the order of a parent's children.
#include "platform/controls/CustomPanel.h"
#include "platform/controls/Label.h"
#include "platform/core/Application.h"
#include "platform/core/Form.h"
#include "platform/core/GraphicControl.h"

#include <QApplication>
#include <QtTest>
#include <stdexcept>

namespace {
class TProbe : public GraphicControl {
  public:
    using GraphicControl::GraphicControl;
    void Paint(Canvas&) override {}
    ~TProbe() override { ++destroyed; }
    static inline int destroyed = 0;
};
class TDerivedProbe : public TProbe {
  public:
    using TProbe::TProbe;
};
} // namespace

class TestPlatformCore : public QObject {
    Q_OBJECT
  private slots:
    void ownerFreesWhatItOwnsWhereverItIsShown() {
        TProbe::destroyed = 0;
        auto* owner = new TForm(nullptr);
        TForm other(nullptr);
        auto* panel = new TCustomPanel(owner);
        panel->SetParent(&other); // shown elsewhere, still owned by owner
        auto* probe = new TProbe(owner);
        probe->SetParent(panel);
        QCOMPARE(owner->ComponentCount(), 2);
        delete owner;
        QCOMPARE(TProbe::destroyed, 1);
        QCOMPARE(other.ControlCount(), 0);
    }

    void lookupIgnoresCaseAndNamesAreUnique() {
        TForm owner(nullptr);
        auto* a = new TProbe(&owner);
        a->SetName("Options1");
        QCOMPARE(owner.FindComponent("options1"), a);
        QCOMPARE(owner.FindComponent("OPTIONS1"), a);
        QVERIFY(owner.FindComponent("Options2") == nullptr);
        auto* b = new TProbe(&owner);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, b->SetName("OPTIONS1"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, b->SetName("1abc"));
        b->SetName("Options2");
        QCOMPARE(b->Name(), QString("Options2"));
    }

    void classNameIsExact() {
        TForm owner(nullptr);
        TProbe p(&owner);
        TDerivedProbe d(&owner);
        QCOMPARE(p.ClassName(), QString("TProbe"));
        QCOMPARE(d.ClassName(), QString("TDerivedProbe"));
        QCOMPARE(owner.ClassName(), QString("TForm"));
    }

    void bringToFrontMovesToTheEnd() {
        TForm form(nullptr);
        TProbe a(&form), b(&form), c(&form);
        a.SetParent(&form);
        b.SetParent(&form);
        c.SetParent(&form);
        a.BringToFront();
        QCOMPARE(form.Controls(0), &b);
        QCOMPARE(form.Controls(1), &c);
        QCOMPARE(form.Controls(2), &a);
    }

    void mouseTrackingEntersAndLeavesWindowlessChildren() {
        struct Tracker : TProbe {
            using TProbe::TProbe;
            QStringList* log = nullptr;
            void CMMouseEnter(TMessage&) override { *log << Name() + ":enter"; }
            void CMMouseLeave(TMessage&) override { *log << Name() + ":leave"; }
        };
        QStringList log;
        TForm form(nullptr);
        form.SetBounds(0, 0, 300, 200);
        Tracker a(&form), b(&form);
        a.SetName("a");
        b.SetName("b");
        a.log = b.log = &log;
        a.SetParent(&form);
        b.SetParent(&form);
        a.SetBounds(10, 10, 50, 50);
        b.SetBounds(100, 10, 50, 50);
        form.showForm();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Application& app = Application::instance();
        app.mouse().trackMouseAt(form.mapToGlobal(QPoint(20, 20)));
        app.mouse().trackMouseAt(form.mapToGlobal(QPoint(30, 30)));
        app.mouse().trackMouseAt(form.mapToGlobal(QPoint(120, 20)));
        QCOMPARE(log, QStringList({"a:enter", "a:leave", "b:enter"}));

        // A move the window received with no button held says what is under the pointer by its
        // own place in that window, not by where the cursor is reported elsewhere.
        app.installIdleHook(); // starts following the mouse
        log.clear();
        QCursor::setPos(form.mapToGlobal(QPoint(120, 20))); // over b
        const QPoint overA = form.mapToGlobal(QPoint(20, 20));
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(overA), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &move);
        QCOMPARE(log.value(log.size() - 1), QString("a:enter"));
    }

    // The tab order: windowed controls in the order Tab visits them, which SetTabOrder changes
    // (clamped to the list); a label has no place in it.
    void tabOrder() {
        TForm form(nullptr);
        auto panel = [&form] {
            auto* p = new TCustomPanel(&form);
            p->SetParent(&form);
            p->setFocusPolicy(Qt::TabFocus);
            return p;
        };
        TCustomPanel* a = panel();
        auto* label = new TLabel(&form);
        label->SetParent(&form);
        TCustomPanel* b = panel();
        TCustomPanel* c = panel();
        auto orders = [&] { return QList<int>{a->TabOrder(), b->TabOrder(), c->TabOrder()}; };
        QCOMPARE(orders(), (QList<int>{0, 1, 2}));
        QCOMPARE(label->TabOrder(), -1);
        c->SetTabOrder(0);
        QCOMPARE(orders(), (QList<int>{1, 2, 0}));
        a->SetTabOrder(99);
        QCOMPARE(orders(), (QList<int>{2, 1, 0}));
        b->SetTabOrder(-5);
        QCOMPARE(orders(), (QList<int>{2, 0, 1}));

        // Tab follows it: b, c, a.
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        b->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(b->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(c->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(a->hasFocus());
    }
    // A window system can report an earlier, smaller size of a window after its controls were
    // laid out (late configure notifications): the client area shrinks below the controls for
    // a moment and grows back. Anchored controls must then stand exactly where they stood:
    // a memo anchored on all sides whose height was clamped at 0 must not come back taller
    // and cover the buttons below it.
    void anchoredControlsComeBackAfterAShrinkBelowThem_data() {
        QTest::addColumn<int>("anchors");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("all sides (memo)")
            << int(akLeft | akTop | akRight | akBottom) << QRect(6, 201, 189, 58);
        QTest::newRow("bottom (button)") << int(akLeft | akBottom) << QRect(6, 265, 58, 25);
        QTest::newRow("left right bottom (status)")
            << int(akLeft | akRight | akBottom) << QRect(0, 290, 201, 19);
        QTest::newRow("none (centred)") << 0 << QRect(71, 265, 58, 25);
    }
    void anchoredControlsComeBackAfterAShrinkBelowThem() {
        QFETCH(int, anchors);
        QFETCH(QRect, bounds);
        TForm form(nullptr);
        auto* panel = new TCustomPanel(&form);
        panel->SetParent(&form);
        panel->SetBounds(0, 0, 201, 309);
        auto* child = new TProbe(&form);
        child->SetParent(panel);
        child->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
        child->SetAnchors(TAnchors(anchors));
        for (const QSize& size : {QSize(120, 215), QSize(1, 1), QSize(201, 309)})
            panel->SetBounds(0, 0, size.width(), size.height());
        QCOMPARE(child->BoundsRect(), bounds);

        // Enlarged after that, the control follows its anchors from the same place.
        panel->SetBounds(0, 0, 301, 359);
        const bool left = anchors & akLeft, right = anchors & akRight, top = anchors & akTop,
                   bottom = anchors & akBottom;
        QRect expected = bounds;
        if (left && right)
            expected.setWidth(bounds.width() + 100);
        else if (right)
            expected.moveLeft(bounds.left() + 100);
        if (top && bottom)
            expected.setHeight(bounds.height() + 50);
        else if (bottom)
            expected.moveTop(bounds.top() + 50);
        if (!left && !right)
            expected.moveLeft((bounds.left() + bounds.width() / 2) * 301 / 201 - bounds.width() / 2);
        if (!top && !bottom)
            expected.moveTop((bounds.top() + bounds.height() / 2) * 359 / 309 - bounds.height() / 2);
        QCOMPARE(child->BoundsRect(), expected);
    }
};

QTEST_MAIN(TestPlatformCore)
#include "tst_platform_core.moc"
