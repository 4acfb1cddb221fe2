// Category menus in the main menu and the popup's Previous, Next and Done buttons.
#include "BoardFixture.h"
#include "app/MainForm.h"
#include "app/MainFormLayout.h"
#include "components/board/PopupForm.h"
#include "components/support/SetupSupporter.h"
#include "platform/controls/Button.h"
#include "platform/controls/MainMenu.h"
#include "platform/core/Application.h"

#include "platform/access/WinControlAccessible.h"
#include <QAccessible>
#include <QMenu>
#include <QtTest>

namespace {

// The main window's menu bar and its ten highlights, painted once in layout order.
struct MainWindowFixture : BoardFixture {
    std::vector<TBoardHighlight*> highlights;
    MainWindowFixture()
        : BoardFixture({QStringLiteral("&File"), QStringLiteral("&Help")}, layout::kBoard.bounds) {
        for (const layout::HighlightRow& row : layout::kHighlights)
            highlights.push_back(
                add(QString::fromLatin1(row.name), row.type, QString::fromLatin1(row.title), row.bounds));
    }

    TBoardHighlight* named(const char* name) const {
        return static_cast<TBoardHighlight*>(form->FindComponent(QString::fromLatin1(name)));
    }

    // The popup of the group with this title, whichever member owns it.
    TPopupForm* popupOf(const QString& title) const {
        for (TBoardHighlight* h : highlights)
            if (h->Title() == title && h->Popup())
                return h->Popup();
        return nullptr;
    }

    QStringList visiblePopups() const {
        QStringList l;
        for (TBoardHighlight* h : highlights)
            if (h->Popup() && h->Popup()->Visible())
                l << h->Popup()->Caption();
        return l;
    }

    QStringList checkedEntries() const {
        QStringList l;
        for (int i = 0; i < menu->Items()->Count(); ++i)
            for (int j = 0; j < menu->Items()->Items(i)->Count(); ++j)
                if (menu->Items()->Items(i)->Items(j)->Checked())
                    l << menu->Items()->Items(i)->Items(j)->Caption();
        return l;
    }
};

void clickButton(TPopupForm* popup, const char* name) {
    auto* b = dynamic_cast<TButton*>(popup->FindComponent(QString::fromLatin1(name)));
    QVERIFY2(b, name);
    b->Click();
}

QString barCaptions(const BoardFixture& f) {
    QStringList l;
    for (int i = 0; i < f.menu->Items()->Count(); ++i)
        l << f.menu->Items()->Items(i)->Caption();
    return l.join(u' ');
}

} // namespace

class TestHighlightMenus : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void mainWindowMenuBar();
    void categoryPlace_data();
    void categoryPlace();
    void freeNames_data();
    void freeNames();
    void previousNext_data();
    void previousNext();
    void singleEntry();
    void entryWithoutHandler_data();
    void entryWithoutHandler();
    void choosingEntries();
    void checkedEntryClosesOtherMembersPopup();
    void withoutMenuOrEntry();
    void mainWindowPaintsBeforeTheFirstIdleMoment();
    void checkMarkOnlyWhileChecked();
};

void TestHighlightMenus::initTestCase() {
    WinControlAccessible::install(); // as the program does at start-up
    Application::instance().setScreenSizeOverride(QSize(1920, 1080));
    Application::instance().setCursorPosOverride(QPoint(1900, 5)); // away from every popup
}

void TestHighlightMenus::mainWindowMenuBar() {
    MainWindowFixture f;
    f.paint();
    QCOMPARE(f.menuBar(),
             QStringLiteral(
                 "&File[File1] "
                 "&Settings[Settings1](Mode Settings[ModeSettings1], Input Filters[InputFilters1]) "
                 "&Options[Options1](LED info[LEDinfo1], USB Connector[USBConnector1], I/O LED[IOLED1], "
                 "Comm LEDs[CommLEDs1], I/O Pins[IOPins1], Serial Connector[SerialConnector1]) "
                 "&Help[Help1]"));
    for (TBoardHighlight* h : f.highlights)
        QCOMPARE(h->MainMenu(), f.menu);
    // Created items belong to the window that owns the menu.
    QCOMPARE(f.form->FindComponent(QStringLiteral("Options1"))->Owner(), f.form.get());
    QCOMPARE(f.form->FindComponent(QStringLiteral("IOLED1"))->Owner(), f.form.get());
    // A later paint adds nothing.
    f.board->update();
    f.paint();
    QCOMPARE(f.menu->Items()->Count(), 4);
    QCOMPARE(f.barItem(QStringLiteral("&Options"))->Count(), 6);

    // A calibration highlight painted afterwards.
    f.add(QStringLiteral("CalHLT"), THighlightType::htCalibration, QStringLiteral("Gain"));
    f.paint();
    QCOMPARE(barCaptions(f), QStringLiteral("&File &Settings &Calibration &Options &Help"));
    QCOMPARE(f.barItem(QStringLiteral("&Calibration"))->Name(), QStringLiteral("Calibration1"));
}

void TestHighlightMenus::categoryPlace_data() {
    QTest::addColumn<QStringList>("bar");
    QTest::addColumn<QString>("types"); // paint order: S settings, C calibration, O options
    QTest::addColumn<QString>("expected");
    const QStringList fileHelp{QStringLiteral("&File"), QStringLiteral("&Help")};
    QTest::newRow("options before help") << fileHelp << "O"
                                         << "&File &Options &Help";
    QTest::newRow("no help: at the end") << QStringList{QStringLiteral("&File")} << "O"
                                         << "&File &Options";
    QTest::newRow("settings before options") << fileHelp << "OS"
                                             << "&File &Settings &Options &Help";
    QTest::newRow("any order") << fileHelp << "OCS"
                               << "&File &Settings &Calibration &Options &Help";
    QTest::newRow("calibration between") << fileHelp << "SOC"
                                         << "&File &Settings &Calibration &Options &Help";
    QTest::newRow("first listed caption")
        << QStringList{QStringLiteral("&Help"), QStringLiteral("&File")} << "S"
        << "&Settings &Help &File";
    QTest::newRow("category from the definition")
        << QStringList{QStringLiteral("&File"), QStringLiteral("&Options"), QStringLiteral("&Help")} << "O"
        << "&File &Options &Help";
    QTest::newRow("captions are case-sensitive")
        << QStringList{QStringLiteral("&File"), QStringLiteral("&settings")} << "S"
        << "&File &settings &Settings";
    QTest::newRow("empty bar") << QStringList() << "CS"
                               << "&Settings &Calibration";
}

void TestHighlightMenus::categoryPlace() {
    QFETCH(QStringList, bar);
    QFETCH(QString, types);
    BoardFixture f(bar);
    int n = 0;
    for (QChar t : types) {
        const THighlightType type = t == u'S'   ? THighlightType::htSettings
                                    : t == u'C' ? THighlightType::htCalibration
                                                : THighlightType::htOptions;
        ++n;
        f.add(QStringLiteral("H%1").arg(n), type, QStringLiteral("Spot %1").arg(n),
              {10 + 70 * n, 10, 65, 65});
    }
    f.paint();
    QTEST(barCaptions(f), "expected");
    // Every highlight has its entry, the only one in its category.
    for (QChar t : types) {
        const QString caption = t == u'S'   ? QStringLiteral("&Settings")
                                : t == u'C' ? QStringLiteral("&Calibration")
                                            : QStringLiteral("&Options");
        QCOMPARE(f.barItem(caption)->Count(), 1);
    }
}

void TestHighlightMenus::freeNames_data() {
    QTest::addColumn<QStringList>("taken"); // names of components the window already owns
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("entry"); // empty: no entry
    QTest::newRow("free") << QStringList() << "LED info"
                          << "Options1"
                          << "LEDinfo1";
    QTest::newRow("category taken, other case") << QStringList{"OPTIONS1"} << "LED info"
                                                << "Options2"
                                                << "LEDinfo1";
    QTest::newRow("two taken") << QStringList{"options1", "Options2"} << "LED info"
                               << "Options3"
                               << "LEDinfo1";
    QTest::newRow("gap is used") << QStringList{"Options2"} << "LED info"
                                 << "Options1"
                                 << "LEDinfo1";
    QTest::newRow("entry taken, other case") << QStringList{"ledinfo1"} << "LED info"
                                             << "Options1"
                                             << "LEDinfo2";
    // Titles without identifier characters are named after a fixed stem.
    QTest::newRow("digits only") << QStringList() << "123"
                                 << "Options1"
                                 << "Item1";
    QTest::newRow("symbols only, stem taken") << QStringList{"ITEM1"} << "!?"
                                              << "Options1"
                                              << "Item2";
    QTest::newRow("empty title: category only") << QStringList() << ""
                                                << "Options1"
                                                << "";
}

void TestHighlightMenus::freeNames() {
    QFETCH(QStringList, taken);
    QFETCH(QString, title);
    QFETCH(QString, entry);
    BoardFixture f;
    for (const QString& name : taken)
        (new Component(f.form.get()))->SetName(name);
    f.add(QStringLiteral("H"), THighlightType::htOptions, title);
    f.paint();
    TMenuItem* category = f.barItem(QStringLiteral("&Options"));
    QVERIFY(category);
    QTEST(category->Name(), "category");
    QCOMPARE(category->Count(), entry.isEmpty() ? 0 : 1);
    if (!entry.isEmpty()) {
        QCOMPARE(category->Items(0)->Name(), entry);
        QCOMPARE(category->Items(0)->Caption(), title);
    }
}

void TestHighlightMenus::previousNext_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    QTest::newRow("previous wraps to the last") << "LED info"
                                                << "PreviousButton"
                                                << "Serial Connector";
    QTest::newRow("next wraps to the first") << "Serial Connector"
                                             << "NextButton"
                                             << "LED info";
    QTest::newRow("next") << "LED info"
                          << "NextButton"
                          << "USB Connector";
    QTest::newRow("previous") << "Comm LEDs"
                              << "PreviousButton"
                              << "I/O LED";
    QTest::newRow("settings wrap") << "Input Filters"
                                   << "NextButton"
                                   << "Mode Settings";
    QTest::newRow("settings previous") << "Mode Settings"
                                       << "PreviousButton"
                                       << "Input Filters";
}

// The old popup closes, the neighbour's opens pinned with its entry checked.
void TestHighlightMenus::previousNext() {
    QFETCH(QString, start);
    QFETCH(QString, button);
    QFETCH(QString, expected);
    MainWindowFixture f;
    f.paint();
    const QString category =
        f.entry(QStringLiteral("&Options"), start) ? QStringLiteral("&Options") : QStringLiteral("&Settings");
    f.entry(category, start)->Click();
    QCOMPARE(f.visiblePopups(), QStringList{start});
    QCOMPARE(f.checkedEntries(), QStringList{start});

    clickButton(f.popupOf(start), qPrintable(button));
    QCOMPARE(f.visiblePopups(), QStringList{expected});
    QCOMPARE(f.checkedEntries(), QStringList{expected});
    TPopupForm* popup = f.popupOf(expected);
    QVERIFY(popup->Highlight->Pinned());
    QVERIFY(popup->Highlight->Hovered());
    QVERIFY(!f.popupOf(start)->Highlight->Hovered());
}

// With one entry in its category, Next closes the popup and opens it again, pinned.
void TestHighlightMenus::singleEntry() {
    BoardFixture f;
    TBoardHighlight* h = f.add(QStringLiteral("H"), THighlightType::htOptions, QStringLiteral("LED info"));
    f.paint();
    h->Perform(CM_MOUSEENTER, 0);
    // Into the popup: pinned, and closing on leave until it closes.
    Application::instance().setCursorPosOverride(h->Popup()->BoundsRect().center());
    h->Perform(CM_MOUSELEAVE, 0);
    QVERIFY(h->Popup()->CloseOnLeave);
    clickButton(h->Popup(), "NextButton");
    QVERIFY(!h->Popup()->CloseOnLeave); // it went through its close
    QVERIFY(h->Popup()->Visible());
    QVERIFY(h->Pinned());
    QVERIFY(h->Hovered());
    QVERIFY(f.entry(QStringLiteral("&Options"), QStringLiteral("LED info"))->Checked());
    Application::instance().setCursorPosOverride(QPoint(1900, 5));
}

void TestHighlightMenus::entryWithoutHandler_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    QTest::newRow("next steps over it") << "USB Connector"
                                        << "NextButton"
                                        << "LED info";
    QTest::newRow("previous steps over it") << "LED info"
                                            << "PreviousButton"
                                            << "USB Connector";
}

// An entry that came with the menu's own definition has no click handler: it is skipped.
void TestHighlightMenus::entryWithoutHandler() {
    QFETCH(QString, start);
    QFETCH(QString, button);
    QFETCH(QString, expected);
    BoardFixture f({QStringLiteral("&File"), QStringLiteral("&Options"), QStringLiteral("&Help")});
    auto* manual = new TMenuItem(f.form.get());
    manual->SetCaption(QStringLiteral("Manual"));
    f.barItem(QStringLiteral("&Options"))->Add(manual);
    TBoardHighlight* led =
        f.add(QStringLiteral("Led"), THighlightType::htOptions, QStringLiteral("LED info"));
    TBoardHighlight* usb =
        f.add(QStringLiteral("Usb"), THighlightType::htOptions, QStringLiteral("USB Connector"));
    f.paint();
    QCOMPARE(f.menuBar(), QStringLiteral("&File[File1] &Options[Options1](Manual[], LED info[LEDinfo1], "
                                         "USB Connector[USBConnector1]) &Help[Help1]"));
    TBoardHighlight* from = start == QLatin1String("LED info") ? led : usb;
    TBoardHighlight* to = from == led ? usb : led;
    f.entry(QStringLiteral("&Options"), start)->Click();
    QVERIFY(from->Popup() && from->Popup()->Visible());
    clickButton(from->Popup(), qPrintable(button));
    QVERIFY(!from->Popup()->Visible());
    QVERIFY(to->Popup() && to->Popup()->Visible() && to->Pinned());
    QCOMPARE(to->Title(), expected);
}

// An unchecked entry opens its group's popup pinned; the checked entry closes it again.
void TestHighlightMenus::choosingEntries() {
    MainWindowFixture f;
    f.paint();
    TMenuItem* entry = f.entry(QStringLiteral("&Options"), QStringLiteral("I/O Pins"));
    entry->Click();
    QCOMPARE(f.visiblePopups(), QStringList{QStringLiteral("I/O Pins")});
    QVERIFY(entry->Checked());
    QVERIFY(f.named("ioHeaderHighlight")->Pinned());
    entry->Click();
    QVERIFY(f.visiblePopups().isEmpty());
    QVERIFY(!entry->Checked());
    QVERIFY(!f.named("ioHeaderHighlight")->Hovered());
    // Called with a highlight as Sender it always opens, even when the entry is checked.
    entry->Click();
    f.named("ioHeaderHighlight")->MenuEntryClick(f.named("ModeHLT"));
    QCOMPARE(f.visiblePopups(), QStringList{QStringLiteral("I/O Pins")});
    QVERIFY(entry->Checked());
}

// The entry belongs to the group's first highlight, the popup to the one hovered first.
void TestHighlightMenus::checkedEntryClosesOtherMembersPopup() {
    MainWindowFixture f;
    f.paint();
    TBoardHighlight* first = f.named("ModeHLT");
    TBoardHighlight* second = f.named("ModeHLT2");
    second->Perform(CM_MOUSEENTER, 0);
    second->Click();
    QVERIFY(second->Popup() && !first->Popup());
    TMenuItem* entry = f.entry(QStringLiteral("&Settings"), QStringLiteral("Mode Settings"));
    QVERIFY(entry->Checked());
    entry->Click();
    QVERIFY(!second->Popup()->Visible());
    QVERIFY(!entry->Checked());
    QVERIFY(!first->Hovered() && !second->Hovered());
    QVERIFY(!first->Popup());
}

// Without a menu (or without an entry of its own) Previous and Next do nothing; Done closes.
void TestHighlightMenus::withoutMenuOrEntry() {
    for (const bool withMenu : {false, true}) {
        BoardFixture f;
        if (!withMenu)
            f.board->Menu = nullptr;
        TBoardHighlight* h = f.add(QStringLiteral("H"), THighlightType::htOptions,
                                   withMenu ? QString() : QStringLiteral("LED info"));
        f.paint();
        QCOMPARE(h->MainMenu(), withMenu ? f.menu : nullptr);
        QCOMPARE(barCaptions(f),
                 withMenu ? QStringLiteral("&File &Options &Help") : QStringLiteral("&File &Help"));
        h->Perform(CM_MOUSEENTER, 0);
        h->Click();
        QVERIFY(h->Popup()->Visible() && h->Pinned());
        clickButton(h->Popup(), "PreviousButton");
        clickButton(h->Popup(), "NextButton");
        QVERIFY(h->Popup()->Visible());
        QVERIFY(h->Hovered());
        clickButton(h->Popup(), "DoneButton");
        QVERIFY(!h->Popup()->Visible());
        QVERIFY(!h->Hovered());
    }
}

// The real start-up: the main window shown through the event loop. The first idle moment
// comes only after the window's first paint, so the board has centred itself and every
// circle has put its category menu in place before the support component builds anything.
void TestHighlightMenus::mainWindowPaintsBeforeTheFirstIdleMoment() {
    Application& app = Application::instance();
    app.setScreenSizeOverride(std::nullopt);
    TMainForm f;
    app.installIdleHook();
    bool ran = false;
    bool boardPainted = false;
    QString bar;
    const Application::TIdleEvent startUp = app.OnIdle;
    QVERIFY(startUp);
    // A real event loop: the idle moment is when it is about to wait for more events.
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    app.OnIdle = [&](Application* sender, bool& done) {
        ran = true;
        boardPainted = f.BoardImage1->PositionCaptured();
        QStringList captions;
        for (int i = 0; i < f.MainMenu1->Items()->Count(); ++i)
            captions << f.MainMenu1->Items()->Items(i)->Caption();
        bar = captions.join(u' ');
        startUp(sender, done);
        loop.quit();
    };
    f.showMaximizedOverWorkArea();
    loop.exec();
    QVERIFY(ran);
    QVERIFY(boardPainted);
    QCOMPARE(bar, QStringLiteral("&File &Settings &Options &Help"));
    QVERIFY(f.SetSup->HelpForm()); // and then the start-up ran
    app.OnIdle = nullptr;
    app.setScreenSizeOverride(QSize(1920, 1080));
}

// A menu entry shows a mark while it is checked and nothing otherwise: an unchecked category
// entry and a plain command ("&Exit") look exactly like a toolkit action with the same
// caption that cannot be checked at all. Screen readers hear the check state of category
// entries, checked and not checked; plain commands have none.
void TestHighlightMenus::checkMarkOnlyWhileChecked() {
    MainWindowFixture f;
    f.paint();
    TMenuItem* exit = new TMenuItem(f.form.get());
    exit->SetName(QStringLiteral("Exit2"));
    exit->SetCaption(QStringLiteral("&Exit"));
    f.barItem(QStringLiteral("&File"))->Add(exit);
    TMenuItem* led = f.entry(QStringLiteral("&Options"), QStringLiteral("LED info"));
    TMenuItem* usb = f.entry(QStringLiteral("&Options"), QStringLiteral("USB Connector"));
    QVERIFY(led && usb);
    led->SetChecked(true);

    // Renders a menu with plain actions of the given captions added, and returns the row of
    // each action named, in order.
    auto rows = [](QMenu* menu, const QList<QAction*>& actions) {
        menu->popup(QPoint(400, 300));
        QList<QImage> images;
        if (!QTest::qWaitForWindowExposed(menu))
            return images;
        const QImage shot = menu->grab().toImage();
        for (QAction* a : actions)
            images << shot.copy(menu->actionGeometry(a));
        menu->hide();
        return images;
    };
    QMenu* options = f.barItem(QStringLiteral("&Options"))->menu();
    QAction plainLed(QStringLiteral("LED info"));
    QAction plainUsb(QStringLiteral("USB Connector"));
    // Rows compared are kept off the menu's top and bottom frames by an action before and after.
    QAction first(QStringLiteral("first"));
    QAction last(QStringLiteral("last"));
    options->addAction(&plainLed);
    options->addAction(&plainUsb);
    options->addAction(&last);
    const QList<QImage> o = rows(options, {led->action(), &plainLed, usb->action(), &plainUsb});
    QCOMPARE(o.size(), 4);
    QVERIFY2(o[2] == o[3], "an unchecked entry shows a check box");
    QVERIFY2(o[0] != o[1], "a checked entry shows no mark");
    QMenu* file = f.barItem(QStringLiteral("&File"))->menu();
    QAction plainExit(QStringLiteral("&Exit"));
    file->insertAction(exit->action(), &first);
    file->addAction(&plainExit);
    file->addAction(&last);
    const QList<QImage> e = rows(file, {exit->action(), &plainExit});
    QCOMPARE(e.size(), 2);
    QVERIFY2(e[0] == e[1], "\"&Exit\" shows a check box");

    auto stateOf = [](QMenu* menu, QAction* action) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; iface && i < iface->childCount(); ++i)
            if (iface->child(i)->text(QAccessible::Name) == QString(action->text()).remove(u'&'))
                return iface->child(i)->state();
        return QAccessible::State();
    };
    QVERIFY(stateOf(options, led->action()).checkable && stateOf(options, led->action()).checked);
    QVERIFY(stateOf(options, usb->action()).checkable && !stateOf(options, usb->action()).checked);
    QVERIFY(!stateOf(file, exit->action()).checkable);
    led->SetChecked(false);
    QVERIFY(stateOf(options, led->action()).checkable && !stateOf(options, led->action()).checked);
}

QTEST_MAIN(TestHighlightMenus)
#include "tst_highlight_menus.moc"
