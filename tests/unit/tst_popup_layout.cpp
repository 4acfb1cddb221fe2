// The popup window a highlight builds the first time: size rules, placement relative to
// where the board image and the radio panel were laid out, the child controls, keeping
// it on the screen, activation and resizing.
#include "BoardFixture.h"
#include "components/board/PopupForm.h"
#include "components/jumpers/RadioPanel.h"
#include "platform/controls/Button.h"
#include "platform/controls/Memo.h"
#include "platform/controls/StatusBar.h"
#include "platform/core/Application.h"
#include "platform/window/ToolCaption.h"

#include <QAbstractButton>

#include <QBackingStore>
#include <QtTest>

namespace {

QRect boundsOf(TPopupForm* popup, const char* name) {
    auto* c = dynamic_cast<Control*>(popup->FindComponent(QString::fromLatin1(name)));
    return c ? c->BoundsRect() : QRect();
}

TAnchors anchorsOf(TPopupForm* popup, const char* name) {
    auto* c = dynamic_cast<Control*>(popup->FindComponent(QString::fromLatin1(name)));
    return c ? c->Anchors() : TAnchors(0);
}

// Gives the circle `h` its radio panel, paints the board and moves onto the circle: the popup
// is built and shown (nullptr when none was).
TPopupForm* enterWithPanel(BoardFixture& f, TBoardHighlight* h, TRadioPanel* radio) {
    h->SetRadioPanel(radio);
    f.paint();
    h->Perform(CM_MOUSEENTER, 0);
    return h->Popup();
}

} // namespace

class TestPopupLayout : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void layoutWithPanel();
    void minimumSize_data();
    void minimumSize();
    void panelMovedIn();
    void activationEvents();
    void keptOnScreen_data();
    void keptOnScreen();
    void resizing();
    void closedPopupKeepsItsWindowAndBuffer();
    void hiddenFormGivesBackItsWindowBuffer();
    void ownCaptionWhereTheSystemGivesNone();
    void ownCaptionFitsEveryTitle();
};

// Shows one tool window first, so that every popup is laid out with the frame the
// platform gives such windows (offscreen: 2 pixels on each side).
void TestPopupLayout::initTestCase() {
    TForm probe(nullptr);
    probe.SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    probe.showForm();
}

void TestPopupLayout::init() {
    Application::instance().setScreenSizeOverride(QSize(1920, 1080));
    Application::instance().setWorkAreaOverride(std::nullopt);
    Application::instance().setFramesToolWindowsOverride(std::nullopt);
}

// Board image laid out at (134, 98) and centred at its first paint; radio panel 201 x 200
// laid out at (744, 97) with a memo height of 58.
void TestPopupLayout::layoutWithPanel() {
    BoardFixture f({}, QRect(134, 98, 600, 622), true);
    auto* radio = new TRadioPanel(f.form.get());
    radio->SetParent(f.form.get());
    radio->SetBounds(744, 97, 201, 200);
    TBoardHighlight* h =
        f.add(QStringLiteral("ModeHLT"), THighlightType::htSettings, QStringLiteral("&Mode Settings"));
    h->SetRadioPanel(radio);
    f.paint();
    QCOMPARE(QPoint(f.board->DesignLeft(), f.board->DesignTop()), QPoint(134, 98));
    const QPoint boardAt((929 - 600) / 2, (817 - 622) / 2); // where it centred itself
    QCOMPARE(f.board->BoundsRect().topLeft(), boardAt);

    h->Perform(CM_MOUSEENTER, 0);
    TPopupForm* popup = h->Popup();
    QVERIFY(popup);
    QCOMPARE(popup->Owner(), h);
    QCOMPARE(popup->Highlight, h);
    QVERIFY(popup->Visible());
    QVERIFY(!h->Pinned());
    QCOMPARE(popup->Caption(), QStringLiteral("Mode Settings"));
    QCOMPARE(popup->Tag(), 1L);
    QCOMPARE(popup->BorderStyle(), TFormBorderStyle::bsSizeToolWin);
    QCOMPARE(popup->FormStyle(), TFormStyle::fsStayOnTop);
    QCOMPARE(popup->Position(), TPosition::poDesigned);
    QCOMPARE(QSize(popup->ClientWidth(), popup->ClientHeight()), QSize(201, 309));
    QCOMPARE(popup->minSize(), popup->BoundsRect().size());
    QCOMPARE(popup->BoundsRect().topLeft(), boardAt + QPoint(610, -1));

    QCOMPARE(boundsOf(popup, "PopupStatus"), QRect(0, 290, 201, 19));
    QCOMPARE(anchorsOf(popup, "PopupStatus"), TAnchors(akLeft | akRight | akBottom));
    QCOMPARE(popup->PopupStatus, popup->FindComponent(QStringLiteral("PopupStatus")));
    QCOMPARE(popup->PopupStatus->PanelCount(), 1);
    QCOMPARE(popup->PopupStatus->Panels(0).Bevel, TStatusPanelBevel::pbNone);
    QCOMPARE(popup->PopupStatus->Align(), TAlign::alNone);
    QCOMPARE(popup->PopupStatus->text(), QString());
    {
        // One panel without a bevel and no text: the bar is its background and nothing else.
        const QImage bar = popup->PopupStatus->grab().toImage();
        const QRgb background = bar.pixel(bar.width() / 2, bar.height() / 2);
        int others = 0;
        for (int y = 0; y < bar.height(); ++y)
            for (int x = 0; x < bar.width(); ++x)
                others += bar.pixel(x, y) != background;
        QCOMPARE(bar.size(), QSize(201, 19));
        QCOMPARE(others, 0);
    }
    const struct {
        const char* name;
        const char* caption;
        QRect bounds;
        TAnchors anchors;
    } buttons[] = {{"PreviousButton", "Previous", {6, 265, 58, 25}, akLeft | akBottom},
                   {"NextButton", "Next", {71, 265, 58, 25}, akBottom},
                   {"DoneButton", "Done", {137, 265, 58, 25}, akRight | akBottom}};
    for (const auto& b : buttons) {
        auto* button = dynamic_cast<TButton*>(popup->FindComponent(QString::fromLatin1(b.name)));
        QVERIFY2(button, b.name);
        QCOMPARE(button->Caption(), QString::fromLatin1(b.caption));
        QCOMPARE(button->BoundsRect(), b.bounds);
        QCOMPARE(button->Anchors(), b.anchors);
        QCOMPARE(button->Parent(), popup);
    }
    auto* memo = dynamic_cast<TMemo*>(popup->FindComponent(QStringLiteral("StatusMemo")));
    QVERIFY(memo);
    QCOMPARE(memo->BoundsRect(), QRect(6, 201, 189, 58)); // one pixel below the panel
    QCOMPARE(memo->Anchors(), TAnchors(akLeft | akTop | akRight | akBottom));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(popup->focusWidget(), radio);
}

void TestPopupLayout::minimumSize_data() {
    QTest::addColumn<QRect>("panel"); // in the main window; empty: the highlight has no panel
    QTest::addColumn<int>("memoHeight");
    QTest::addColumn<int>("outerWidth");  // 0: follows from the panel
    QTest::addColumn<int>("outerHeight"); // 0: follows from the panel
    QTest::addColumn<QSize>("client");    // 0 where the outer size is given
    QTest::addColumn<QPoint>("offset");   // popup position minus the board image's position
    QTest::newRow("narrow panel") << QRect(744, 440, 145, 100) << 40 << 194 << 0 << QSize(0, 191)
                                  << QPoint(610, 342);
    QTest::newRow("low panel") << QRect(744, 704, 201, 5) << 58 << 0 << 122 << QSize(201, 0)
                               << QPoint(610, 606);
    QTest::newRow("narrow low panel")
        << QRect(744, 704, 177, 1) << 58 << 194 << 122 << QSize() << QPoint(610, 606);
    QTest::newRow("no panel") << QRect() << 58 << 194 << 141 << QSize() << QPoint(0, 622 + 38);
}

// Below the minimum outer size the popup is enlarged before its controls are made, so
// they are laid out for the larger client area.
void TestPopupLayout::minimumSize() {
    QFETCH(QRect, panel);
    QFETCH(int, memoHeight);
    QFETCH(int, outerWidth);
    QFETCH(int, outerHeight);
    QFETCH(QSize, client);
    QFETCH(QPoint, offset);
    BoardFixture f({}, QRect(134, 98, 600, 622), true);
    TRadioPanel* radio = nullptr;
    if (!panel.isEmpty()) {
        radio = new TRadioPanel(f.form.get());
        radio->SetParent(f.form.get());
        radio->SetBounds(panel.x(), panel.y(), panel.width(), panel.height());
        radio->MemoHeight = memoHeight;
    }
    TBoardHighlight* h = f.add(QStringLiteral("H"), THighlightType::htOptions, QStringLiteral("LED info"));
    h->SetRadioPanel(radio);
    f.paint();
    h->Perform(CM_MOUSEENTER, 0);
    TPopupForm* popup = h->Popup();
    QVERIFY(popup);
    QCOMPARE(popup->Tag(), 0L);
    if (outerWidth)
        QCOMPARE(popup->Width(), outerWidth);
    else
        QCOMPARE(popup->ClientWidth(), client.width());
    if (outerHeight)
        QCOMPARE(popup->Height(), outerHeight);
    else
        QCOMPARE(popup->ClientHeight(), client.height());
    QCOMPARE(popup->minSize(), popup->BoundsRect().size());
    QCOMPARE(popup->BoundsRect().topLeft(), f.board->BoundsRect().topLeft() + offset);

    // The controls fill the client area as it was when they were made.
    const int cw = popup->ClientWidth(), ch = popup->ClientHeight();
    QVERIFY(!radio || cw >= radio->Width());
    QCOMPARE(boundsOf(popup, "PopupStatus"), QRect(0, ch - 19, cw, 19));
    QCOMPARE(boundsOf(popup, "PreviousButton"), QRect(6, ch - 44, 58, 25));
    QCOMPARE(boundsOf(popup, "NextButton"), QRect((cw - 58) / 2, ch - 44, 58, 25));
    QCOMPARE(boundsOf(popup, "DoneButton"), QRect(cw - 64, ch - 44, 58, 25));
    QCOMPARE(boundsOf(popup, "StatusMemo"), QRect(6, ch - 50 - memoHeight, cw - 12, memoHeight));
    auto* memo = dynamic_cast<TMemo*>(popup->FindComponent(QStringLiteral("StatusMemo")));
    QCOMPARE(memo->Text(), QString());
    QWidget* focus = radio ? static_cast<QWidget*>(radio)
                           : dynamic_cast<TButton*>(popup->FindComponent(QStringLiteral("DoneButton")));
    QCOMPARE(popup->focusWidget(), focus);
}

// The panel leaves the main window for the popup, with its text in the memo.
void TestPopupLayout::panelMovedIn() {
    BoardFixture f({}, QRect(134, 98, 600, 622), true);
    auto* radio =
        Create<TRadioPanel>(f.form.get(), f.form.get(), QStringLiteral("ModePNL"), QRect(744, 97, 201, 200));
    radio->SetLines({QStringLiteral("first line"), QStringLiteral("second line")});
    radio->SetFinalAnchors(akLeft | akTop | akRight | akBottom);
    QCOMPARE(radio->Anchors(), TAnchors(akLeft | akTop));
    TBoardHighlight* h =
        f.add(QStringLiteral("ModeHLT"), THighlightType::htSettings, QStringLiteral("Mode Settings"));
    TPopupForm* popup = enterWithPanel(f, h, radio);
    QVERIFY(popup);
    QCOMPARE(radio->Parent(), popup);
    QCOMPARE(radio->Owner(), f.form.get());
    QCOMPARE(radio->BoundsRect(), QRect(0, 0, 201, 200));
    QVERIFY(radio->Visible());
    QVERIFY(radio->InPopup());
    QCOMPARE(radio->Anchors(), TAnchors(akLeft | akTop | akRight | akBottom));
    auto* memo = dynamic_cast<TMemo*>(popup->FindComponent(QStringLiteral("StatusMemo")));
    QCOMPARE(memo->Lines(), QStringList({QStringLiteral("first line"), QStringLiteral("second line")}));
    // A copy: later changes of the panel's text do not reach the memo.
    radio->SetLines({QStringLiteral("changed")});
    QCOMPARE(memo->Lines().size(), 2);
    // Closed and shown again: the same popup, the panel stays in it.
    popup->Close();
    h->Perform(CM_MOUSEENTER, 0);
    QCOMPARE(h->Popup(), popup);
    QCOMPARE(radio->Parent(), popup);
}

// The panel's activation events go to the popup once, when it is built; the platform's
// activation reaches the group through WM_ACTIVATE.
void TestPopupLayout::activationEvents() {
    BoardFixture f;
    auto* radio = new TRadioPanel(f.form.get());
    radio->SetParent(f.form.get());
    QStringList log;
    radio->OnActivate = [&](Component* sender) { log << QStringLiteral("activate ") + sender->ClassName(); };
    radio->OnDeactivate = [&](Component* sender) {
        log << QStringLiteral("deactivate ") + sender->ClassName();
    };
    TBoardHighlight* h =
        f.add(QStringLiteral("H"), THighlightType::htSettings, QStringLiteral("Mode Settings"));
    TBoardHighlight* other =
        f.add(QStringLiteral("H2"), THighlightType::htSettings, QStringLiteral("Mode Settings"));
    h->SetRadioPanel(radio);
    f.paint();
    h->Perform(CM_MOUSEENTER, 0);
    QVERIFY(h->Popup());
    radio->OnActivate = [&](Component*) { log << QStringLiteral("changed handler"); };

    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(h->Popup(), &activate);
    QVERIFY(h->PopupActive() && other->PopupActive());
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(h->Popup(), &deactivate);
    QVERIFY(!h->PopupActive() && !other->PopupActive());
    QCOMPARE(log,
             QStringList({QStringLiteral("activate TPopupForm"), QStringLiteral("deactivate TPopupForm")}));
}

void TestPopupLayout::keptOnScreen_data() {
    QTest::addColumn<QPoint>("board"); // a board image 600 x 622; a popup without panel opens 38 below it
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("workArea"); // null: the whole screen
    QTest::addColumn<QPoint>("expected");
    const QSize screen(1000, 1080);
    QTest::newRow("on the screen") << QPoint(100, 100) << screen << QRect() << QPoint(100, 760);
    QTest::newRow("left of the screen") << QPoint(-20, 100) << screen << QRect() << QPoint(0, 760);
    QTest::newRow("right edge 30 beyond") << QPoint(836, 100) << screen << QRect() << QPoint(806, 760);
    QTest::newRow("right edge on the screen's") << QPoint(806, 100) << screen << QRect() << QPoint(806, 760);
    QTest::newRow("above the screen") << QPoint(100, -680) << screen << QRect() << QPoint(100, 0);
    QTest::newRow("bottom edge 30 beyond") << QPoint(100, 309) << screen << QRect() << QPoint(100, 939);
    QTest::newRow("bottom edge on the screen's") << QPoint(100, 279) << screen << QRect() << QPoint(100, 939);
    QTest::newRow("left and below") << QPoint(-5, 400) << screen << QRect() << QPoint(0, 939);
    // A popup larger than the screen keeps its top-left corner, with the caption, on it.
    QTest::newRow("screen smaller than the popup")
        << QPoint(50, -600) << QSize(150, 100) << QRect() << QPoint(0, 0);
    // Panels take edges of the screen: the popup stays within what is left (44 px at the
    // bottom, 30 at the top, 48 at the left), so none of it lies under a panel.
    const QRect panels(48, 30, 952, 1006);
    QTest::newRow("above a bottom panel") << QPoint(100, 279) << screen << panels << QPoint(100, 895);
    QTest::newRow("under a top panel") << QPoint(100, -680) << screen << panels << QPoint(100, 30);
    QTest::newRow("beside a left panel") << QPoint(10, 100) << screen << panels << QPoint(48, 760);
    QTest::newRow("clear of every panel") << QPoint(100, 100) << screen << panels << QPoint(100, 760);
}

void TestPopupLayout::keptOnScreen() {
    QFETCH(QPoint, board);
    QFETCH(QSize, screen);
    QFETCH(QRect, workArea);
    Application::instance().setScreenSizeOverride(screen);
    if (!workArea.isNull())
        Application::instance().setWorkAreaOverride(workArea);
    BoardFixture f({}, QRect(board, QSize(600, 622)), false);
    TBoardHighlight* h = f.add(QStringLiteral("H"), THighlightType::htOptions, QStringLiteral("LED info"));
    f.paint();
    h->Perform(CM_MOUSEENTER, 0);
    QVERIFY(h->Popup());
    QCOMPARE(h->Popup()->BoundsRect().size(), QSize(194, 141));
    QTEST(h->Popup()->BoundsRect().topLeft(), "expected");
}

// Enlarging stretches the memo and the status bar and keeps the buttons at the bottom;
// shrinking below the opening size is refused.
void TestPopupLayout::resizing() {
    BoardFixture f({}, QRect(134, 98, 600, 622), true);
    auto* radio = new TRadioPanel(f.form.get());
    radio->SetParent(f.form.get());
    radio->SetBounds(744, 97, 201, 200);
    radio->SetFinalAnchors(akLeft | akTop | akRight);
    TBoardHighlight* h =
        f.add(QStringLiteral("H"), THighlightType::htSettings, QStringLiteral("Mode Settings"));
    TPopupForm* popup = enterWithPanel(f, h, radio);
    QVERIFY(popup);
    const QRect opened = popup->BoundsRect();
    popup->SetBounds(opened.left(), opened.top(), opened.width() + 100, opened.height() + 50);
    QCOMPARE(QSize(popup->ClientWidth(), popup->ClientHeight()), QSize(301, 359));
    QCOMPARE(boundsOf(popup, "StatusMemo"), QRect(6, 201, 289, 108));
    QCOMPARE(boundsOf(popup, "PopupStatus"), QRect(0, 340, 301, 19));
    QCOMPARE(boundsOf(popup, "PreviousButton"), QRect(6, 315, 58, 25));
    QCOMPARE(boundsOf(popup, "DoneButton"), QRect(237, 315, 58, 25));
    QCOMPARE(boundsOf(popup, "NextButton").top(), 315);
    QCOMPARE(radio->BoundsRect(), QRect(0, 0, 301, 200));

    popup->SetBounds(opened.left(), opened.top(), 100, 100);
    QCOMPARE(popup->BoundsRect().size(), opened.size());
}

// Where the window system gives a tool window no caption that fits (Wayland), the popup draws
// its own at the top and has no frame: the client area keeps the size and the controls it has
// under a window manager's caption, the caption adds its height to the outer size, and its one
// button, the close box, closes the popup as the close box of a frame does.
void TestPopupLayout::ownCaptionWhereTheSystemGivesNone() {
    Application::instance().setFramesToolWindowsOverride(false);
    BoardFixture f({}, QRect(134, 98, 600, 622), true);
    auto* radio = new TRadioPanel(f.form.get());
    radio->SetParent(f.form.get());
    radio->SetBounds(744, 97, 201, 200);
    TBoardHighlight* h =
        f.add(QStringLiteral("ModeHLT"), THighlightType::htSettings, QStringLiteral("Mode Settings"));
    TPopupForm* popup = enterWithPanel(f, h, radio);
    QVERIFY(popup);
    ToolCaption* caption = popup->captionBar();
    QVERIFY(caption);
    QVERIFY(popup->windowFlags() & Qt::FramelessWindowHint);
    const int bar = caption->height();
    QVERIFY(bar >= caption->fontMetrics().height());
    QCOMPARE(QSize(popup->ClientWidth(), popup->ClientHeight()), QSize(201, 309));
    QCOMPARE(popup->BoundsRect().size(), QSize(201, 309 + bar));
    QCOMPARE(popup->size(), popup->BoundsRect().size());
    QCOMPARE(caption->geometry(), QRect(0, 0, 201, bar));
    // The controls lie below the caption, where a frame's client area would begin.
    QCOMPARE(radio->geometry().topLeft(), QPoint(0, bar));
    QCOMPARE(boundsOf(popup, "DoneButton"), QRect(137, 265, 58, 25));
    auto* done = dynamic_cast<TButton*>(popup->FindComponent(QStringLiteral("DoneButton")));
    QCOMPARE(done->geometry().topLeft(), QPoint(137, 265 + bar));
    // Drawn: the caption's band differs from the face of the client area below it.
    const QImage shot = popup->grab().toImage();
    QVERIFY(shot.pixel(2, bar / 2) != shot.pixel(2, bar + 202));

    const QList<QAbstractButton*> buttons = caption->findChildren<QAbstractButton*>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.front(), caption->closeBox());
    QCOMPARE(caption->closeBox()->accessibleName(), QStringLiteral("Close"));
    QCOMPARE(caption->closeBox()->focusPolicy(), Qt::NoFocus);
    QVERIFY(caption->closeBox()->geometry().right() < popup->width());
    QTest::mouseClick(caption->closeBox(), Qt::LeftButton);
    QVERIFY(!popup->isVisible());
    QVERIFY(!popup->Visible());
    // Opened again: the same caption, still one.
    h->Perform(CM_MOUSEENTER, 0);
    QCOMPARE(h->Popup(), popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->findChildren<ToolCaption*>().size(), 1);
}

// Every popup's title is drawn whole beside the close box, in the narrowest popup there is.
void TestPopupLayout::ownCaptionFitsEveryTitle() {
    Application::instance().setFramesToolWindowsOverride(false);
    const char* titles[] = {"Mode Settings", "LED info", "USB Connector",    "I/O LED",
                            "Comm LEDs",     "I/O Pins", "Serial Connector", "Input Filters"};
    for (const char* title : titles) {
        BoardFixture f({}, QRect(134, 98, 600, 622), true);
        TBoardHighlight* h =
            f.add(QStringLiteral("H"), THighlightType::htOptions, QString::fromLatin1(title));
        f.paint();
        h->Perform(CM_MOUSEENTER, 0);
        TPopupForm* popup = h->Popup();
        QVERIFY(popup && popup->captionBar());
        QCOMPARE(popup->Width(), TPopupForm::kMinOuterWidth);
        QCOMPARE(popup->Caption(), QString::fromLatin1(title));
        const ToolCaption* caption = popup->captionBar();
        const int needed = caption->fontMetrics().horizontalAdvance(popup->Caption());
        QVERIFY2(caption->titleRect().width() >= needed, qPrintable(QStringLiteral("%1: %2 of %3 pixels")
                                                                        .arg(QString::fromLatin1(title))
                                                                        .arg(caption->titleRect().width())
                                                                        .arg(needed)));
        QVERIFY(caption->titleRect().right() < caption->closeBox()->x());
    }
}

QTEST_MAIN(TestPopupLayout)
// A hidden popup gives back the buffer it was painted into; shown again, it gets a buffer of
// its size with the whole window painted in it, the same pixels a fresh rendering gives.
// A popup is closed and shown again on every hover: it keeps its native window and its window
// buffer while hidden, and shown again the window system gets what a fresh rendering gives.
void TestPopupLayout::closedPopupKeepsItsWindowAndBuffer() {
    BoardFixture f;
    auto* radio = Create<TRadioPanel>(f.form.get(), f.form.get(), QStringLiteral("ModePNL"));
    TBoardHighlight* h =
        f.add(QStringLiteral("H"), THighlightType::htSettings, QStringLiteral("Mode Settings"));
    TPopupForm* popup = enterWithPanel(f, h, radio);
    QVERIFY(popup && QTest::qWaitForWindowExposed(popup));
    QTRY_COMPARE(popup->backingStore()->size(), popup->size());
    const WId native = popup->internalWinId();

    popup->Close();
    QVERIFY(!popup->Visible() && !popup->isVisible());
    QTest::qWait(20); // what the hide leaves for later has run
    QCOMPARE(popup->internalWinId(), native);
    QCOMPARE(popup->backingStore()->size(), popup->size());

    popup->showForm();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QCOMPARE(popup->internalWinId(), native);
    const QImage shown =
        popup->screen()->grabWindow(popup->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage rendered = popup->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), rendered.size());
    QVERIFY(shown == rendered);
}

// A form that is not a tool window (the help window, the support windows) is hidden far longer
// than it is shown: hidden, it gives its window buffer back (keeping its native window); shown
// again, it gets a buffer of its size and is painted whole.
void TestPopupLayout::hiddenFormGivesBackItsWindowBuffer() {
    const TForm main(nullptr); // the first form is the main form, which closes the toolkit's way
    TForm form(nullptr);
    form.SetBorderStyle(TFormBorderStyle::bsSizeable);
    form.SetBounds(100, 100, 320, 240);
    form.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.backingStore()->size(), form.size());
    const WId native = form.internalWinId();

    form.Close();
    QVERIFY(!form.isVisible());
    QTRY_COMPARE(form.backingStore()->size(), QSize(1, 1));
    QCOMPARE(form.internalWinId(), native);

    form.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.backingStore()->size(), form.size());
    const QImage shown =
        form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage rendered = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), rendered.size());
    QVERIFY(shown == rendered);
}

#include "tst_popup_layout.moc"
