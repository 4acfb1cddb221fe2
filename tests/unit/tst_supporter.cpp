// The support component's start-up, texts, windows and timer, in a small owner window.
#include "SupporterFixture.h"

#include "components/support/HelpForm.h"
#include "components/support/TechForm.h"
#include "driver/LLDrenlo.h"
#include "platform/controls/Button.h"
#include "platform/controls/Memo.h"
#include "platform/controls/RichEdit.h"
#include "platform/core/OutOfResources.h"

#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <thread>

namespace {

// Stands in for the library opener and answers with the null handle that means the library could
// not be opened.
void* refuseToLoad(const char*, int) {
    return nullptr;
}
// Installed by refusedTimer to make every request for a timer fail; cleanup() takes it out again.
bool refuseTimer() {
    return false;
}

// The help document for the main window's values, as it must come out, byte for byte.
const char* const kMainWindowHelpDocument =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
    "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
    "\\red255\\green64"
    "\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n"
    "{\\b Tavrion Morvex Series Settings Program}\\par\\par\\fs24\r\n"
    "This program will help you configure the option jumpers and settings associated with this product. You "
    "should have the product in-hand when first using this program.\\par\\par\r\n"
    "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
    "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional "
    "features of the product family.\\par\\par\r\n"
    "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
    "controlling the hardware device. Run this settings program again once the card is installed. Repeat the "
    "{\\cf1 setup circles} (using the same settings) to configure this program, then perform the {\\cf3 "
    "calibration circles}.\\par\\par\r\n"
    "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, {\\cf2 "
    "features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. You "
    "can "
    "have all or as many of these popups onscreen at the same time as you desire.\\par\\par\r\n"
    "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration "
    "options "
    "for each port are handled identically; this program only shows the setup once, but you need to perform "
    "this setup for each group of options on your device.\\par\\par\r\n"
    "}";

// Enough of the optional note to tell whether the document contains it; textsFollowTheFlags looks
// for it in step with the multi-port flag.
const char* const kNoteStart = "{\\fs32\\b Note:} Make sure";

using SupporterAction = std::function<void(TSetupSupporter&)>;
using Thrower = std::function<void()>;

} // namespace

// Lets the std::function types be stored in QVariant, which QtTest needs to use them as table
// columns.
Q_DECLARE_METATYPE(SupporterAction)
Q_DECLARE_METATYPE(Thrower)

class TestSupporter : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls initTestCase once before the first test, cleanup after each test function and
    // each data row, and cleanupTestCase once at the end.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void constructorDefaults();
    void mainWindowValues();
    void textsFollowTheFlags_data();
    void textsFollowTheFlags();
    void helpViewShowsTheDocument_data();
    void helpViewShowsTheDocument();
    void headerLabel();
    void helpWindowScalesWithTheScreen_data();
    void helpWindowScalesWithTheScreen();
    void helpWindowCentredOnTheMainWindowOnce_data();
    void helpWindowCentredOnTheMainWindowOnce();
    void techWindow();

    void idleHookRunsOnce();
    void firstTickShowsTheHelpWindow();
    void timerRunsExactlyWhileNeeded();
    void reevaluationRestartsThePeriod_data();
    void reevaluationRestartsThePeriod();
    void refusedTimer();
    void timerRefusedByThePlatform();
    void errorInTickIsReportedAndStateKept_data();
    void errorInTickIsReportedAndStateKept();

    void keysOnTheHelpWindow_data();
    void keysOnTheHelpWindow();
    void startSendsTourToFirstBoardImage_data();
    void startSendsTourToFirstBoardImage();
    void helpMenuShowsTheWindowsAgain();
};

void TestSupporter::initTestCase() {
    // No driver library in these tests: the card list finds none.
    LLDrenlo::ResetDriverBindingForTests();
    // Set before any test builds a supporter, so the result does not depend on whether the machine
    // running the tests has the driver installed.
    LLDrenlo::SetLibraryOpenerForTests(&refuseToLoad);
}

void TestSupporter::cleanupTestCase() {
    LLDrenlo::SetLibraryOpenerForTests(nullptr);
}

void TestSupporter::cleanup() {
    // The setting is static and shared by all supporters. Clearing it here, and not at the end of
    // refusedTimer, means that it is also cleared when that test stops at a failed check.
    TSetupSupporter::SetTimerAvailabilityForTests(nullptr);
}

void TestSupporter::constructorDefaults() {
    // No owner and no start-up: what is checked below comes from the constructor alone.
    TSetupSupporter s(nullptr);
    QVERIFY(!s.UseCardNameB());
    QVERIFY(!s.MultiPort());
    QCOMPARE(s.Channels(), std::uint8_t(8));
    QVERIFY(s.ChangeButtons());
    QVERIFY(s.bSeries());
    QVERIFY(!s.HelpPending());
    QVERIFY(!s.Calibrating());
    // Nothing is pending and no calibration runs, so there is no reason for the timer to be
    // active.
    QVERIFY(!s.Timer().isActive());
    // The label and the windows are made at start-up, so their accessors return null until then.
    QVERIFY(!s.HeaderLabel() && !s.HelpForm() && !s.TechForm() && !s.PCIForm());
}

void TestSupporter::mainWindowValues() {
    SupporterFixture f;
    // The whole document is compared before start-up, which shows that the text is built from the
    // property values and needs no window.
    QCOMPARE(f.supporter->HelpDocument(), QString::fromLatin1(kMainWindowHelpDocument));
    QCOMPARE(
        f.supporter->SupportText(),
        QStringLiteral(
            "There are several ways to get technical support. First and fastest is to skim the "
            "relevant sections of the manual. However, some questions require personal assistance, "
            "and Tavrion stands ready to provide that help. You can call us ") +
            QString::fromLatin1(layout::kSupporter.callHow) +
            QStringLiteral(" for any of your product questions.\r\n\r\nIn order to provide the best and "
                           "fastest support possible, we ask that you be at your computer when you call, and "
                           "have the Tavrion product manual and Software Master CD at hand."));
    // Start-up comes after the text checks; the label and menu checked below depend on it.
    f.startUp();
    QVERIFY(f.reports.isEmpty());
    QCOMPARE(f.supporter->HeaderLabel()->Caption(), QStringLiteral("Morvex Series Settings Program"));
    QVERIFY(!f.supporter->PCIForm());
    QVERIFY(!f.window->FindComponent(QStringLiteral("PCIForm")));
    // No OnGetCardString handler is set here, so start-up makes no card list window and adds
    // nothing to the File menu.
    QCOMPARE(f.file->Count(), 1); // "&Exit" only
}

void TestSupporter::textsFollowTheFlags_data() {
    QTest::addColumn<bool>("series");
    QTest::addColumn<bool>("useB");
    QTest::addColumn<bool>("multiPort");
    QTest::addColumn<bool>("cardList");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("tail"); // the document after the sentence that ends in "desire."

    // Shared by the rows with the multi-port flag set; in the others the document goes on without
    // it.
    const QString note = QStringLiteral(
        "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration "
        "options for each port are handled identically; this program only shows the setup once, but you need "
        "to perform this setup for each group of options on your device.\\par\\par\r\n");
    // With a card list but no driver library, no card is found: the header takes its other form.
    QTest::newRow("series, name A") << true << false << false << false
                                    << "Tavrion Alpha Series Settings Program"
                                    << "Alpha Series Settings Program"
                                    << "}";
    // Without the series flag the word "Series" disappears from both the title and the header.
    QTest::newRow("no series") << false << false << true << false << "Tavrion Alpha Settings Program"
                               << "Alpha Settings Program" << note + "}";
    QTest::newRow("name B") << true << true << true << false << "Tavrion Beta Series Settings Program"
                            << "Beta Series Settings Program" << note + "}";
    // The handler is there but no card is, so the header says so, while the title in the document
    // keeps its normal form. The hint about the File menu follows the last fixed paragraph.
    QTest::newRow("card list") << true << false << false << true << "Tavrion Alpha Series Settings Program"
                               << "No Alpha Series Card Found"
                               << "To see a list of Alpha cards installed, click \"Display Alpha Cards "
                                  "Installed\" under the File menu.\\par\\par\r\n}";
    // All three switches are moved at once. The note must come before the card list hint, and
    // without the series flag the header shrinks to "No Beta Found".
    QTest::newRow("card list, name B, no series")
        << false << true << true << true << "Tavrion Beta Settings Program"
        << "No Beta Found"
        << note + "To see a list of Beta cards installed, click \"Display Beta Cards Installed\" under the "
                  "File menu.\\par\\par\r\n}";
}

void TestSupporter::textsFollowTheFlags() {
    QFETCH(bool, series);
    QFETCH(bool, useB);
    QFETCH(bool, multiPort);
    QFETCH(bool, cardList);
    QFETCH(QString, title);
    QFETCH(QString, header);
    QFETCH(QString, tail);

    SupporterFixture f;
    TSetupSupporter& s = *f.supporter;
    // Both names differ from the default and from each other, so the wrong choice between them
    // would be visible in every text.
    s.SetCardNameA(QStringLiteral("Alpha"));
    s.SetCardNameB(QStringLiteral("Beta"));
    s.SetbSeries(series);
    s.SetUseCardNameB(useB);
    s.SetMultiPort(multiPort);
    // Assigning the handler is what switches the card list on; there is no separate flag for it.
    if (cardList)
        s.OnGetCardString = [](Component*, std::int32_t) { return QStringLiteral("card"); };
    const QString card = useB ? QStringLiteral("Beta") : QStringLiteral("Alpha");

    const QString doc = s.HelpDocument();
    // The match includes the control words on both sides, so the title must fill its bold group
    // exactly and be followed directly by the first sentence.
    QVERIFY(
        doc.contains(QStringLiteral("\\cf0\r\n{\\b ") + title + QStringLiteral("}\\par\\par\\fs24\r\nThis")));
    QCOMPARE(doc.contains(QLatin1String(kNoteStart)), multiPort);
    const QString cardSentence = QStringLiteral("To see a list of ") + card +
                                 QStringLiteral(" cards installed, click \"Display ") + card +
                                 QStringLiteral(" Cards Installed\" under the File menu.\\par\\par\r\n}");
    QCOMPARE(doc.contains(cardSentence), cardList);
    // The optional pieces follow the last fixed one, in their order, and the document closes.
    const QString last =
        QStringLiteral("as many of these popups onscreen at the same time as you desire.\\par\\par\r\n");
    // Cuts the document after its last fixed sentence and compares all that remains, so a piece in
    // the wrong order or one too many fails here.
    QCOMPARE(doc.mid(doc.lastIndexOf(last) + last.size()), tail);

    f.startUp();
    QVERIFY(f.reports.isEmpty());
    QCOMPARE(s.HeaderLabel()->Caption(), header);
    // The card list window exists exactly when a handler was assigned, even though no card was
    // found.
    QCOMPARE(s.PCIForm() != nullptr, cardList);
}

void TestSupporter::helpViewShowsTheDocument_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("main window") << "Tavrion"
                                 << "Tavrion Morvex Series Settings Program";
    // RTF's own characters in a name are shown as they are, not read as RTF.
    QTest::newRow("braces and backslash") << "A{B}\\par C"
                                          << "A{B}\\par C Morvex Series Settings Program";
}

void TestSupporter::helpViewShowsTheDocument() {
    QFETCH(QString, company);
    QFETCH(QString, firstLine);
    SupporterFixture f;
    // Set before startUp(), which makes the help window and fills it with the document.
    f.supporter->SetCompanyName(company);
    f.startUp();
    THelpForm* help = f.supporter->HelpForm();
    QVERIFY(help);
    const QString text = help->HelpRich->toPlainText();
    // Takes the text up to the first newline. If the \par in the second company name were read as
    // RTF, the line would end after it and the braces would be gone.
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), firstLine);
    QVERIFY(text.contains(
        QStringLiteral("Note: Make sure to set the jumpers for each option group ") + QChar(0x2014) +
        QStringLiteral(" the configuration"))); // the control word's delimiting space is eaten
    QVERIFY(text.contains(QStringLiteral("You can have all or as many of these popups onscreen")));
    QVERIFY(help->HelpRich->isReadOnly());
    QCOMPARE(help->HelpRich->palette().color(QPalette::Base), QColor(221, 221, 221));
    QCOMPARE(help->HelpRich->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The document is longer than the view and opens at its top.
    f.tick();
    QVERIFY(help->isVisible());
    // A maximum above 0 proves that there is something to scroll; without that, the check for
    // position 0 would say nothing.
    QVERIFY(help->HelpRich->verticalScrollBar()->maximum() > 0);
    QCOMPARE(help->HelpRich->verticalScrollBar()->value(), 0);
}

void TestSupporter::headerLabel() {
    SupporterFixture f;
    f.startUp();
    TLabel* label = f.supporter->HeaderLabel();
    QVERIFY(label);
    // The label is both owned by the window, so that it can be found by name, and placed in it as
    // a child; the next check covers the second.
    QCOMPARE(f.window->FindComponent(QStringLiteral("HeaderLabel")), label);
    QCOMPARE(label->Parent(), f.window.get());
    QCOMPARE(label->Align(), TAlign::alTop);
    QCOMPARE(label->Top(), 0);
    QCOMPARE(label->Width(), f.window->ClientWidth());
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QCOMPARE(label->font().family(), QStringLiteral("Tahoma"));
    // 18 * 96 / 72 = 24. The font is set in pixels, so the size does not change with the
    // resolution of the test machine.
    QCOMPARE(label->font().pixelSize(), 24); // 18 pt at 96 pixels per inch
    QVERIFY(label->font().bold());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
}

void TestSupporter::helpWindowScalesWithTheScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("client");
    // The base size is 305 x 138 and the factor s is the screen width divided by 800, never less
    // than 1. The result is rounded to whole pixels.
    QTest::newRow("800x600: s = 1") << QSize(800, 600) << QSize(305, 138);
    QTest::newRow("640x480: s = 0.8 raised to 1") << QSize(640, 480) << QSize(305, 138);
    // s = 1024 / 800 = 1.28, so 305 * 1.28 = 390.4 gives 390 and 138 * 1.28 = 176.64 gives 177.
    QTest::newRow("1024x768: 176.64 rounds up") << QSize(1024, 768) << QSize(390, 177);
    // s = 1000 / 800 = 1.25. The height 172.5 lies exactly halfway and goes to the even neighbour
    // 172, where ordinary rounding would give 173. The width is 381.25 and gives 381.
    QTest::newRow("1000x1000: 172.5 rounds to even") << QSize(1000, 1000) << QSize(381, 172);
    // 1920 / 800 = 2.4 while 1080 / 600 would be 1.8, so this row proves that the width alone sets
    // the factor: 305 * 2.4 = 732 and 138 * 2.4 = 331.2.
    QTest::newRow("1920x1080: s = 2.4") << QSize(1920, 1080) << QSize(732, 331);
}

void TestSupporter::helpWindowScalesWithTheScreen() {
    QFETCH(QSize, screen);
    QFETCH(QSize, client);
    SupporterFixture f;
    // Must come before startUp(), because the window already has its scaled size while it is still
    // hidden.
    Application::instance().setScreenSizeOverride(screen);
    f.startUp();
    THelpForm* help = f.supporter->HelpForm();
    QVERIFY(help && !help->isVisible());

    // The children follow their anchors while the window is still hidden, and showing it moves nothing.
    for (int shown = 0; shown < 2; ++shown) {
        QCOMPARE(QSize(help->ClientWidth(), help->ClientHeight()), client);
        // The text view takes all the added height and the button moves down by the same amount.
        // For 390 x 177 the growth is 39: the view is 112 high and ends at 136, and the button
        // starts at 144, 8 pixels below as in the base size.
        const int grownBy = client.height() - 138;
        QCOMPARE(help->HelpRich->BoundsRect(), QRect(0, 24, client.width(), 73 + grownBy));
        QCOMPARE(help->StartButton->Top(), 105 + grownBy);
        QCOMPARE(help->StartButton->Width(), 173);
        // One pixel of slack, because an odd difference cannot be split evenly: (390 - 173) / 2 is
        // 108.5.
        QVERIFY(qAbs(help->StartButton->Left() - (client.width() - 173) / 2) <= 1);
        QCOMPARE(help->HelpLabel->Width(), client.width());
        // The first pass checks the hidden window; the tick then shows it and the second pass
        // repeats the same checks.
        if (!shown) {
            f.tick();
            QVERIFY(help->isVisible());
        }
    }
}

void TestSupporter::helpWindowCentredOnTheMainWindowOnce_data() {
    // The help window's client area is 305 x 138 on an 800 x 600 screen; with the frame
    // (left 2, top 20, right 3, bottom 3) its outer size is 310 x 161. The rule:
    // left = main left + (main width - 310) div 2, top likewise with 161, each raised to 0
    // when negative; div truncates toward zero.
    QTest::addColumn<QRect>("mainBounds");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("inside") << QRect(100, 50, 800, 600) << QPoint(345, 269); // 100 + 245, 50 + 219
    QTest::newRow("odd differences truncate") << QRect(7, 9, 601, 404) << QPoint(152, 130); // 291/2, 243/2
    // Rounding down instead would give -55 and -31 and so the point (45, 69), one pixel off in
    // both directions.
    QTest::newRow("smaller main window, toward zero")
        << QRect(100, 100, 201, 100) << QPoint(46, 70); // -109/2 = -54, -61/2 = -30
    // -400 + (200 - 310) div 2 = -455 and -300 + (100 - 161) div 2 = -330, both raised to 0.
    QTest::newRow("negative raised to 0") << QRect(-400, -300, 200, 100) << QPoint(0, 0);
}

void TestSupporter::helpWindowCentredOnTheMainWindowOnce() {
    QFETCH(QRect, mainBounds);
    QFETCH(QPoint, expected);
    Application& app = Application::instance();
    const int kind = static_cast<int>(TFormBorderStyle::bsSizeable);
    // The margins are kept in the one Application object that all tests share, so the platform's
    // own values are saved here and put back once the position is checked.
    const QMargins platformFrame = app.frameMargins(kind);
    // Fixed margins make the outer size the same on every platform: 305 + 2 + 3 = 310 and 138 + 20
    // + 3 = 161.
    app.learnFrameMargins(kind, QMargins(2, 20, 3, 3));
    SupporterFixture f;
    app.setScreenSizeOverride(QSize(800, 600));
    // The main window gets its place before the tick, since the help window is centred on it when
    // it is first shown.
    f.window->SetBounds(mainBounds.x(), mainBounds.y(), mainBounds.width(), mainBounds.height());
    f.startUp();
    THelpForm* help = f.supporter->HelpForm();
    QCOMPARE(QSize(help->ClientWidth(), help->ClientHeight()), QSize(305, 138));
    QCOMPARE(help->BoundsRect().size(), QSize(310, 161));
    f.tick();
    QVERIFY(help->isVisible());
    QCOMPARE(help->BoundsRect().topLeft(), expected);
    app.learnFrameMargins(kind, platformFrame);

    // Afterwards it keeps wherever it was, even when the main window moved.
    help->SetBounds(20, 30, help->Width(), help->Height());
    help->Hide();
    f.window->SetBounds(300, 300, 400, 400);
    // Centring again on the moved main window would give 300 + 45 = 345 and 300 + 119 = 419, far
    // from the (20, 30) expected below.
    f.supporter->ShowHelpWindow();
    QVERIFY(help->isVisible());
    QCOMPARE(help->BoundsRect().topLeft(), QPoint(20, 30));
}

void TestSupporter::techWindow() {
    SupporterFixture f;
    f.startUp();
    TTechForm* tech = f.supporter->TechForm();
    QVERIFY(tech && !tech->isVisible());
    QCOMPARE(f.window->FindComponent(QStringLiteral("TechForm")), tech);
    QCOMPARE(tech->Caption(), QStringLiteral("Technical Support"));
    QVERIFY(tech->windowFlags() & Qt::WindowStaysOnTopHint);
    // The size does not follow the screen as the help window's does. The memo ends at 89, the
    // button starts 8 pixels below at 97 and is 25 high, which makes 122.
    QCOMPARE(QSize(tech->ClientWidth(), tech->ClientHeight()), QSize(305, 122));
    QCOMPARE(tech->TechMemo->BoundsRect(), QRect(0, 0, 305, 89));
    QCOMPARE(tech->CloseButton->BoundsRect(), QRect(116, 97, 73, 25));
    QCOMPARE(tech->CloseButton->Caption(), QStringLiteral("Close"));
    QVERIFY(tech->TechMemo->isReadOnly());
    const QStringList lines = tech->TechMemo->Lines();
    // The support text separates its two paragraphs with two line ends, so the empty line between
    // them is a line of its own.
    QCOMPARE(lines.size(), 3); // two paragraphs, an empty line between them
    QVERIFY(lines[0].startsWith(QStringLiteral("There are several ways")));
    QVERIFY(lines[1].isEmpty());
    QVERIFY(lines[2].endsWith(QStringLiteral("Software Master CD at hand.")));

    f.tech->Click();
    QVERIFY(tech->isVisible());
    // The key goes to the memo, not to the window, so this checks that the memo does not keep
    // Escape for itself.
    QTest::keyClick(tech->TechMemo, Qt::Key_Escape);
    QVERIFY(!tech->isVisible());
    f.tech->Click();
    QVERIFY(tech->isVisible());
    // Closing only hides the window. The same object is shown again, and neither its text nor its
    // size may have changed.
    QCOMPARE(tech->TechMemo->Lines(), lines);
    QCOMPARE(QSize(tech->ClientWidth(), tech->ClientHeight()), QSize(305, 122));
    tech->CloseButton->click();
    QVERIFY(!tech->isVisible());
}

void TestSupporter::idleHookRunsOnce() {
    SupporterFixture f;
    f.hookIdle();
    Application& app = Application::instance();
    app.runIdle();
    // The hook removes itself when it runs. If it stayed, the next idle moment would go through
    // start-up a second time.
    QVERIFY(!app.OnIdle);
    THelpForm* help = f.supporter->HelpForm();
    QVERIFY(help && f.supporter->TechForm() && f.supporter->HeaderLabel());
    // Start-up makes the help window but does not show it; the flag leaves that to the first timer
    // tick.
    QVERIFY(f.supporter->HelpPending());
    const int components = f.window->ComponentCount();

    app.runIdle();
    // The same number of components and the same window pointer prove that the second idle run
    // built nothing.
    QCOMPARE(f.window->ComponentCount(), components);
    QCOMPARE(f.supporter->HelpForm(), help);
    QVERIFY(f.reports.isEmpty());
}

void TestSupporter::firstTickShowsTheHelpWindow() {
    SupporterFixture f;
    f.startUp();
    THelpForm* help = f.supporter->HelpForm();
    QVERIFY(!help->isVisible());
    QVERIFY(f.supporter->Timer().isActive());
    QCOMPARE(f.supporter->Timer().interval(), 100);
    // Waits for the real timer here, where most other tests call tick() and do not depend on time.
    QVERIFY(f.fireTimer());
    QVERIFY(help->isVisible());
    QVERIFY(!f.supporter->HelpPending());
    // Showing the window clears the pending flag, and with no calibration running nothing is left
    // to keep the timer on.
    QVERIFY(!f.supporter->Timer().isActive());
}

void TestSupporter::timerRunsExactlyWhileNeeded() {
    SupporterFixture f;
    TSetupSupporter& s = *f.supporter;
    // Gives every channel a good reading, so a calibration pass runs to its end without an error.
    s.OnGetCalibString = [](Component*, std::uint8_t, bool& bad) {
        bad = false;
        return QStringLiteral("OK");
    };
    int passes = 0;
    s.SetOnBeginCalib([&](Component*) { ++passes; });
    // The rule under test: the timer is active exactly when the help window is still to be shown
    // or calibration is on. It is checked again after each change below.
    auto invariantHolds = [&] { return s.Timer().isActive() == (s.HelpPending() || s.Calibrating()); };
    QVERIFY(invariantHolds() && !s.Timer().isActive());

    s.SetCalibrating(true); // before start-up: the cycle may run without the windows
    QVERIFY(invariantHolds() && s.Timer().isActive());
    f.startUp();
    QVERIFY(s.HelpPending() && s.Calibrating() && invariantHolds());

    // Both pending: the first tick only shows the help window, the next runs a pass.
    f.tick();
    QVERIFY(s.HelpForm()->isVisible());
    // Showing the window uses up the whole tick, so calibration has to wait for the next one.
    QCOMPARE(passes, 0);
    // The pending flag is gone, but calibration still needs the timer, so it must not be stopped
    // here.
    QVERIFY(!s.HelpPending() && invariantHolds() && s.Timer().isActive());
    f.tick();
    QCOMPARE(passes, 1);

    s.SetCalibrating(false);
    QVERIFY(invariantHolds() && !s.Timer().isActive());
    s.SetOnBeginCalib(nullptr); // re-evaluates, and finds nothing to do
    QVERIFY(!s.Timer().isActive());
    s.SetCalibrating(true);
    QVERIFY(s.Timer().isActive());
}

void TestSupporter::reevaluationRestartsThePeriod_data() {
    QTest::addColumn<SupporterAction>("trigger");
    QTest::addColumn<bool>("restarts");
    QTest::newRow("assigning OnBeginCalib")
        << SupporterAction([](TSetupSupporter& s) { s.SetOnBeginCalib([](Component*) {}); }) << true;
    QTest::newRow("UpdateTimer") << SupporterAction([](TSetupSupporter& s) { s.UpdateTimer(); }) << true;
    // The value is already true, so the setter changes nothing and the running period goes on.
    QTest::newRow("setting Calibrating to its value")
        << SupporterAction([](TSetupSupporter& s) { s.SetCalibrating(true); }) << false;
}

void TestSupporter::reevaluationRestartsThePeriod() {
    QFETCH(SupporterAction, trigger);
    QFETCH(bool, restarts);
    SupporterFixture f;
    TSetupSupporter& s = *f.supporter;
    s.SetCalibrating(true);
    QTest::qSleep(60); // no events run: the timer cannot fire meanwhile
    // Of the 100 ms period about 40 should be left after the sleep. The limit of 45 makes sure
    // that enough has passed for a restart to be recognised.
    QVERIFY(s.Timer().remainingTime() <= 45);
    trigger(s);
    QVERIFY(s.Timer().isActive());
    // After a restart nearly the full 100 ms remain; without one the value is still about 40. The
    // bound of 90 lies well clear of both.
    QCOMPARE(s.Timer().remainingTime() >= 90, restarts);
}

void TestSupporter::refusedTimer() {
    SupporterFixture f;
    // Set before startUp(), because start-up is what first asks for the timer.
    TSetupSupporter::SetTimerAvailabilityForTests(&refuseTimer);
    f.startUp();
    // During start-up the error is caught and reported once, with the same text that the exception
    // carries further down.
    QCOMPARE(f.reports, QStringList{QStringLiteral("Not enough timers available")});
    // Start-up got that far: the windows and the header exist, but the help window will not open by itself.
    QVERIFY(f.supporter->HelpForm() && f.supporter->TechForm() && f.supporter->HeaderLabel());
    QCOMPARE(f.supporter->HeaderLabel()->Caption(), QStringLiteral("Morvex Series Settings Program"));
    QVERIFY(!f.supporter->Timer().isActive());
    QVERIFY(!Application::instance().OnIdle);

    // Outside start-up nothing catches the error on the way, so it reaches whoever set the
    // property.
    QVERIFY_THROWS_EXCEPTION(EOutOfResources, f.supporter->SetCalibrating(true));
    try {
        f.supporter->UpdateTimer();
        QFAIL("UpdateTimer must throw while no timer can be had");
    } catch (const EOutOfResources& e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Not enough timers available"));
    }
    QVERIFY(!f.supporter->Timer().isActive());
    // More than two timer periods with events running, long enough for a timer that was wrongly
    // started to show the window.
    QTest::qWait(250);
    QVERIFY(!f.supporter->HelpForm()->isVisible());

    // Once a timer can be had again, the next re-evaluation brings the help window after all.
    TSetupSupporter::SetTimerAvailabilityForTests(nullptr);
    // The pending flag outlived the refusals, so no new start-up is needed to bring the window up.
    f.supporter->UpdateTimer();
    QVERIFY(f.fireTimer());
    QVERIFY(f.supporter->HelpForm()->isVisible());
}

// A thread without an event loop gets no timer from the platform: the request fails, and
// that answer is what UpdateTimer reports.
void TestSupporter::timerRefusedByThePlatform() {
    QString error;
    // Starts as true so that the last check passes only if the thread really stored the timer's
    // state.
    bool active = true;
    std::thread thread([&] {
        // Made inside the thread because a QTimer belongs to the thread that creates it, and a
        // plain std::thread has no Qt event dispatcher to run one.
        TSetupSupporter s(nullptr);
        try {
            s.SetCalibrating(true);
        } catch (const EOutOfResources& e) {
            error = QString::fromLatin1(e.what());
        }
        active = s.Timer().isActive();
    });
    // Both variables are written by the thread, so they may be read only after the join.
    thread.join();
    QCOMPARE(error, QStringLiteral("Not enough timers available"));
    QVERIFY(!active);
}

void TestSupporter::errorInTickIsReportedAndStateKept_data() {
    // What OnBeginCalib throws (nothing: the error comes from OnGetCalibString), and the report.
    QTest::addColumn<Thrower>("beginThrows");
    QTest::addColumn<QString>("expected");
    QTest::newRow("OnBeginCalib") << Thrower([] { throw std::runtime_error("begin failed"); })
                                  << QStringLiteral("begin failed");
    // The handler for the start of a pass does nothing here, so the pass gets as far as asking for
    // a channel value and fails there.
    QTest::newRow("OnGetCalibString") << Thrower([] {}) << QStringLiteral("channel failed");
    // An int is not derived from std::exception and has no message, so the report falls back to a
    // general sentence.
    QTest::newRow("a non-standard exception")
        << Thrower([] { throw 42; }) << QStringLiteral("An unexpected error occurred.");
}

void TestSupporter::errorInTickIsReportedAndStateKept() {
    QFETCH(Thrower, beginThrows);
    QFETCH(QString, expected);
    SupporterFixture f;
    TSetupSupporter& s = *f.supporter;
    int passes = 0;
    s.SetOnBeginCalib([&](Component*) {
        // Counted before the throw, so a pass that fails is still counted.
        ++passes;
        beginThrows();
    });
    // The return type must be written out: the body has no return statement, so the lambda would
    // otherwise return void and not fit the handler.
    s.OnGetCalibString = [&](Component*, std::uint8_t, bool&) -> QString {
        throw std::runtime_error("channel failed");
    };
    s.SetCalibrating(true);
    // Ticks through the real timer's connection: no exception may escape into the event loop,
    // and the timer keeps running after each.
    QVERIFY(f.fireTimer());
    // The second firing proves that the error in the first one did not stop the timer.
    QVERIFY(f.fireTimer());
    QCOMPARE(passes, 2);
    s.SetCalibrating(false);
    QVERIFY(f.reports.size() >= 2);
    QCOMPARE(f.reports.first(), expected);
    // The errors go to the report list and open no message box, which matters for a timer that
    // would raise one at every period.
    QVERIFY(f.boxes.isEmpty());

    // One tick by hand: the state is the same after it as before.
    s.SetCalibrating(true);
    f.reports.clear();
    f.tick();
    QCOMPARE(f.reports.size(), 1);
    // The error ends the pass but not the calibration, so the next tick tries again.
    QVERIFY(s.Calibrating() && s.Timer().isActive() && !s.HelpPending());

    // A message other than the timer's. The result starts at 7, so the 0 checked below must have
    // been set by the handler, and no further report means that no pass was run.
    TMessage other{WM_USER, 0, 0, 7};
    s.TimerWndProc(other);
    QCOMPARE(other.result, std::intptr_t(0));
    QCOMPARE(f.reports.size(), 1);
}

void TestSupporter::keysOnTheHelpWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inTextView");
    QTest::addColumn<bool>("pressesStart");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << false << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false << true;
    QTest::newRow("Esc in the text view") << int(Qt::Key_Escape) << true << true;
    // The text view keeps Enter for itself, so the window stays open; Esc in the row above passes
    // through to the button.
    QTest::newRow("Enter in the text view stays there") << int(Qt::Key_Return) << true << false;
}

void TestSupporter::keysOnTheHelpWindow() {
    QFETCH(int, key);
    QFETCH(bool, inTextView);
    QFETCH(bool, pressesStart);
    SupporterFixture f;
    f.startUp();
    f.tick();
    THelpForm* help = f.supporter->HelpForm();
    QVERIFY(help->isVisible());
    // One button serves as both default and cancel button, which is why Enter and Esc have the
    // same effect.
    QCOMPARE(help->defaultButton, help->StartButton);
    QCOMPARE(help->cancelButton, help->StartButton);
    // The casts give both branches the common type that the conditional operator needs.
    QWidget* target =
        inTextView ? static_cast<QWidget*>(help->HelpRich) : static_cast<QWidget*>(help->StartButton);
    target->setFocus();
    // Makes sure that the focus really moved, since the outcome for Enter depends on which child
    // has it.
    QCOMPARE(help->focusWidget(), target);
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    QCOMPARE(help->isVisible(), !pressesStart);
    // Pressing the button both hides the window and sends the tour message, once; when the key is
    // not taken up neither may happen.
    QCOMPARE(f.board->tourMessages, pressesStart ? 1 : 0);
}

void TestSupporter::startSendsTourToFirstBoardImage_data() {
    QTest::addColumn<int>("boardImages");
    QTest::newRow("derived board image after another child") << 1;
    QTest::newRow("two board images: the first only") << 2;
    QTest::newRow("no board image: only hides") << 0;
}

void TestSupporter::startSendsTourToFirstBoardImage() {
    QFETCH(int, boardImages);
    SupporterFixture f;
    RecordingBoardImage* second = nullptr;
    if (boardImages == 2) {
        // Made after the fixture's own board image, so it comes later in the window's list of
        // children and must be passed over.
        second = new RecordingBoardImage(f.window.get());
        second->SetParent(f.window.get());
    } else if (boardImages == 0) {
        delete f.board;
        // Cleared after the delete so that the check at the end skips the board image that no
        // longer exists.
        f.board = nullptr;
    }
    f.startUp();
    f.tick();
    THelpForm* help = f.supporter->HelpForm();
    QVERIFY(help->isVisible());
    help->StartButton->click();
    QVERIFY(!help->isVisible());
    if (f.board)
        QCOMPARE(f.board->tourMessages, 1);
    if (second)
        QCOMPARE(second->tourMessages, 0);
    // The walk passes over the window's first child, which is no board image, sending it nothing.
    QCOMPARE(f.before->tourMessages, 0);
}

void TestSupporter::helpMenuShowsTheWindowsAgain() {
    SupporterFixture f;
    f.howTo->Click(); // before start-up: nothing to show, nothing happens
    f.tech->Click();
    f.startUp();
    f.tick();
    THelpForm* help = f.supporter->HelpForm();
    // The HTML form holds the formatting as well as the text, so a view that was filled twice or
    // lost its colours would differ.
    const QString document = help->HelpRich->toHtml();
    const QSize size(help->ClientWidth(), help->ClientHeight());
    f.howTo->Click(); // already visible: stays so
    QVERIFY(help->isVisible());
    help->StartButton->click();
    QVERIFY(!help->isVisible());
    f.howTo->Click();
    QVERIFY(help->isVisible());
    // Showing the window again must neither load the document anew with other results nor scale
    // the window a second time.
    QCOMPARE(help->HelpRich->toHtml(), document);
    QCOMPARE(QSize(help->ClientWidth(), help->ClientHeight()), size);
}

// The tests use real widgets, so a full QApplication is needed and not the core application of a
// test without windows.
QTEST_MAIN(TestSupporter)
#include "tst_supporter.moc"
