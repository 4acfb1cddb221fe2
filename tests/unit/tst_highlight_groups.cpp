// Mouse behaviour of the highlight circles: hovering lights the whole highlight group and
// shows its one popup, leaving closes or pins it, clicking pins it; the popup's activation
// lights the group; the derived title strings; the radio panel rule; the guided tour.
#include "BoardFixture.h"
#include "components/board/PopupForm.h"
#include "components/jumpers/RadioPanel.h"
#include "components/jumpers/TitleForms.h"
#include "platform/controls/Button.h"
#include "platform/controls/CustomPanel.h"
#include "platform/controls/Memo.h"
#include "platform/core/Application.h"

#include <QtTest>
#include <map>

namespace {

// Lies within the 1920 x 1080 screen set by initTestCase(). It has to stay clear of the popups'
// bounds, or the ":out" steps would act like ":in".
const QPoint kFarAway(1500, 20);

// Board with the two-member group A, B ("Mode Settings") and the single circle C ("LED info").
struct GroupFixture : BoardFixture {
    // The map iterates in letter order, which fixes the order of the letters and popups in
    // state(); the expected strings rely on it.
    std::map<QChar, TBoardHighlight*> h;
    // A and B share title and type and so form one group; C differs in both. The fixture leaves
    // all three unhovered and without a popup, which is the start of each script.
    GroupFixture() {
        h[u'A'] = add(QStringLiteral("A"), THighlightType::htSettings, QStringLiteral("Mode Settings"),
                      {100, 100, 65, 65});
        h[u'B'] = add(QStringLiteral("B"), THighlightType::htSettings, QStringLiteral("Mode Settings"),
                      {300, 100, 65, 65});
        h[u'C'] = add(QStringLiteral("C"), THighlightType::htOptions, QStringLiteral("LED info"),
                      {100, 400, 65, 65});
        paint();
    }

    // The popup of the group of the named highlight, wherever in the group it lives.
    TPopupForm* groupPopup(QChar name) {
        for (auto& [letter, hl] : h)
            if (hl->Title() == h[name]->Title() && hl->HighlightType() == h[name]->HighlightType() &&
                hl->Popup())
                return hl->Popup();
        return nullptr;
    }

    // Anything but "in" puts the cursor far away, and so does "in" while the group has no popup.
    // The condition groups as (where is "in" and p) ? centre : far away.
    void setCursor(QChar name, const QString& where) {
        TPopupForm* p = groupPopup(name);
        Application::instance().setCursorPosOverride(
            where == QLatin1String("in") && p ? p->BoundsRect().center() : kFarAway);
    }

    // Runs a blank-separated script of steps such as "enterA", "leaveA:in", "popupA:out".
    void run(const QString& script) {
        for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
            // For "leaveA:in" the head is "leaveA", where is "in", the verb "leave" and the name
            // A. A step without a colon gives an empty where.
            const QString head = step.section(u':', 0, 0);
            const QString where = step.section(u':', 1);
            const QString verb = head.chopped(1);
            const QChar name = head.back();
            // Null for the X of "boardX", which stands for no circle; that step uses the board and
            // not hl.
            TBoardHighlight* hl = h.count(name) ? h.at(name) : nullptr;
            // The cursor is moved before the message is sent, because the reaction to a leave
            // depends on where the cursor is by then. A step without a suffix keeps the position
            // of the step before.
            if (!where.isEmpty())
                setCursor(name, where);
            // Messages are sent straight to the control, so neither a real mouse nor a shown
            // window has to produce them.
            if (verb == QLatin1String("enter"))
                hl->Perform(CM_MOUSEENTER, 0);
            else if (verb == QLatin1String("leave"))
                hl->Perform(CM_MOUSELEAVE, 0);
            else if (verb == QLatin1String("click"))
                hl->Click();
            else if (verb == QLatin1String("popup"))
                groupPopup(name)->Perform(CM_MOUSELEAVE, 0);
            else if (verb == QLatin1String("child"))
                dynamic_cast<Control*>(groupPopup(name)->FindComponent(QStringLiteral("StatusMemo")))
                    ->Perform(CM_MOUSELEAVE, 0);
            else if (verb == QLatin1String("done"))
                static_cast<TButton*>(groupPopup(name)->FindComponent(QStringLiteral("DoneButton")))->Click();
            else if (verb == QLatin1String("close"))
                groupPopup(name)->Close();
            else if (verb == QLatin1String("board") && name == u'X')
                board->Click();
            else
                QTest::qFail(qPrintable(QStringLiteral("unknown step ") + step), __FILE__, __LINE__);
        }
    }

    // "hovered=AB popups=A(shown pinned leave) checked=Mode Settings"
    QString state() {
        QString hovered, popups;
        for (auto& [letter, hl] : h) {
            if (hl->Hovered())
                hovered += letter;
            if (TPopupForm* p = hl->Popup()) {
                // The flags come in a fixed order: shown or hidden, then pinned, then leave. A
                // popup that was closed is still listed, as hidden, because the member keeps it
                // for reuse.
                QStringList flags{p->Visible() ? QStringLiteral("shown") : QStringLiteral("hidden")};
                // Pinned is read from the member holding the popup. After "enterA clickB" the flag
                // is therefore expected under A, although B was clicked.
                if (hl->Pinned())
                    flags << QStringLiteral("pinned");
                if (p->CloseOnLeave)
                    flags << QStringLiteral("leave");
                popups += (popups.isEmpty() ? QString() : QStringLiteral(" ")) + letter + u'(' +
                          flags.join(u' ') + u')';
            }
        }
        QStringList checked;
        // Both menus are searched, so a check mark left in the wrong one shows up too. A menu the
        // form does not have is skipped.
        for (const QString& c : {QStringLiteral("&Settings"), QStringLiteral("&Options")})
            if (TMenuItem* item = barItem(c))
                for (int i = 0; i < item->Count(); ++i)
                    if (item->Items(i)->Checked())
                        checked << item->Items(i)->Caption();
        const auto orDash = [](const QString& s) { return s.isEmpty() ? QStringLiteral("-") : s; };
        // The three-argument arg() replaces all markers in one pass, so a percent sign in a
        // caption is not taken for a marker.
        return QStringLiteral("hovered=%1 popups=%2 checked=%3")
            .arg(orDash(hovered), orDash(popups), orDash(checked.join(u',')));
    }
};

} // namespace

// A row builds its own board, so rows do not affect each other through the controls. What they do
// share is the Application object, whose overrides cleanup() resets.
class TestHighlightGroups : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanup();
    void hoverAndPin_data();
    void hoverAndPin();
    void lingeringWherePlatformPlaces_data();
    void lingeringWherePlatformPlaces();
    void separateGroups_data();
    void separateGroups();
    void lookupMatchesOtherWindows_data();
    void lookupMatchesOtherWindows();
    void activationOrder_data();
    void activationOrder();
    void titleForms_data();
    void titleForms();
    void radioPanelRule_data();
    void radioPanelRule();
    void guidedTour();
    void notPassedToParent();
};

void TestHighlightGroups::initTestCase() {
    // Gives each machine the same screen size. It is set once and not reset by cleanup(), so it
    // holds for all tests here.
    Application::instance().setScreenSizeOverride(QSize(1920, 1080));
}

// Runs after each row, also a failed one, so a cursor position or the window placing override
// cannot leak into the next.
void TestHighlightGroups::cleanup() {
    Application::instance().setCursorPosOverride(std::nullopt);
    Application::instance().setPlacesWindowsOverride(std::nullopt);
}

void TestHighlightGroups::hoverAndPin_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    const QString open = QStringLiteral("hovered=AB popups=A(shown) checked=-");
    const QString closed = QStringLiteral("hovered=- popups=A(hidden) checked=-");
    // The pinned flag outlives the closing of the popup while the menu's check mark does not; the
    // flag is cleared when the popup is opened again, as the row "reopened unpinned" expects.
    const QString closedPinned = QStringLiteral("hovered=- popups=A(hidden pinned) checked=-");
    // Moving from the circle into the popup pins it and also sets close-on-leave, unlike a click,
    // which pins without that flag. This is what separates this state from the next one.
    const QString entered = QStringLiteral("hovered=AB popups=A(shown pinned leave) checked=Mode Settings");
    const QString pinned = QStringLiteral("hovered=AB popups=A(shown pinned) checked=Mode Settings");
    QTest::newRow("enter lights the group, one popup") << "enterA" << open;
    QTest::newRow("leave to outside closes") << "enterA leaveA:out" << closed;
    QTest::newRow("leave into the popup pins") << "enterA leaveA:in" << entered;
    QTest::newRow("then leaving the popup closes") << "enterA leaveA:in popupA:out" << closedPinned;
    QTest::newRow("leave of a child inside") << "enterA leaveA:in childA:in" << entered;
    // Leaving a control inside the popup counts as leaving the popup when the cursor is outside
    // its window. With the cursor still inside, as in the row before, nothing changes.
    QTest::newRow("leave of a child outside") << "enterA leaveA:in childA:out" << closedPinned;
    QTest::newRow("popup leave inside its window") << "enterA leaveA:in popupA:in" << entered;
    // Pinned by a click, the popup has no close-on-leave flag, so it survives leaving both the
    // circle and the popup itself.
    QTest::newRow("click pins") << "enterA clickA leaveA:out popupA:out" << pinned;
    QTest::newRow("done closes a pinned popup") << "enterA clickA leaveA:out doneA" << closedPinned;
    QTest::newRow("close box") << "enterA leaveA:in closeA" << closedPinned;
    QTest::newRow("reopened unpinned") << "enterA clickA doneA enterA" << open;
    // Closing hides the popup but A goes on holding it, so entering B shows that one again and
    // makes none of its own.
    QTest::newRow("other member shows the same popup") << "enterA leaveA:out enterB" << open;
    QTest::newRow("first hovered member owns it") << "enterB"
                                                  << "hovered=AB popups=B(shown) checked=-";
    QTest::newRow("click on the other member pins") << "enterA clickB" << pinned;
    // Here the flag was set by the move into the popup before the click. The click does not take
    // it away, so leaving the popup still closes it.
    QTest::newRow("click keeps close-on-leave") << "enterA leaveA:in clickB popupA:out" << closedPinned;
    QTest::newRow("leaving the other member closes") << "enterA leaveB:out" << closed;
    // A click has nothing to pin before the first hover: it creates no popup and sets no check
    // mark.
    QTest::newRow("click without popup") << "clickA"
                                         << "hovered=- popups=- checked=-";
    // Entering a circle of another group leaves the first popup open here; compare "another circle
    // closes it" in the lingering rows.
    QTest::newRow("groups are separate") << "enterA enterC"
                                         << "hovered=ABC popups=A(shown) C(shown) checked=-";
    QTest::newRow("single circle closes") << "enterC leaveC:out"
                                          << "hovered=- popups=C(hidden) checked=-";
    QTest::newRow("single circle pins") << "enterC leaveC:in"
                                        << "hovered=C popups=C(shown pinned leave) checked=LED info";
    QTest::newRow("single circle popup leave") << "enterC leaveC:in popupC:out"
                                               << "hovered=- popups=C(hidden pinned) checked=-";
}

void TestHighlightGroups::hoverAndPin() {
    QFETCH(QString, script);
    GroupFixture f;
    f.run(script);
    QTEST(f.state(), "expected");
}

// Where the platform places the windows (Wayland), a popup opened by hovering may open far from
// its circle; it stays open after the circle is left, until another circle is entered, Done or
// the close box, or a click on the board. Pinning and the menu's check mark are as elsewhere.
void TestHighlightGroups::lingeringWherePlatformPlaces_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    const QString open = QStringLiteral("hovered=AB popups=A(shown) checked=-");
    const QString closed = QStringLiteral("hovered=- popups=A(hidden) checked=-");
    QTest::newRow("leaving the circle keeps it") << "enterA leaveA:out" << open;
    // Neither the leave with the cursor in the popup nor the leave of the popup has an effect: it
    // is not closed and, unlike in hoverAndPin, not pinned either.
    QTest::newRow("also with the cursor in it") << "enterA leaveA:in popupA:out" << open;
    QTest::newRow("another circle closes it") << "enterA leaveA:out enterC"
                                              << "hovered=C popups=A(hidden) C(shown) checked=-";
    // Entering a member of the same group does not count as entering another circle.
    QTest::newRow("the other member keeps it") << "enterA leaveA:out leaveB:out enterB" << open;
    QTest::newRow("a click on the board closes it") << "enterA leaveA:out boardX" << closed;
    QTest::newRow("done closes it") << "enterA leaveA:out doneA" << closed;
    // The click pins A's popup, so entering C does not close it and C's opens beside it. The click
    // on the board then hides C's unpinned popup and leaves A's alone.
    QTest::newRow("a pinned popup stays")
        << "enterA clickA leaveA:out enterC boardX"
        << "hovered=AB popups=A(shown pinned) C(hidden) checked=Mode Settings";
}

void TestHighlightGroups::lingeringWherePlatformPlaces() {
    QFETCH(QString, script);
    // Set before the fixture is built, so the board and its popups live under this setting from
    // the start; cleanup() takes it back.
    Application::instance().setPlacesWindowsOverride(false);
    GroupFixture f;
    f.run(script);
    QTEST(f.state(), "expected");
}

void TestHighlightGroups::separateGroups_data() {
    QTest::addColumn<QString>("title1");
    QTest::addColumn<THighlightType>("type1");
    QTest::addColumn<QString>("title2");
    QTest::addColumn<THighlightType>("type2");
    QTest::addColumn<bool>("secondGetsPopup");
    const auto settings = THighlightType::htSettings;
    const auto options = THighlightType::htOptions;
    QTest::newRow("type differs") << "Mode Settings" << settings << "Mode Settings" << options << true;
    QTest::newRow("letter case differs") << "Pins" << options << "pins" << options << true;
    // Both popups would be captioned 'Pins': the second finds the first one's, hidden, and shows none.
    QTest::newRow("ampersand") << "&Pins" << options << "Pins" << options << false;
    // The captions are both "Pins", but the types differ. A popup is looked up by caption and type
    // together, so the second highlight gets its own.
    QTest::newRow("ampersand, type differs") << "&Pins" << settings << "Pins" << options << true;
}

void TestHighlightGroups::separateGroups() {
    QFETCH(QString, title1);
    QFETCH(THighlightType, type1);
    QFETCH(QString, title2);
    QFETCH(THighlightType, type2);
    QFETCH(bool, secondGetsPopup);
    BoardFixture f;
    TBoardHighlight* first = f.add(QStringLiteral("H1"), type1, title1, {100, 100, 65, 65});
    TBoardHighlight* second = f.add(QStringLiteral("H2"), type2, title2, {300, 100, 65, 65});
    f.paint();
    // Away from the popup, so that the leave below closes it and the second highlight meets a
    // popup that exists but is hidden.
    Application::instance().setCursorPosOverride(kFarAway);
    first->Perform(CM_MOUSEENTER, 0);
    QVERIFY(first->Popup() && first->Popup()->Visible());
    QCOMPARE(first->Popup()->Caption(), CaptionForm(title1));
    // Groups are compared by the title as given: "&Pins" and "Pins" are two groups, even though
    // their captions are the same.
    QVERIFY(!second->Hovered());
    first->Perform(CM_MOUSELEAVE, 0);
    QVERIFY(!first->Popup()->Visible());

    second->Perform(CM_MOUSEENTER, 0);
    QVERIFY(second->Hovered());
    QVERIFY(!first->Hovered());
    QCOMPARE(second->Popup() != nullptr, secondGetsPopup);
    // A second highlight that gets no popup must not bring the first one's hidden popup back
    // either.
    QVERIFY(!first->Popup()->Visible());
}

void TestHighlightGroups::lookupMatchesOtherWindows_data() {
    QTest::addColumn<THighlightType>("type");
    QTest::addColumn<long>("otherWindowTag"); // -1: no other window
    QTest::addColumn<bool>("getsPopup");
    // The main window is captioned 'Setup' and has Tag 0, the type number of htOptions.
    QTest::newRow("options: main window matches") << THighlightType::htOptions << -1L << false;
    // The main window's Tag 0 does not match, because the type number of htSettings is 1; the next
    // two rows give a second window Tag 1, which matches, and Tag 2, which does not.
    QTest::newRow("settings: tag differs") << THighlightType::htSettings << -1L << true;
    QTest::newRow("hidden window with caption and tag") << THighlightType::htSettings << 1L << false;
    QTest::newRow("hidden window, other tag") << THighlightType::htSettings << 2L << true;
}

void TestHighlightGroups::lookupMatchesOtherWindows() {
    QFETCH(THighlightType, type);
    QFETCH(long, otherWindowTag);
    QFETCH(bool, getsPopup);
    BoardFixture f;
    f.form->SetCaption(QStringLiteral("Setup"));
    std::unique_ptr<TForm> other;
    // The second window is created but not shown, so these rows also check that the lookup takes
    // hidden windows into account.
    if (otherWindowTag >= 0) {
        other = std::make_unique<TForm>(nullptr);
        other->SetCaption(QStringLiteral("Setup"));
        other->SetTag(otherWindowTag);
    }
    // The ampersand is dropped for the caption: "Set&up" looks for a window captioned "Setup".
    TBoardHighlight* h = f.add(QStringLiteral("H"), type, QStringLiteral("Set&up"));
    f.paint();
    h->Perform(CM_MOUSEENTER, 0);
    // Hovering takes effect whether or not a popup could be created.
    QVERIFY(h->Hovered());
    QCOMPARE(h->Popup() != nullptr, getsPopup);
}

void TestHighlightGroups::activationOrder_data() {
    QTest::addColumn<std::intptr_t>("state");
    QTest::addColumn<bool>("active");
    QTest::newRow("active") << std::intptr_t(WA_ACTIVE) << true;
    QTest::newRow("click active") << std::intptr_t(WA_CLICKACTIVE) << true;
    // The low 16 bits carry the activation state and the high ones the minimized flag. The value
    // is 65537, so comparing the whole number with WA_ACTIVE would miss it.
    QTest::newRow("active, minimized flag") << std::intptr_t((1 << 16) | WA_ACTIVE) << true;
    QTest::newRow("inactive") << std::intptr_t(WA_INACTIVE) << false;
}

// Activation marks the whole group and brings its members to the front: they end up as
// the last children, the popup's own highlight below the others, which keep their order.
void TestHighlightGroups::activationOrder() {
    QFETCH(std::intptr_t, state);
    QFETCH(bool, active);
    BoardFixture f;
    const QString title = QStringLiteral("Mode Settings");
    TBoardHighlight* m1 = f.add(QStringLiteral("M1"), THighlightType::htSettings, title);
    // X has the group's type but another title, and Y below has its title but another type;
    // neither may be marked or moved.
    TBoardHighlight* x = f.add(QStringLiteral("X"), THighlightType::htSettings, QStringLiteral("Other"));
    TBoardHighlight* owner = f.add(QStringLiteral("Owner"), THighlightType::htSettings, title);
    TBoardHighlight* m2 = f.add(QStringLiteral("M2"), THighlightType::htSettings, title);
    TBoardHighlight* y = f.add(QStringLiteral("Y"), THighlightType::htOptions, title);
    f.paint();
    owner->Perform(CM_MOUSEENTER, 0);
    QVERIFY(owner->Popup());
    // The popup belongs to the hovered member alone, so Owner is the one expected below the
    // others.
    QVERIFY(!m1->Popup() && !m2->Popup());
    if (!active) // an inactive message must clear what an earlier activation set
        owner->Popup()->Perform(WM_ACTIVATE, WA_ACTIVE);

    QCOMPARE(owner->Popup()->Perform(WM_ACTIVATE, state), std::intptr_t(0));
    for (TBoardHighlight* member : {m1, owner, m2})
        QCOMPARE(member->PopupActive(), active);
    QVERIFY(!x->PopupActive());
    QVERIFY(!y->PopupActive());
    QStringList order;
    for (int i = 0; i < f.board->ControlCount(); ++i)
        order << f.board->Controls(i)->Name();
    // The children were added as M1 X Owner M2 Y. X and Y stay behind in their order, then come
    // Owner, M1 and M2. The inactive row expects the same, so deactivating must not undo the
    // order.
    QCOMPARE(order.join(u' '), QStringLiteral("X Y Owner M1 M2"));
}

// The caption is the title without ampersands. The identifier keeps ASCII letters, digits and
// underscores, but no digits at its start: "3D &View!" gives the caption "3D View!" and the
// identifier "DView".
void TestHighlightGroups::titleForms_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("ident");
    QTest::newRow("ampersands") << "&Mode &Settings"
                                << "Mode Settings"
                                << "ModeSettings";
    QTest::newRow("blank") << "LED info"
                           << "LED info"
                           << "LEDinfo";
    QTest::newRow("slash") << "I/O LED"
                           << "I/O LED"
                           << "IOLED";
    QTest::newRow("two words") << "Serial Connector"
                               << "Serial Connector"
                               << "SerialConnector";
    QTest::newRow("leading digit") << "3D &View!"
                                   << "3D View!"
                                   << "DView";
    QTest::newRow("underscore first") << "_a b"
                                      << "_a b"
                                      << "_ab";
    // With leading digits dropped nothing is left, so an identifier can be empty although the
    // title is not.
    QTest::newRow("digits only") << "123"
                                 << "123"
                                 << "";
    QTest::newRow("already an identifier") << "Mode1"
                                           << "Mode1"
                                           << "Mode1";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("only ampersands") << "&&"
                                     << ""
                                     << "";
    // Letters outside ASCII are dropped and not replaced by a plain letter, and the blank goes
    // too, which leaves "ncoderger".
    QTest::newRow("non-ASCII letters") << QStringLiteral("\u00DCn\u00EFcode \u00C4rger")
                                       << QStringLiteral("\u00DCn\u00EFcode \u00C4rger") << "ncoderger";
}

void TestHighlightGroups::titleForms() {
    QFETCH(QString, title);
    TBoardHighlight h(nullptr);
    // An earlier title makes derived strings that were not renewed visible; without it the rows
    // expecting empty strings could pass by default.
    h.SetTitle(QStringLiteral("previous"));
    h.SetTitle(title);
    QCOMPARE(h.Title(), title);
    QTEST(h.TitleCaption(), "caption");
    QTEST(h.TitleIdent(), "ident");
    // The free functions must give the same results as the highlight's own methods, since captions
    // are compared with them elsewhere.
    QTEST(CaptionForm(title), "caption");
    QTEST(IdentifierForm(title), "ident");
}

void TestHighlightGroups::radioPanelRule_data() {
    QTest::addColumn<QString>("parent"); // "board", "panel" or "none"
    QTest::addColumn<QString>("title");
    QTest::addColumn<THighlightType>("type");
    QTest::addColumn<bool>("accepted");
    const auto settings = THighlightType::htSettings;
    QTest::newRow("same group") << "board"
                                << "Mode Settings" << settings << true;
    QTest::newRow("other title") << "board"
                                 << "Other" << settings << false;
    QTest::newRow("title differs in case") << "board"
                                           << "mode settings" << settings << false;
    QTest::newRow("other type") << "board"
                                << "Mode Settings" << THighlightType::htOptions << false;
    // The highlights need not sit on the board: the siblings under whatever parent they have are
    // checked.
    QTest::newRow("any parent is scanned") << "panel"
                                           << "Other" << settings << false;
    QTest::newRow("same group on a panel") << "panel"
                                           << "Mode Settings" << settings << true;
    // Without a parent there is nothing to conflict with.
    QTest::newRow("no parent") << "none"
                               << "Other" << settings << true;
}

// A panel held by a highlight of one group cannot be given to another group.
void TestHighlightGroups::radioPanelRule() {
    QFETCH(QString, parent);
    QFETCH(QString, title);
    QFETCH(THighlightType, type);
    QFETCH(bool, accepted);
    BoardFixture f;
    WinControl* container = f.board;
    if (parent == QLatin1String("panel")) {
        container = new TCustomPanel(f.form.get());
        container->SetParent(f.form.get());
    }
    auto* shared = new TRadioPanel(f.form.get());
    // Given first, so that a refusal can be told from a cleared property: after a refused
    // assignment the highlight must still have this panel.
    auto* own = new TRadioPanel(f.form.get());
    auto* holder = new TBoardHighlight(f.form.get());
    holder->SetParent(container);
    // The holder keeps its default type, which must be htSettings for the "same group" rows to
    // hold.
    holder->SetTitle(QStringLiteral("Mode Settings"));
    holder->SetRadioPanel(shared);
    QCOMPARE(holder->RadioPanel(), shared);

    auto* h = new TBoardHighlight(f.form.get());
    if (parent != QLatin1String("none"))
        h->SetParent(container);
    // Title and type come before the panel, because the rule compares them at the moment the panel
    // is assigned.
    h->SetTitle(title);
    h->SetHighlightType(type);
    h->SetRadioPanel(own);
    QCOMPARE(h->RadioPanel(), own);
    h->SetRadioPanel(shared);
    QCOMPARE(h->RadioPanel(), accepted ? shared : own);
    // Giving up a panel is accepted in each row, whatever group holds the shared one.
    h->SetRadioPanel(nullptr);
    QVERIFY(!h->RadioPanel());
    if (parent == QLatin1String("none"))
        delete h;
}

// The help window's Start button: the board image's first highlight opens pinned.
void TestHighlightGroups::guidedTour() {
    GroupFixture f;
    Application::instance().setCursorPosOverride(kFarAway);
    // Without a first highlight the message changes nothing; the state must be that of a fresh
    // board.
    f.board->Perform(WM_STARTTOUR);
    QCOMPARE(f.state(), QStringLiteral("hovered=- popups=- checked=-"));
    f.board->First = f.h[u'B'];
    QCOMPARE(f.board->Perform(WM_STARTTOUR), std::intptr_t(0));
    // B opens the popup, so it is listed under B while the whole group lights. It is pinned
    // without close-on-leave, and stays open although the cursor is far away.
    QCOMPARE(f.state(), QStringLiteral("hovered=AB popups=B(shown pinned) checked=Mode Settings"));
}

namespace {
// A container that records the enter and leave notifications it receives.
class RecordingPanel : public TCustomPanel {
  public:
    using TCustomPanel::TCustomPanel;
    // Counts and then passes the message on, so the panel goes on behaving like an ordinary one.
    // Enter and leave share one counter.
    void WndProc(TMessage& message) override {
        if (message.msg == CM_MOUSEENTER || message.msg == CM_MOUSELEAVE)
            ++received;
        TCustomPanel::WndProc(message);
    }
    int received = 0;
};
} // namespace

// Unlike other controls, a highlight keeps its enter and leave notifications to itself.
void TestHighlightGroups::notPassedToParent() {
    BoardFixture f;
    auto* panel = new RecordingPanel(f.form.get());
    panel->SetParent(f.form.get());
    auto* h = new TBoardHighlight(f.form.get());
    h->SetParent(panel);
    // Keeps hovering from opening a popup, which this test does not need.
    h->CreatePopup = false;
    auto* ordinary = new TCustomPanel(f.form.get());
    ordinary->SetParent(panel);
    h->Perform(CM_MOUSEENTER, 0);
    h->Perform(CM_MOUSELEAVE, 0);
    // Still hovered after the leave, as there is no popup to close. It also shows that the enter
    // message was handled, so the zero below does not come from a message that got lost.
    QVERIFY(h->Hovered());
    QCOMPARE(panel->received, 0);
    // For comparison: an ordinary child control passes them on.
    ordinary->Perform(CM_MOUSEENTER, 0);
    // Proves that the counter works: one enter on the ordinary child raises it from 0 to 1.
    QCOMPARE(panel->received, 1);
}

QTEST_MAIN(TestHighlightGroups)
#include "tst_highlight_groups.moc"
