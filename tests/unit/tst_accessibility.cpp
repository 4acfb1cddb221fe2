// What assistive technology sees of the windowless controls: the container's accessible
// interface lists them as children with names, roles, states and screen rectangles, and
// their press or toggle action clicks them; the interfaces go with the controls.
#include "PanelBench.h"
#include "app/MainForm.h"
#include "components/board/BoardHighlight.h"
#include "components/board/BoardImage.h"
#include "components/board/PopupForm.h"
#include "components/jumpers/RadioPanel.h"
#include "components/jumpers/ThreeJumper.h"
#include "components/jumpers/TwoJumper.h"
#include "components/support/HelpForm.h"
#include "components/support/SetupSupporter.h"
#include "components/support/TechForm.h"
#include "platform/Application.h"
#include "platform/ComboBox.h"
#include "platform/CustomPanel.h"
#include "platform/Form.h"
#include "platform/GraphicControl.h"
#include "platform/Label.h"

#include <QAccessibleActionInterface>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(TOrientationType)
Q_DECLARE_METATYPE(TJumperState)

namespace {

// An accessible child of a container by name and role (a label beside a jumper bears its name too).
QAccessibleInterface* childNamed(QObject* container, const QString& name,
                                 QAccessible::Role role = QAccessible::CheckBox) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(container);
    if (!iface)
        return nullptr;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* c = iface->child(i);
            c && c->text(QAccessible::Name) == name && c->role() == role)
            return c;
    return nullptr;
}

QStringList childNamesWithRole(QObject* container, QAccessible::Role role) {
    QStringList names;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(container);
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* c = iface->child(i); c && c->role() == role)
            names << c->text(QAccessible::Name);
    return names;
}

void doAction(QAccessibleInterface* iface, const QString& action) {
    QVERIFY(iface->actionInterface());
    QVERIFY2(iface->actionInterface()->actionNames().contains(action),
             qPrintable(iface->actionInterface()->actionNames().join(',')));
    iface->actionInterface()->doAction(action);
}

// A bare windowless control that counts its clicks.
class Spot : public GraphicControl {
  public:
    explicit Spot(Component* owner) : GraphicControl(owner) {
        OnClick = [this](Component*) { ++clicks; };
    }
    void Paint(Canvas&) override {}
    int clicks = 0;
};

// A panel with a three-pin jumper in the middle and one label on each of its four sides.
struct JumperBench : PanelBench<> {
    TThreeJumper* jumper = nullptr;
    JumperBench() : PanelBench(std::make_unique<TCustomPanel>(nullptr), QRect(0, 0, 300, 200)) {
        jumper = add<TThreeJumper>({120, 90}, {}, QSize(43, 43));
        label("West", 20, 100);
        label("East", 200, 100);
        label("North", 125, 20);
        label("South", 125, 170);
    }
    void label(const char* caption, int x, int y) {
        add<TLabel>({x, y}, {}, QSize(0, 0))->SetCaption(QString::fromLatin1(caption));
    }
};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
  private slots:
    void windowlessChildrenFollowTheChildWidgets() {
        WinControl container(nullptr);
        container.SetBounds(0, 0, 200, 100);
        auto* button = new TComboBox(&container);
        button->SetParent(&container);
        auto* a = new Spot(&container);
        a->SetName("SpotA");
        a->SetParent(&container);
        a->SetBounds(10, 20, 30, 40);
        auto* hidden = new Spot(&container);
        hidden->SetName("Hidden");
        hidden->SetParent(&container);
        hidden->Hide();
        auto* b = new Spot(&container);
        b->SetName("SpotB");
        b->SetParent(&container);
        b->SetBounds(100, 20, 30, 40);
        container.show();

        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&container);
        QVERIFY(iface);
        QCOMPARE(iface->childCount(), 3); // the list and the two visible spots
        QCOMPARE(iface->child(0)->object(), button);
        QAccessibleInterface* first = iface->child(1);
        QCOMPARE(first->text(QAccessible::Name), QString("SpotA"));
        QCOMPARE(first->role(), QAccessible::Graphic);
        QCOMPARE(iface->child(2)->text(QAccessible::Name), QString("SpotB"));
        QVERIFY(!iface->child(3));
        // The same interface each time, and the tree is consistent both ways.
        QCOMPARE(iface->child(1), first);
        QCOMPARE(iface->indexOfChild(first), 1);
        QCOMPARE(iface->indexOfChild(iface->child(2)), 2);
        QCOMPARE(first->parent(), iface);
        // Screen coordinates, and hit testing finds the spot there.
        QCOMPARE(first->rect(), QRect(container.mapToGlobal(QPoint(10, 20)), QSize(30, 40)));
        QCOMPARE(iface->childAt(first->rect().center().x(), first->rect().center().y()), first);

        // The press action is the click; a disabled control offers none.
        doAction(first, QAccessibleActionInterface::pressAction());
        QCOMPARE(a->clicks, 1);
        a->SetEnabled(false);
        QVERIFY(first->state().disabled);
        QVERIFY(first->actionInterface()->actionNames().isEmpty());
        first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(a->clicks, 1);

        // A control hidden after its interface was made leaves the list; a freed one also
        // takes its interface out of the registry.
        b->Hide();
        QCOMPARE(iface->childCount(), 2);
        const QAccessible::Id id = QAccessible::uniqueId(first);
        QCOMPARE(QAccessible::accessibleInterface(id), first);
        delete a;
        QVERIFY(!QAccessible::accessibleInterface(id));
        QCOMPARE(iface->childCount(), 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(&container), iface);
    }

    void circlesAreButtonsNamedByTheirTitles() {
        TMainForm f;
        const QStringList expected{"Mode Settings",    "LED info",     "USB Connector", "Mode Settings",
                                   "I/O LED",          "Comm LEDs",    "I/O Pins",      "Serial Connector",
                                   "Serial Connector", "Input Filters"};
        QCOMPARE(childNamesWithRole(f.BoardImage1, QAccessible::Button), expected);
        // Described by the place and the kind of the circle, as a person would say it.
        QAccessibleInterface* usb = childNamed(f.BoardImage1, "USB Connector", QAccessible::Button);
        QCOMPARE(usb->text(QAccessible::Description), QString("USB connector, information"));
        QAccessibleInterface* mode = childNamed(f.BoardImage1, "Mode Settings", QAccessible::Button);
        QCOMPARE(mode->text(QAccessible::Description), QString("serial mode jumpers of port 1, settings"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&f)->role(), QAccessible::Window);
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(f.BoardImage1);
        QCOMPARE(board->text(QAccessible::Name), QString("Board photograph"));
        QVERIFY(!board->text(QAccessible::Description).isEmpty());
    }

    // Each radio panel is named for what it holds and described by its explanation; the
    // mode list and the popup's memo carry names too.
    void panelsAndListsAreNamed_data() {
        QTest::addColumn<int>("circle");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("descriptionStart");
        QTest::newRow("mode") << 0 << "Mode jumpers"
                              << "You may click on the jumpers";
        QTest::newRow("filters") << 9 << "Input filter jumpers"
                                 << "Installing each of these jumpers";
        QTest::newRow("USB") << 2 << "USB connector"
                             << "The USB connector on this board";
    }
    void panelsAndListsAreNamed() {
        QFETCH(int, circle);
        QFETCH(QString, panel);
        QFETCH(QString, descriptionStart);
        TMainForm f;
        f.show();
        TBoardHighlight* h = f.highlights[static_cast<size_t>(circle)];
        h->accessiblePress();
        QVERIFY(h->Popup() && h->Popup()->Visible());
        QAccessibleInterface* p = QAccessible::queryAccessibleInterface(h->RadioPanel());
        QCOMPARE(p->text(QAccessible::Name), panel);
        QCOMPARE(p->role(), QAccessible::Grouping);
        QVERIFY2(p->text(QAccessible::Description).startsWith(descriptionStart),
                 qPrintable(p->text(QAccessible::Description)));
        auto* memo = dynamic_cast<QWidget*>(h->Popup()->FindComponent("StatusMemo"));
        QVERIFY(memo);
        QCOMPARE(QAccessible::queryAccessibleInterface(memo)->text(QAccessible::Name),
                 QString("Explanation"));
        // The list is labelled (its own name is its text on this desktop).
        QStringList labels;
        for (const auto& [label, relation] :
             QAccessible::queryAccessibleInterface(f.modeCOMBO)->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{"Serial mode"});
    }

    // The keyboard's jumper is the focused object; its container is not, while it holds it.
    void focusedJumperIsTheFocusedObject() {
        TMainForm f;
        f.show();
        f.highlights[0]->accessiblePress();
        QVERIFY(QTest::qWaitForWindowActive(f.highlights[0]->Popup()));
        QVERIFY(f.ModePNL->hasFocus());
        QTest::keyClick(f.ModePNL, Qt::Key_Down);
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(f.ModePNL);
        QAccessibleInterface* tx = childNamed(f.ModePNL, "RS485 Mode TX");
        QAccessibleInterface* rx = childNamed(f.ModePNL, "RS485 Mode RX");
        QVERIFY(tx->state().focusable && tx->state().focused);
        QVERIFY(rx->state().focusable && !rx->state().focused);
        QVERIFY(!panel->state().focused);
        QCOMPARE(panel->focusChild(), tx);
        // Space closes it; its description says so and names the mode the list now shows.
        QTest::keyClick(f.ModePNL, Qt::Key_Space);
        QVERIFY(tx->state().checked);
        QCOMPARE(tx->text(QAccessible::Description), QString("cap on, mode RS 485 Four Wire Mode"));
        QCOMPARE(rx->text(QAccessible::Description), QString("no cap, mode RS 485 Four Wire Mode"));
        // The new mode is announced with the jumper that moved with it (the clicked one says its
        // state itself): a notification named by them appears in the main window.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&f);
        QStringList notes;
        for (int i = 0; i < window->childCount(); ++i)
            if (QAccessibleInterface* c = window->child(i); c && c->role() == QAccessible::Notification)
                notes << c->text(QAccessible::Name) + (c->state().invisible ? " (hidden)" : "");
        QCOMPARE(notes,
                 QStringList{"RS 485 Four Wire Mode: RS422/RS485 or RS232 jumper cap on RS422/RS485 side"});
    }

    // Pressing a circle opens its group's popup and pins it, as hovering and clicking does.
    void pressingACircleOpensAndPinsItsPopup() {
        TMainForm f;
        f.show();
        TBoardHighlight* usbCircle = f.highlights[2];
        QAccessibleInterface* usb = childNamed(f.BoardImage1, "USB Connector", QAccessible::Button);
        QVERIFY(usb);
        doAction(usb, QAccessibleActionInterface::pressAction());
        QVERIFY(usbCircle->Popup());
        QVERIFY(usbCircle->Popup()->Visible());
        QVERIFY(usbCircle->Pinned());
        QCOMPARE(usb->text(QAccessible::Description), QString("USB connector, information"));
        QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(usbCircle->Popup());
        QCOMPARE(popup->role(), QAccessible::Dialog);
        QCOMPARE(popup->text(QAccessible::Name), QString("USB Connector"));

        // Closing the popup returns the circle to idle.
        usbCircle->Popup()->Close();
        QVERIFY(!usbCircle->Hovered());
    }

    void jumpersAreNamedByTheLabelBesideThem_data() {
        QTest::addColumn<QString>("jumper");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::newRow("ModeTx") << "ModeTx"
                                << "RS485 Mode TX" << QAccessible::CheckBox;
        QTest::newRow("ModeRx") << "ModeRx"
                                << "RS485 Mode RX" << QAccessible::CheckBox;
        QTest::newRow("Term") << "Term"
                              << "RS485 TERM" << QAccessible::CheckBox;
        QTest::newRow("TxRxPlus") << "TxRxPlus"
                                  << "RS 485 TxRx+" << QAccessible::CheckBox;
        QTest::newRow("TxRxMinus") << "TxRxMinus"
                                   << "RS 485 TxRx-" << QAccessible::CheckBox;
        // The filter jumpers are not in label order: each takes the label on its own row.
        QTest::newRow("filter 0") << "TwoJumper3"
                                  << "0" << QAccessible::CheckBox;
        QTest::newRow("filter 1") << "TwoJumper1"
                                  << "1" << QAccessible::CheckBox;
        QTest::newRow("filter 2") << "TwoJumper2"
                                  << "2" << QAccessible::CheckBox;
        QTest::newRow("filter 3") << "TwoJumper4"
                                  << "3" << QAccessible::CheckBox;
        QTest::newRow("modeJMP") << "modeJMP"
                                 << "RS422/RS485 or RS232 jumper" << QAccessible::Button;
    }
    void jumpersAreNamedByTheLabelBesideThem() {
        QFETCH(QString, jumper);
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        TMainForm f;
        auto* control = dynamic_cast<GraphicControl*>(f.FindComponent(jumper));
        QVERIFY(control);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control->accessibleObject());
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->role(), role);
        QCOMPARE(childNamed(control->Parent(), name, iface->role()), iface);
    }

    // RS485 Mode RX moves TxRx+ and TxRx- with it (two-wire mode); the check boxes report the jumpers.
    void togglingAJumperChecksIt() {
        TMainForm f;
        for (const char* name :
             {"RS485 Mode TX", "RS485 Mode RX", "RS485 TERM", "RS 485 TxRx+", "RS 485 TxRx-"}) {
            QAccessibleInterface* box = childNamed(f.ModePNL, name);
            QVERIFY2(box, name);
            QVERIFY(box->state().checkable);
            QVERIFY2(!box->state().checked, name);
        }
        doAction(childNamed(f.ModePNL, "RS485 Mode RX"), QAccessibleActionInterface::toggleAction());
        QVERIFY(f.ModeRx->Closed());
        for (const char* name : {"RS485 Mode RX", "RS 485 TxRx+", "RS 485 TxRx-"})
            QVERIFY2(childNamed(f.ModePNL, name)->state().checked, name);
        // Two-wire RS485 also closes the transmitter jumper and opens the termination.
        QVERIFY(childNamed(f.ModePNL, "RS485 Mode TX")->state().checked);
        QVERIFY(!childNamed(f.ModePNL, "RS485 TERM")->state().checked);
        f.ModeRx->SetClosed(false);
        QVERIFY(!childNamed(f.ModePNL, "RS485 Mode RX")->state().checked);
    }

    // The main window turns the mode jumper upside down: its left pair lies beside "RS232".
    void modeJumperDescribesItsCap() {
        TMainForm f;
        QAccessibleInterface* jmp = QAccessible::queryAccessibleInterface(f.modeJMP->accessibleObject());
        QCOMPARE(jmp->text(QAccessible::Description), QString("cap on RS232 side, mode RS 232 Mode"));
        doAction(jmp, QAccessibleActionInterface::pressAction());
        QCOMPARE(f.modeJMP->JumperState(), TJumperState::jsRight);
        QCOMPARE(jmp->text(QAccessible::Description), QString("cap on RS422/RS485 side, mode RS 422 Mode"));
    }

    void capSideFollowsTheOrientation_data() {
        QTest::addColumn<TOrientationType>("orientation");
        QTest::addColumn<TJumperState>("state");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const QString upright = "West or East jumper", sideways = "North or South jumper";
        QTest::newRow("up, left") << TOrientationType::otUp << TJumperState::jsLeft << upright
                                  << "cap on West side";
        QTest::newRow("up, right") << TOrientationType::otUp << TJumperState::jsRight << upright
                                   << "cap on East side";
        QTest::newRow("down, left") << TOrientationType::otDown << TJumperState::jsLeft << upright
                                    << "cap on East side";
        QTest::newRow("down, right") << TOrientationType::otDown << TJumperState::jsRight << upright
                                     << "cap on West side";
        QTest::newRow("left, left") << TOrientationType::otLeft << TJumperState::jsLeft << sideways
                                    << "cap on South side";
        QTest::newRow("right, left") << TOrientationType::otRight << TJumperState::jsLeft << sideways
                                     << "cap on North side";
        QTest::newRow("open") << TOrientationType::otUp << TJumperState::jsOpen << upright << "no cap";
    }
    void capSideFollowsTheOrientation() {
        QFETCH(TOrientationType, orientation);
        QFETCH(TJumperState, state);
        QFETCH(QString, name);
        QFETCH(QString, description);
        JumperBench bench;
        bench.jumper->SetOrientation(orientation);
        bench.jumper->SetJumperState(state);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bench.jumper->accessibleObject());
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
    }

    void supportWindowsAreDialogs() {
        TMainForm f;
        Application::instance().runIdle(); // the support component builds its windows
        THelpForm* help = f.SetSup->HelpForm();
        TTechForm* tech = f.SetSup->TechForm();
        QVERIFY(help && tech);
        QAccessibleInterface* helpIface = QAccessible::queryAccessibleInterface(help);
        QCOMPARE(helpIface->role(), QAccessible::Dialog);
        QCOMPARE(helpIface->text(QAccessible::Name), QString("Instructions for Settings utility"));
        QAccessibleInterface* techIface = QAccessible::queryAccessibleInterface(tech);
        QCOMPARE(techIface->role(), QAccessible::Dialog);
        QCOMPARE(techIface->text(QAccessible::Name), QString("Technical Support"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
