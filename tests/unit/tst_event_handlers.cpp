// Event handlers as the toolkit calls them: whatever a handler throws reaches the standard
// exception report once and never unwinds into the toolkit; a handler bound to a component
// is no longer called once that component is destroyed.
#include "components/support/SetupSupporter.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/CustomPanel.h"
#include "platform/controls/MenuItem.h"
#include "platform/core/Application.h"
#include "platform/core/Form.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QtTest>
#include <memory>
#include <stdexcept>

namespace {

// Each row of the main test pairs one event source with one kind of thrown value.
// fireThrowingHandler builds the component on a fresh form and raises its event, and throwValue
// does the throwing inside the handler. The reporter installed by init gathers the resulting
// messages in reports_, which the test then compares with the expected text. The remaining tests
// use the same set-up to check who owns the report box and how long a bound handler lives.
enum class Source { Button, ComboBox, MenuItem, Idle, SupporterTimer, MouseTracking };
enum class Thrown { StdException, NonStandard };

// The int is not derived from std::exception, so only a catch-all handler can stop it. Being
// noreturn also lets a lambda with a return type end in this call without a return statement.
[[noreturn]] void throwValue(Thrown thrown) {
    if (thrown == Thrown::StdException)
        throw std::runtime_error("handler failed");
    throw 42;
}

// A panel whose mouse-enter handling throws, as a component's handler might.
class ThrowingPanel : public TCustomPanel {
  public:
    using TCustomPanel::TCustomPanel;
    Thrown thrown = Thrown::StdException;

  protected:
    void CMMouseEnter(TMessage&) override { throwValue(thrown); }
};

// Builds the event source with a handler that throws, then fires it the way the toolkit does.
void fireThrowingHandler(Source source, Thrown thrown, TForm& form) {
    // Captures the kind by value, so the handler does not depend on this function's parameter. The
    // idle, timer and mouse cases have other signatures and throw through code of their own.
    const TNotifyEvent handler = [thrown](Component*) { throwValue(thrown); };
    switch (source) {
    case Source::Button: {
        auto* button = Create<TButton>(&form, &form, QStringLiteral("Button1"));
        button->OnClick = handler;
        button->click();
        break;
    }
    case Source::ComboBox: {
        auto* combo = Create<TComboBox>(&form, &form, QStringLiteral("Combo1"));
        combo->SetItems({QStringLiteral("alpha"), QStringLiteral("beta")});
        combo->OnChange = handler;
        QTest::keyClick(combo, Qt::Key_B); // typed text: the change is raised once the key is handled
        break;
    }
    case Source::MenuItem: {
        auto* item = Create<TMenuItem>(&form, QStringLiteral("Item1"));
        item->OnClick = handler;
        // Triggers the toolkit's action rather than calling Click(), so the exception starts below
        // a real signal emission.
        item->action()->trigger();
        break;
    }
    case Source::Idle: {
        Application& app = Application::instance();
        app.installIdleHook();
        app.OnIdle = [thrown](Application*, bool&) { throwValue(thrown); };
        // The dispatcher emits this signal just before it waits for events; emitting it by hand
        // gives an idle moment without running an event loop.
        emit QAbstractEventDispatcher::instance()->aboutToBlock();
        // The application object is shared by all rows, so a handler left here could throw again
        // at a later idle moment and add a report to another row.
        app.OnIdle = nullptr;
        break;
    }
    case Source::SupporterTimer: {
        auto* supporter = Create<TSetupSupporter>(&form, QStringLiteral("SetSup"));
        supporter->SetChannels(1);
        // The return type has to be spelled out: with no return statement it would be deduced as
        // void.
        supporter->OnGetCalibString = [thrown](Component*, std::uint8_t, bool&) -> QString {
            throwValue(thrown);
        };
        // The timer message is handed over directly, so the row does not wait for a real timer to
        // expire.
        TMessage tick{WM_TIMER, 1, 0, 0};
        supporter->TimerWndProc(tick);
        break;
    }
    case Source::MouseTracking: {
        Application& app = Application::instance();
        app.installIdleHook(); // also starts following the mouse
        auto* panel = Create<ThrowingPanel>(&form, &form, QStringLiteral("Panel1"), QRect(10, 10, 50, 50));
        panel->thrown = thrown;
        form.Show();
        // The window must be on screen before the panel's position is mapped to global
        // coordinates. A failure here returns from this helper only, not from the calling test.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPoint inside = panel->mapToGlobal(QPoint(20, 20));
        // Makes the application see the pointer over the panel, wherever the real mouse is. The
        // point (20, 20) lies inside the 50 x 50 panel.
        app.setCursorPosOverride(inside);
        QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(inside));
        QCoreApplication::sendEvent(panel, &enter);
        app.setCursorPosOverride(std::nullopt);
        break;
    }
    }
}

} // namespace

class TestEventHandlers : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        reports_.clear();
        Application::instance().setExceptionReporter([this](const QString& message) { reports_ << message; });
        // Answers every message box with OK at once, so none can wait for a user.
        Application::instance().setMessageBoxHandler(
            [](const QString&, const QString&, unsigned) { return IDOK; });
    }
    // The reporter captures this test object, so it is detached again after each row.
    void cleanup() {
        Application::instance().setExceptionReporter(nullptr);
        Application::instance().setMessageBoxHandler(nullptr);
    }

    void thrownValueReachesTheReportOnce_data() {
        QTest::addColumn<Source>("source");
        QTest::addColumn<Thrown>("thrown");
        QTest::addColumn<QString>("report");
        const QString standard = QStringLiteral("handler failed");
        const QString unknown = QStringLiteral("An unexpected error occurred.");
        const std::pair<const char*, Source> sources[] = {{"button", Source::Button},
                                                          {"combo box", Source::ComboBox},
                                                          {"menu item", Source::MenuItem},
                                                          {"idle hook", Source::Idle},
                                                          {"supporter timer", Source::SupporterTimer},
                                                          {"mouse tracking", Source::MouseTracking}};
        // Six sources with two kinds each give twelve rows. For example, "button, throw 42"
        // expects the general message, because an int carries no text to report.
        for (const auto& [name, source] : sources) {
            QTest::addRow("%s, std::exception", name) << source << Thrown::StdException << standard;
            QTest::addRow("%s, throw 42", name) << source << Thrown::NonStandard << unknown;
        }
    }
    void thrownValueReachesTheReportOnce() {
        QFETCH(Source, source);
        QFETCH(Thrown, thrown);
        QFETCH(QString, report);
        TForm form(nullptr);
        form.SetBounds(QRect(100, 100, 300, 200));
        bool unwound = false;
        try {
            fireThrowingHandler(source, thrown, form);
        } catch (...) {
            unwound = true;
        }
        QVERIFY2(!unwound, "an exception left the handler's guard");
        // Comparing the whole list checks the count as well as the text: a lost report leaves it
        // empty, a doubled one gives two entries.
        QCOMPARE(reports_, QStringList{report});
    }

    // The report box belongs to the window the user works in: the active form, else the main form.
    void reportBoxIsOwnedByTheActiveForm() {
        auto main = std::make_unique<TForm>(nullptr);
        QCOMPARE(Application::instance().reportOwner(), main.get());
        TForm other(nullptr);
        other.Show();
        other.activateWindow();
        // Window activation is asynchronous, so the state is polled before the owner is compared.
        QTRY_VERIFY(other.isActiveWindow());
        QCOMPARE(Application::instance().reportOwner(), &other);
    }

    void handlerOfDestroyedReceiverIsNotCalled_data() {
        QTest::addColumn<bool>("memberFunction");
        QTest::addRow("member function") << true;
        QTest::addRow("lambda") << false;
    }
    void handlerOfDestroyedReceiverIsNotCalled() {
        QFETCH(bool, memberFunction);
        struct Receiver : Component {
            Receiver(int& calls) : Component(nullptr), calls_(calls) {}
            void Handle(Component*) { ++calls_; }
            int& calls_;
        };
        int calls = 0;
        TMenuItem item(nullptr);
        {
            Receiver receiver(calls);
            // Both arms are converted to TNotifyEvent so that the conditional has a single type.
            item.OnClick = memberFunction ? TNotifyEvent(Bind(&receiver, &Receiver::Handle))
                                          : TNotifyEvent(Bind(&receiver, [&calls](Component*) { ++calls; }));
            // Shows that the binding works while the receiver lives; otherwise the unchanged count
            // below would prove nothing.
            item.Click();
            QCOMPARE(calls, 1);
        }
        item.Click(); // the receiver is gone: nothing runs
        item.action()->trigger();
        QCOMPARE(calls, 1);
        QVERIFY(item.OnClick); // the event stays assigned; only its receiver is gone
    }

  private:
    QStringList reports_;
};

QTEST_MAIN(TestEventHandlers)
#include "tst_event_handlers.moc"
