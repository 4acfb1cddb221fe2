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
#include "platform/controls/Announcer.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/CustomPanel.h"
#include "platform/controls/Label.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/Memo.h"
#include "platform/controls/MenuItem.h"
#include "platform/controls/RichEdit.h"
#include "platform/core/Application.h"
#include "platform/core/Form.h"
#include "platform/core/GraphicControl.h"

#include "platform/access/WinControlAccessible.h"
#include <QAbstractItemView>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <memory>
#include <set>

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

// Every object of the program's visible windows that says it is focused, as "role name".
QStringList focusedObjects() {
    QStringList found;
    std::set<QAccessibleInterface*> seen;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* iface, int depth) {
        if (!iface || depth > 30 || !seen.insert(iface).second)
            return;
        if (iface->state().focused)
            found << QStringLiteral("%1 %2").arg(int(iface->role())).arg(iface->text(QAccessible::Name));
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), depth + 1);
    };
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            walk(QAccessible::queryAccessibleInterface(w), 0);
    return found;
}

QString described(QAccessible::Role role, const QString& name) {
    return QStringLiteral("%1 %2").arg(int(role)).arg(name);
}

// The announcements made while it lives, by their text, and the objects they were said of. An
// announcement goes out once the events queued before it have been handled: wait for it.
class AnnouncementLog : public QObject {
  public:
    AnnouncementLog() {
        connect(&Announcements::instance(), &Announcements::said, this,
                [this](const QString& message, const QString& subject) {
                    said << message;
                    subjects << subject;
                });
    }
    QStringList said;
    QStringList subjects;
};

// The main window shown and painted once (the circles list themselves in the menus then).
void showPainted(TMainForm& f) {
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.grab();
}

// Waits until a window is the active one and stays so (offscreen, the main window's own
// activation may still arrive after a popup's).
bool settledActive(QWidget* window) {
    for (int attempt = 0; window && attempt < 5; ++attempt) {
        if (!QTest::qWaitForWindowActive(window))
            return false;
        QTest::qWait(50);
        if (QApplication::activeWindow() == window)
            return true;
        window->activateWindow();
    }
    return false;
}

// The Mode Settings popup opened from the keyboard, active.
TPopupForm* openModePopup(TMainForm& f) {
    f.highlights[0]->keyActivate();
    TPopupForm* popup = f.highlights[0]->Popup();
    return settledActive(popup) ? popup : nullptr;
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
    // The program installs the factory of its accessible interfaces at start-up; so does the test.
    void initTestCase() { WinControlAccessible::install(); }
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
        AnnouncementLog log;
        QTest::keyClick(f.ModePNL, Qt::Key_Space);
        QVERIFY(tx->state().checked);
        QCOMPARE(tx->text(QAccessible::Description), QString("cap on, mode RS 485 Four Wire Mode"));
        QCOMPARE(rx->text(QAccessible::Description), QString("no cap, mode RS 485 Four Wire Mode"));
        // The new mode is announced with the jumper that moved with it (the clicked one says its
        // state itself), of the jumper that holds the focus.
        QTRY_COMPARE(
            log.said,
            QStringList{"RS 485 Four Wire Mode: RS422/RS485 or RS232 jumper cap on RS422/RS485 side"});
        QCOMPARE(log.subjects, QStringList{"RS485 Mode TX"});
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
        // The filter jumpers are not in label order: each takes the label on its own row, the
        // input bit's number only, in a name that says what the jumper is.
        QTest::newRow("filter 0") << "TwoJumper3"
                                  << "input filter 0 jumper" << QAccessible::CheckBox;
        QTest::newRow("filter 1") << "TwoJumper1"
                                  << "input filter 1 jumper" << QAccessible::CheckBox;
        QTest::newRow("filter 2") << "TwoJumper2"
                                  << "input filter 2 jumper" << QAccessible::CheckBox;
        QTest::newRow("filter 3") << "TwoJumper4"
                                  << "input filter 3 jumper" << QAccessible::CheckBox;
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

    // Exactly one object says it is focused, the one the keyboard is on, after the mode is
    // changed by the list or by a jumper and the focus moves on to any part of the popup or
    // back to the board.
    void exactlyOneFocusedObject_data() {
        QTest::addColumn<bool>("byList");
        QTest::addColumn<QString>("next");
        for (bool byList : {true, false})
            for (const char* next : {"jumper", "list", "drop-down", "memo", "button", "board"})
                QTest::newRow(qPrintable(QStringLiteral("%1, then %2").arg(byList ? "list" : "jumper", next)))
                    << byList << QString::fromLatin1(next);
    }
    void exactlyOneFocusedObject() {
        QFETCH(bool, byList);
        QFETCH(QString, next);
        TMainForm f;
        showPainted(f);
        TPopupForm* popup = openModePopup(f);
        QVERIFY(popup);
        if (byList) {
            f.modeCOMBO->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.modeCOMBO, Qt::Key_Down);
            QCOMPARE(f.modeCOMBO->ItemIndex(), 1);
            QCOMPARE(focusedObjects(), QStringList{described(QAccessible::ComboBox, "RS 422 Mode")});
        } else {
            f.ModePNL->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.ModePNL, Qt::Key_Down);
            QTest::keyClick(f.ModePNL, Qt::Key_Space);
            QVERIFY(f.ModeTx->Closed());
            QCOMPARE(focusedObjects(), QStringList{described(QAccessible::CheckBox, "RS485 Mode TX")});
        }
        QString expected;
        if (next == "jumper") { // Shift+Tab from the list: the last jumper
            f.modeCOMBO->setFocus(Qt::TabFocusReason);
            f.ModePNL->setFocus(Qt::BacktabFocusReason);
            expected = described(QAccessible::CheckBox, "RS 485 TxRx-");
        } else if (next == "list") {
            f.modeCOMBO->setFocus(Qt::TabFocusReason);
            expected = described(QAccessible::ComboBox, f.modeCOMBO->Text());
        } else if (next == "drop-down") {
            f.modeCOMBO->setFocus(Qt::TabFocusReason);
            const QString entry = f.modeCOMBO->Text();
            f.modeCOMBO->showPopup();
            QTRY_VERIFY(f.modeCOMBO->view()->hasFocus());
            QCOMPARE(focusedObjects(), QStringList{described(QAccessible::ListItem, entry)});
            f.modeCOMBO->hidePopup();
            QTRY_VERIFY(f.modeCOMBO->hasFocus());
            expected = described(QAccessible::ComboBox, entry);
        } else if (next == "memo") {
            dynamic_cast<QWidget*>(popup->FindComponent("StatusMemo"))->setFocus(Qt::TabFocusReason);
            expected = described(QAccessible::EditableText, "Explanation");
        } else if (next == "button") {
            dynamic_cast<QWidget*>(popup->FindComponent("DoneButton"))->setFocus(Qt::TabFocusReason);
            expected = described(QAccessible::Button, "Done");
        } else { // Esc: the board takes the focus back, on the circle the popup was opened from
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!popup->isVisible());
            f.activateWindow(); // what the window manager does when the popup goes
            // The main form itself active: a form with a tool window open counts as active too.
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&f));
            expected = described(QAccessible::Button, "Mode Settings");
        }
        QCOMPARE(focusedObjects(), QStringList{expected});
    }

    // A jumper click or a change in the list is announced once: the mode, then every jumper
    // that changed with it in words (not the clicked check box, whose state is said anyway).
    void oneAnnouncementPerChange_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("said");
        const QString right = "RS422/RS485 or RS232 jumper cap on RS422/RS485 side";
        QTest::newRow("RX from RS 232")
            << "ModeRx"
            << "RS 485 Two Wire Mode: " + right +
                   ", RS485 Mode TX cap on, RS 485 TxRx+ cap on, RS 485 TxRx- cap on";
        QTest::newRow("Term from RS 232")
            << "Term"
            << "RS 485 Four Wire Mode-TERM: " + right + ", RS485 Mode TX cap on";
        QTest::newRow("the three-pin jumper says its own cap") << "modeJMP"
                                                               << "RS 422 Mode: " + right;
        QTest::newRow("Down in the list") << "Down"
                                          << "RS 422 Mode: " + right;
        // A typed key that completes the text to another entry changes the mode.
        QTest::newRow("typed to a mode") << "type:C"
                                         << "Channel Disabled: RS422/RS485 or RS232 jumper no cap";
        // Typed text that names no mode is said once, as it starts to name none.
        QTest::newRow("typed to no mode") << "type:abc"
                                          << "RS 232 Modeabc is no mode; the jumpers stay as for RS 232 Mode";
        QTest::newRow("typed past a mode, to another")
            << "type:RS 485 F"
            << "RS 485 Four Wire Mode: RS422/RS485 or RS232 jumper cap on "
               "RS422/RS485 side, RS485 Mode TX cap on";
        QTest::newRow("the text deleted") << "type:\b"
                                          << "The mode list is empty; the jumpers stay as for RS 232 Mode";
    }
    void oneAnnouncementPerChange() {
        QFETCH(QString, action);
        QFETCH(QString, said);
        TMainForm f;
        showPainted(f);
        QVERIFY(openModePopup(f));
        AnnouncementLog log;
        if (action == "Down") {
            f.modeCOMBO->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.modeCOMBO, Qt::Key_Down);
        } else if (action.startsWith("type:")) {
            f.modeCOMBO->setFocus(Qt::TabFocusReason);
            if (action == "type:abc")
                QTest::keyClick(f.modeCOMBO, Qt::Key_End);
            else
                f.modeCOMBO->lineEdit()->selectAll();
            if (action.mid(5) == "\\b")
                QTest::keyClick(f.modeCOMBO, Qt::Key_Backspace);
            else
                QTest::keyClicks(f.modeCOMBO, action.mid(5));
        } else {
            dynamic_cast<GraphicControl*>(f.FindComponent(action))->accessiblePress();
        }
        QTRY_COMPARE(log.said, QStringList{said});
        QTest::qWait(500); // longer than typing waits for the next key: nothing more comes
        QCOMPARE(log.said, QStringList{said});
        // The drop-down opens on the entry the field shows, or on none, and keeps the typed text.
        const QString typed = f.modeCOMBO->Text();
        f.modeCOMBO->showPopup();
        QStringList marked;
        for (const QModelIndex& i : f.modeCOMBO->view()->selectionModel()->selectedIndexes())
            marked << i.data().toString();
        f.modeCOMBO->hidePopup();
        QCOMPARE(marked, f.modeCOMBO->ItemIndex() < 0 ? QStringList{} : QStringList{typed});
        QCOMPARE(f.modeCOMBO->Text(), typed);
        // Whatever the list holds, each jumper's description says what its cap shows and the
        // mode those caps make.
        const QString mode =
            f.modeCOMBO->Items().at(f.modeCOMBO->ItemIndex() < 0 ? 0 : f.modeCOMBO->ItemIndex());
        for (TTwoJumper* j : {f.ModeTx, f.ModeRx, f.Term, f.TxRxPlus, f.TxRxMinus})
            QCOMPARE(
                QAccessible::queryAccessibleInterface(j->accessibleObject())->text(QAccessible::Description),
                QString("%1, mode %2").arg(j->Closed() ? "cap on" : "no cap", mode));
    }

    // A popup says where it stands in its category and which circle opened it; the
    // explanation is read once: by the popup, or by its panel where the focus lands on it.
    void popupsDescribeTheirPlaceAndOpener_data() {
        QTest::addColumn<int>("circle");
        QTest::addColumn<QString>("next"); // a button pressed in the popup, or none
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        const QString modeText = ". You may click on the jumpers";
        QTest::newRow("port 1")
            << 0 << ""
            << "Mode Settings"
            << "Settings 1 of 2, opened from the circle at serial mode jumpers of port 1" + modeText;
        QTest::newRow("port 2")
            << 3 << ""
            << "Mode Settings"
            << "Settings 1 of 2, opened from the circle at serial mode jumpers of port 2" + modeText;
        QTest::newRow("information") << 2 << ""
                                     << "USB Connector"
                                     << "Options 2 of 6, opened from the circle at USB connector";
        QTest::newRow("next") << 2 << "NextButton"
                              << "I/O LED"
                              << "Options 3 of 6, opened from the circle at input and output activity LED";
        QTest::newRow("previous wraps")
            << 1 << "PreviousButton"
            << "Serial Connector"
            << "Options 6 of 6, opened from the circle at serial port 1 connector";
    }
    void popupsDescribeTheirPlaceAndOpener() {
        QFETCH(int, circle);
        QFETCH(QString, next);
        QFETCH(QString, title);
        QFETCH(QString, description);
        TMainForm f;
        showPainted(f);
        TBoardHighlight* h = f.highlights[static_cast<size_t>(circle)];
        h->keyActivate();
        if (!next.isEmpty())
            dynamic_cast<TButton*>(h->Popup() ? h->Popup()->FindComponent(next) : nullptr)->Click();
        TPopupForm* popup = nullptr;
        for (TForm* form : Application::instance().forms())
            if (auto* p = dynamic_cast<TPopupForm*>(form); p && p->Visible() && p->Caption() == title)
                popup = p;
        QVERIFY(popup);
        QCOMPARE(popup->Caption(), title); // the caption stays the title
        const QString said = QAccessible::queryAccessibleInterface(popup)->text(QAccessible::Description);
        QVERIFY2(said.startsWith(description), qPrintable(said));
        // The explanation once: in the popup's description, or in its panel's where the panel
        // itself takes the focus (a panel without jumpers).
        const QString explanation =
            dynamic_cast<TMemo*>(popup->FindComponent("StatusMemo"))->toPlainText().simplified();
        TRadioPanel* panel = popup->Highlight->RadioPanel();
        const bool panelSaysIt = panel->tabStops().empty();
        QCOMPARE(said.contains(explanation), !panelSaysIt);
        QCOMPARE(QAccessible::queryAccessibleInterface(panel)->text(QAccessible::Description), explanation);
    }

    // Closing a popup gives the board's keyboard focus to the circle it was opened from.
    void focusReturnsToTheOpeningCircle_data() {
        QTest::addColumn<int>("circle");
        QTest::newRow("port 2 (its popup belongs to port 1's circle)") << 3;
        QTest::newRow("USB") << 2;
        QTest::newRow("the last circle") << 9;
    }
    void focusReturnsToTheOpeningCircle() {
        QFETCH(int, circle);
        TMainForm f;
        showPainted(f);
        TBoardHighlight* h = f.highlights[static_cast<size_t>(circle)];
        h->keyActivate();
        TPopupForm* popup = h->Popup() ? h->Popup() : f.highlights[0]->Popup();
        QVERIFY(settledActive(popup));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!popup->Visible());
        f.activateWindow(); // what the window manager does when the popup goes
        // The main form itself active: a form with a tool window open counts as active too.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&f));
        QCOMPARE(f.BoardImage1->focusedControl(), static_cast<GraphicControl*>(h));
        QCOMPARE(focusedObjects(), QStringList{described(QAccessible::Button, h->TitleCaption())});
    }

    // A popup is a dialog while it is active; left open while the main window is active, it is
    // a window of its own (a screen reader would name it an unfocused dialog of the main window).
    void aPopupLeftOpenIsNoUnfocusedDialog() {
        TMainForm f;
        showPainted(f);
        f.highlights[2]->keyActivate();
        TPopupForm* popup = f.highlights[2]->Popup();
        QVERIFY(settledActive(popup));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(popup);
        QCOMPARE(iface->role(), QAccessible::Dialog);
        f.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&f));
        QVERIFY(popup->Visible());
        QCOMPARE(iface->role(), QAccessible::Window);
        popup->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(popup));
        QCOMPARE(iface->role(), QAccessible::Dialog);
    }

    // Choosing the checked entry of an open popup closes it and says so.
    void aCheckedMenuEntrySaysItClosed() {
        TMainForm f;
        showPainted(f);
        TMenuItem* entry = nullptr;
        for (int i = 0; i < f.MainMenu1->Items()->Count(); ++i)
            for (int j = 0; j < f.MainMenu1->Items()->Items(i)->Count(); ++j)
                if (f.MainMenu1->Items()->Items(i)->Items(j)->Caption() == "Mode Settings")
                    entry = f.MainMenu1->Items()->Items(i)->Items(j);
        QVERIFY(entry);
        AnnouncementLog log;
        entry->Click();
        QVERIFY(entry->Checked());
        QCoreApplication::processEvents();
        QVERIFY(log.said.isEmpty());
        entry->Click();
        QVERIFY(!entry->Checked());
        QVERIFY(!f.highlights[0]->Popup()->Visible());
        QTRY_COMPARE(log.said, QStringList{"Mode Settings closed"});
    }

    // The caps entry is a toggle with its state, on and off, and choosing it says what the
    // photograph now shows (the menu closes, so nothing else says it).
    void theCapsEntryIsACheckItemThatSaysWhatIsShown() {
        TMainForm f;
        showPainted(f);
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(f.MainMenu1->bar());
        QAccessibleInterface* entry = nullptr;
        for (int i = 0; i < bar->childCount(); ++i)
            if (QAccessibleInterface* menu = bar->child(i)->child(0))
                for (int j = 0; j < menu->childCount(); ++j)
                    if (menu->child(j)->text(QAccessible::Name) == "Show Jumper Caps on Photograph")
                        entry = menu->child(j);
        QVERIFY(entry);
        QCOMPARE(entry->role(), QAccessible::CheckBox);
        QCOMPARE(entry->parent()->indexOfChild(entry), 0);
        QVERIFY(entry->state().checkable && !entry->state().checked);
        QVERIFY(entry->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        AnnouncementLog log;
        entry->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(f.ShowCaps1->Checked() && entry->state().checked);
        // RS-232 at the start, no filter jumper closed.
        QTRY_COMPARE(log.said.size(), 1);
        QVERIFY2(log.said.front().startsWith("Jumper caps shown on the photograph. Mode blocks JP1 and JP2, "
                                             "RS 232 Mode: caps on "),
                 qPrintable(log.said.front()));
        QVERIFY2(log.said.front().contains("Input filters: caps on none;"), qPrintable(log.said.front()));
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!f.ShowCaps1->Checked() && !entry->state().checked && entry->state().checkable);
        QTRY_COMPARE(log.said.size(), 2);
        QCOMPARE(log.said.back(),
                 QString("Jumper caps hidden: the photograph shows the board without them."));
    }

    // While a menu is open exactly one object says it is focused: the highlighted entry, or the
    // menu bar's item while no drop-down is open (or none of its entries is highlighted).
    void menusHaveOneFocusedObject_data() {
        QTest::addColumn<QString>("keys"); // what the user does, one step a word
        QTest::addColumn<QString>("expected");
        const auto item = [](const char* name) { return described(QAccessible::MenuItem, name); };
        QTest::newRow("Alt+S") << "alt+s" << item("Mode Settings");
        QTest::newRow("Alt+S, Down") << "alt+s down" << item("Input Filters");
        QTest::newRow("Alt+O, Up wraps") << "alt+o up" << item("Serial Connector");
        QTest::newRow("Alt+H, Right to File: a check item")
            << "alt+h right" << described(QAccessible::CheckBox, "Show Jumper Caps on Photograph");
        QTest::newRow("Alt+S, Esc: the bar's item") << "alt+s esc" << item("Settings");
        QTest::newRow("Alt+S, Esc, Right: the next bar item") << "alt+s esc right" << item("Options");
        QTest::newRow("Alt+S, Esc, Esc: back on the board's circle") << "alt+s esc esc"
                                                                     << "the circle";
        QTest::newRow("Alt+F, Esc, Alt+O, Esc, Esc: back on the board's circle") << "alt+f esc alt+o esc esc"
                                                                                 << "the circle";
        QTest::newRow("Alt+F, Esc, Alt+O: the Options menu's first entry")
            << "alt+f esc alt+o" << item("LED info");
        QTest::newRow("a click on Help: its item, nothing highlighted") << "click:Help" << item("Help");
        QTest::newRow("a click on Help, Down") << "click:Help down" << item("How to use this program");
    }
    void menusHaveOneFocusedObject() {
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        TMainForm f;
        showPainted(f);
        f.BoardImage1->setFocus(Qt::TabFocusReason);
        const QStringList circle = focusedObjects();
        QCOMPARE(circle.size(), 1);
        QVERIFY2(circle.front().startsWith(described(QAccessible::Button, "")), qPrintable(circle.front()));
        QMenuBar* bar = f.MainMenu1->bar();
        for (const QString& step : keys.split(' ')) {
            QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                : QApplication::focusWidget();
            if (step.startsWith("click:")) {
                QAction* top = nullptr;
                for (QAction* a : bar->actions())
                    if (a->text().remove('&') == step.mid(6))
                        top = a;
                QVERIFY(top);
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
            } else if (step.startsWith("alt+")) {
                QTest::keyClick(target, step.at(4).toLatin1(), Qt::AltModifier);
            } else {
                const Qt::Key key = step == "down"    ? Qt::Key_Down
                                    : step == "up"    ? Qt::Key_Up
                                    : step == "right" ? Qt::Key_Right
                                                      : Qt::Key_Escape;
                QTest::keyClick(target, key);
            }
            QTest::qWait(20);
        }
        // Joined, so that a failure shows every object that said it was focused.
        QCOMPARE(focusedObjects().join(" | "), expected == "the circle" ? circle.front() : expected);
    }

    // Every read-only text has a caret that the arrow keys move by lines and words, and its
    // text interface reports it (a screen reader reads the line or word there; the caret
    // events that tell it so are sent only with a screen reader on: e2e_screen_reader.sh).
    void readOnlyTextsHaveAMovingCaret_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("help text") << "help";
        QTest::newRow("technical support") << "support";
        QTest::newRow("keys") << "keys";
        QTest::newRow("a popup's explanation") << "popup";
    }
    void readOnlyTextsHaveAMovingCaret() {
        QFETCH(QString, which);
        TMainForm f;
        showPainted(f);
        Application::instance().runIdle();
        QWidget* view = nullptr;
        if (which == "help") {
            view = f.SetSup->HelpForm()->HelpRich;
        } else if (which == "support") {
            view = dynamic_cast<QWidget*>(f.SetSup->TechForm()->FindComponent("TechMemo"));
        } else if (which == "keys") {
            f.KeyboardAndScreenReader1Click(nullptr);
            if (auto* keys = dynamic_cast<TForm*>(f.FindComponent("KeysForm")))
                view = dynamic_cast<QWidget*>(keys->FindComponent("KeysMemo"));
        } else {
            TPopupForm* popup = openModePopup(f);
            QVERIFY(popup);
            view = dynamic_cast<QWidget*>(popup->FindComponent("StatusMemo"));
        }
        QVERIFY(view);
        view->window()->show();
        view->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view->window()));
        view->setFocus(Qt::TabFocusReason);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(iface->state().readOnly);
        text->setCursorPosition(0);
        int start = 0;
        int end = 0;
        const QString firstLine = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
        const int secondLineStart = end;
        QTest::keyClick(view, Qt::Key_Down);
        const int afterDown = text->cursorPosition();
        QTest::keyClick(view, Qt::Key_Up);
        const int afterUp = text->cursorPosition();
        QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
        const int afterWord = text->cursorPosition();
        QVERIFY2(!firstLine.isEmpty(), qPrintable(which));
        // Down: the start of the second line (past the space the first one breaks at); Up: back
        // to the first.
        QVERIFY2(afterDown >= secondLineStart && text->text(secondLineStart, afterDown).trimmed().isEmpty(),
                 qPrintable(QStringLiteral("%1 %2").arg(afterDown).arg(secondLineStart)));
        QVERIFY(!text->textAtOffset(afterDown, QAccessible::LineBoundary, &start, &end).isEmpty());
        QCOMPARE(start, afterDown);
        QCOMPARE(afterUp, 0);
        // A word runs to where the next one starts, its spaces included, as screen readers
        // count words: the caret after Ctrl+Right is where the first word ends.
        const QString word = text->textAtOffset(0, QAccessible::WordBoundary, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(afterWord, end);
        QVERIFY2(!word.trimmed().isEmpty() && !word.trimmed().contains(' ') && word.back().isSpace(),
                 qPrintable(word));
        QCOMPARE(text->textAtOffset(end - 1, QAccessible::WordBoundary, &start, &end), word);
    }

    // The text views answer every offset a screen reader may ask for without a warning, and
    // reading them line by line from the start reaches every character.
    void textViewsReadWholeWithoutWarnings_data() {
        QTest::addColumn<bool>("rich");
        QTest::newRow("technical support memo") << false;
        QTest::newRow("help text") << true;
    }
    void textViewsReadWholeWithoutWarnings() {
        QFETCH(bool, rich);
        TMainForm f;
        Application::instance().runIdle();
        QWidget* view = rich ? static_cast<QWidget*>(f.SetSup->HelpForm()->HelpRich)
                             : static_cast<QWidget*>(
                                   dynamic_cast<TMemo*>(f.SetSup->TechForm()->FindComponent("TechMemo")));
        QVERIFY(view);
        view->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
                if (type != QtDebugMsg)
                    warnings << message;
            });
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(view)->textInterface();
        QVERIFY(text);
        const int count = text->characterCount();
        const QString all = text->text(0, count);
        QVERIFY(count > 100);
        int start = 0;
        int end = 0;
        for (int offset : {-5, -2, -1, 0, 1, count - 1, count, count + 1, count + 40})
            for (auto boundary :
                 {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                  QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
                text->textBeforeOffset(offset, boundary, &start, &end);
                text->textAfterOffset(offset, boundary, &start, &end);
                const QString at = text->textAtOffset(offset, boundary, &start, &end);
                if (offset < -2 || offset > count)
                    QVERIFY2(at.isEmpty() && start == -1, qPrintable(QString::number(offset)));
                text->characterRect(offset);
                text->attributes(offset, &start, &end);
            }
        // As a screen reader's Say All goes: line after line from the start (a line asked for
        // at its own end comes again, and is skipped).
        QString read;
        for (int offset = 0, lastEnd = -1; offset < count;) {
            const QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            QVERIFY(start <= offset && end >= start && end <= count);
            if (end == lastEnd) {
                offset = std::max(offset + 1, lastEnd + 1);
                continue;
            }
            lastEnd = end;
            read += line;
            offset = end;
        }
        qInstallMessageHandler(previous);
        QCOMPARE(warnings, QStringList());
        const auto letters = [](QString s) { return s.remove(QRegularExpression("\\s")); };
        QCOMPARE(letters(read), letters(all));
    }

    // The help window opens with the focus on Start, and a screen reader reads only the focused
    // button and its window, also when asked to read everything: the window's description is
    // the instructions, every word the view shows, in order.
    void helpWindowIsDescribedByItsInstructions() {
        TMainForm f;
        Application::instance().runIdle();
        THelpForm* help = f.SetSup->HelpForm();
        QVERIFY(help);
        const QString said = QAccessible::queryAccessibleInterface(help)->text(QAccessible::Description);
        QVERIFY2(
            said.contains("This program will help you configure the option jumpers and settings associated "
                          "with this product."),
            qPrintable(said));
        QCOMPARE(said, help->HelpRich->toPlainText().simplified());
        // The title labels the instructions, so it is no loose text that a screen reader would
        // read in place of the description.
        QStringList labelled;
        for (const auto& [target, relation] :
             QAccessible::queryAccessibleInterface(help->HelpLabel)->relations(QAccessible::Labelled))
            labelled << target->text(QAccessible::Name);
        QCOMPARE(labelled, QStringList{"Instructions"});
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
