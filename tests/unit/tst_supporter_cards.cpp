// The installed-card list of the support component, against the stand-in driver library
// (tests/driver_stubs) and without any library.
#include "SupporterFixture.h"

#include "components/support/HelpForm.h"
#include "components/support/PCIForm.h"
#include "driver/LLDrenlo.h"
#include "platform/controls/Button.h"
#include "platform/controls/Memo.h"

#include <QFileInfo>
#include <QtTest>

#include <dlfcn.h>

namespace {

// Encoded for dlopen and set once in initTestCase. The opener and setCardCount must use the same
// path, or the lookup there would miss the loaded library.
QByteArray standInPath;
// When true, the opener answers null, as dlopen does on failure. init() clears it, so one test's
// refusal doesn't reach the next.
bool refuseLoading = false;

// Loads the complete stand-in in place of the library asked for, or nothing.
void* standInOpener(const char*, int flags) {
    return refuseLoading ? nullptr : dlopen(standInPath.constData(), flags);
}

// Sets the number of cards the loaded stand-in reports; false when it is not loaded.
bool setCardCount(std::int32_t count) {
    void* library = dlopen(standInPath.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return false;
    auto setCount = reinterpret_cast<void (*)(std::int32_t)>(dlsym(library, "DrenloStubSetCardCount"));
    if (setCount)
        setCount(count);
    // Gives back the reference that the dlopen above added; the one held by the driver binding
    // stays. After this the pointer is only compared with null, not called.
    dlclose(library);
    return setCount != nullptr;
}

} // namespace

// Qt Test runs the private slots by name: initTestCase once at the start, init before every test
// function and data row, cleanupTestCase once at the end. A slot ending in _data supplies the rows
// for the slot it is named after.
class TestSupporterCards : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void cardLines_data();
    void cardLines();
    void unboundLibraryFindsNoCard();
    void windowAndMenuEntry();
    void menuEntryNeedsAFileMenu_data();
    void menuEntryNeedsAFileMenu();
    void cardStringErrorLeavesStartUp_data();
    void cardStringErrorLeavesStartUp();
};

void TestSupporterCards::initTestCase() {
    standInPath = qgetenv("MORVEX_DRENLO_FULL_STUB");
    // An unset variable and an empty one both give an empty array, so either falls back to the
    // path relative to the test program.
    if (standInPath.isEmpty())
        standInPath = QFile::encodeName(QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/../driver_stubs/full/libdrenlo.so"));
    // dlopen searches the system library directories for a name without a slash and resolves other
    // relative names against the working directory. An absolute path avoids both.
    standInPath = QFile::encodeName(QFileInfo(QFile::decodeName(standInPath)).absoluteFilePath());
    QVERIFY2(QFileInfo::exists(QFile::decodeName(standInPath)),
             "the stand-in driver library (target drenlo_stub_full) must be built");
    LLDrenlo::SetLibraryOpenerForTests(&standInOpener);
}

void TestSupporterCards::cleanupTestCase() {
    LLDrenlo::SetLibraryOpenerForTests(nullptr);
    LLDrenlo::ResetDriverBindingForTests();
}

// The binding is shared by the whole process, so each row has to start unbound and bind again
// through the opener.
void TestSupporterCards::init() {
    LLDrenlo::ResetDriverBindingForTests();
    refuseLoading = false;
}

void TestSupporterCards::cardLines_data() {
    QTest::addColumn<int>("cards");
    QTest::addColumn<QStringList>("strings"); // what the handler answers for cards 0, 1, ...
    QTest::addColumn<bool>("series");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("header");

    const QStringList none{QStringLiteral("No Card Found")};
    QTest::newRow("no card") << 0 << QStringList() << true << none << "No Morvex Series Card Found";
    QTest::newRow("no card, no series") << 0 << QStringList() << false << none << "No Morvex Found";
    // The three strings would show up in the memo if a negative count were taken as a reason to
    // ask the handler.
    QTest::newRow("negative count") << -3 << QStringList{"x", "y", "z"} << true << none
                                    << "No Morvex Series Card Found";
    QTest::newRow("empty strings add no line")
        << 3 << QStringList{"card 0", "", "card 2"} << true << QStringList{"card 0", "card 2"}
        << "Morvex Series Settings Program";
    // The header follows the lines found, not the count: two cards without text read the same as
    // no card.
    QTest::newRow("only empty strings")
        << 2 << QStringList{"", ""} << true << none << "No Morvex Series Card Found";
    QTest::newRow("one card, no series") << 1 << QStringList{"PCI card at 0xE000"} << false
                                         << QStringList{"PCI card at 0xE000"} << "Morvex Settings Program";
}

void TestSupporterCards::cardLines() {
    QFETCH(int, cards);
    QFETCH(QStringList, strings);
    QFETCH(bool, series);
    QFETCH(QStringList, lines);
    QFETCH(QString, header);

    SupporterFixture f;
    f.supporter->SetbSeries(series);
    QList<int> asked;
    f.supporter->OnGetCardString = [&](Component* sender, std::int32_t index) {
        // QVERIFY can't be used here, since it returns without a value from a lambda that returns
        // a string. An exception during start-up lands in f.reports, which is checked below.
        if (sender != f.supporter)
            throw std::logic_error("wrong sender");
        asked.append(index);
        return strings.value(index);
    };
    LLDrenlo::BindDriverLibrary(); // load the stand-in so its count can be set
    QVERIFY(LLDrenlo::DriverLibraryBound);
    QVERIFY(setCardCount(cards));

    f.startUp();
    QVERIFY(f.reports.isEmpty());
    TPCIForm* pci = f.supporter->PCIForm();
    QVERIFY(pci);
    QCOMPARE(pci->PCIMemo->Lines(), lines);
    QCOMPARE(f.supporter->HeaderLabel()->Caption(), header);
    // Each index is asked once, in ascending order, even when an answer is empty: 3 cards give 0,
    // 1, 2. With -3 the loop doesn't run, so no question is expected.
    QList<int> expectedAsks;
    for (int i = 0; i < cards; ++i)
        expectedAsks.append(i);
    QCOMPARE(asked, expectedAsks);
    // A start-up that gets through the card list leaves the help window pending with its timer
    // running; cardStringErrorLeavesStartUp checks the opposite.
    QVERIFY(f.supporter->HelpPending() && f.supporter->Timer().isActive());
}

void TestSupporterCards::unboundLibraryFindsNoCard() {
    refuseLoading = true;
    SupporterFixture f;
    int asked = 0;
    f.supporter->OnGetCardString = [&](Component*, std::int32_t) {
        ++asked;
        return QStringLiteral("card");
    };
    f.startUp();
    QVERIFY(f.reports.isEmpty());
    // The entry point stays null when loading is refused, and start-up has to cope with that
    // without a report.
    QVERIFY(!LLDrenlo::GetNumCards);
    QCOMPARE(asked, 0);
    QCOMPARE(f.supporter->PCIForm()->PCIMemo->Lines(), QStringList{QStringLiteral("No Card Found")});
    QCOMPARE(f.supporter->HeaderLabel()->Caption(), QStringLiteral("No Morvex Series Card Found"));
    QVERIFY(f.file->FindComponent(QStringLiteral("DisplayPCI")));
}

void TestSupporterCards::windowAndMenuEntry() {
    SupporterFixture f;
    f.supporter->SetUseCardNameB(true);
    f.supporter->SetCardNameB(QStringLiteral("Vexmor"));
    f.supporter->OnGetCardString = [](Component*, std::int32_t i) {
        return QStringLiteral("card %1").arg(i);
    };
    LLDrenlo::BindDriverLibrary();
    QVERIFY(setCardCount(2));
    f.startUp();

    auto* entry = dynamic_cast<TMenuItem*>(f.file->FindComponent(QStringLiteral("DisplayPCI")));
    QVERIFY(entry);
    // The new entry goes in front of Exit, which is the menu's only item before start-up.
    QCOMPARE(f.file->Count(), 2);
    QCOMPARE(f.file->Items(0), entry);
    QCOMPARE(f.file->Items(1), f.exit);
    QCOMPARE(entry->Caption(), QStringLiteral("Display Vexmor Cards Installed"));

    TPCIForm* pci = f.supporter->PCIForm();
    QCOMPARE(f.window->FindComponent(QStringLiteral("PCIForm")), pci);
    QCOMPARE(pci->Caption(), QStringLiteral("Vexmor Cards installed"));
    QVERIFY(pci->isVisible()); // opens during start-up, before the help window
    QVERIFY(!f.supporter->HelpForm()->isVisible());
    QVERIFY(pci->windowFlags() & Qt::WindowStaysOnTopHint);
    // The numbers fit together: the memo fills the width down to 89, and the button starts at 97
    // and is 25 high, ending at the client height of 122.
    QCOMPARE(QSize(pci->ClientWidth(), pci->ClientHeight()), QSize(305, 122));
    QCOMPARE(pci->PCIMemo->BoundsRect(), QRect(0, 0, 305, 89));
    QCOMPARE(pci->CloseButton->BoundsRect(), QRect(115, 97, 73, 25));
    QCOMPARE(pci->PCIMemo->font().family(), QStringLiteral("Tahoma"));
    QVERIFY(pci->PCIMemo->font().bold());
    const QStringList lines{QStringLiteral("card 0"), QStringLiteral("card 1")};
    QCOMPARE(pci->PCIMemo->Lines(), lines);

    pci->CloseButton->click();
    QVERIFY(!pci->isVisible());
    entry->Click();
    QVERIFY(pci->isVisible());
    // The key goes to the memo, not the form, so this also covers Escape while the memo has the
    // focus.
    QTest::keyClick(pci->PCIMemo, Qt::Key_Escape);
    QVERIFY(!pci->isVisible());
    entry->action()->trigger(); // as the menu does it
    QVERIFY(pci->isVisible());
    // Closing and reopening neither repeats nor clears the lines.
    QCOMPARE(pci->PCIMemo->Lines(), lines);
    QVERIFY(f.reports.isEmpty());
}

void TestSupporterCards::menuEntryNeedsAFileMenu_data() {
    QTest::addColumn<bool>("withMenu");
    QTest::addColumn<QString>("fileCaption");
    // The caption is unused in this row, as the fixture is built without a menu.
    QTest::newRow("no main menu") << false << QString();
    QTest::newRow("caption compared case-sensitively") << true << "&file";
    QTest::newRow("no \"&File\"") << true << "File";
}

void TestSupporterCards::menuEntryNeedsAFileMenu() {
    QFETCH(bool, withMenu);
    QFETCH(QString, fileCaption);
    SupporterFixture f(withMenu);
    // Changed before start-up, since that is when the entry is added to the menu.
    if (withMenu)
        f.file->SetCaption(fileCaption);
    f.supporter->OnGetCardString = [](Component*, std::int32_t) { return QStringLiteral("card"); };
    LLDrenlo::BindDriverLibrary();
    QVERIFY(setCardCount(1));
    f.startUp();
    QVERIFY(f.reports.isEmpty());
    if (withMenu) {
        QVERIFY(!f.file->FindComponent(QStringLiteral("DisplayPCI")));
        QCOMPARE(f.file->Count(), 1);
    }
    // The rest of the card list is built all the same.
    QVERIFY(f.supporter->PCIForm() && f.supporter->PCIForm()->isVisible());
    QCOMPARE(f.supporter->HeaderLabel()->Caption(), QStringLiteral("Morvex Series Settings Program"));
}

void TestSupporterCards::cardStringErrorLeavesStartUp_data() {
    QTest::addColumn<int>("cards");
    QTest::addColumn<QStringList>("strings"); // the answers before the card whose query fails
    QTest::addColumn<QStringList>("lines");   // what the memo keeps
    QTest::newRow("the first card fails") << 1 << QStringList() << QStringList();
    QTest::newRow("the third of four fails")
        << 4 << QStringList{"card 0", "card 1"} << QStringList{"card 0", "card 1"};
    QTest::newRow("an empty answer before the failure")
        << 3 << QStringList{"", "card 1"} << QStringList{"card 1"};
}

void TestSupporterCards::cardStringErrorLeavesStartUp() {
    QFETCH(int, cards);
    QFETCH(QStringList, strings);
    QFETCH(QStringList, lines);
    SupporterFixture f;
    f.supporter->OnGetCardString = [&](Component*, std::int32_t index) -> QString {
        // Cards beyond the prepared answers fail. With 4 cards and 2 answers, indexes 0 and 1
        // succeed and index 2 throws.
        if (index >= strings.size())
            throw std::runtime_error("card query failed");
        return strings.at(index);
    };
    LLDrenlo::BindDriverLibrary();
    QVERIFY(setCardCount(cards));
    f.startUp();
    // Exactly one report: the first failure ends the card queries, so card 3 of the four-card row
    // adds no second one.
    QCOMPARE(f.reports, QStringList{QStringLiteral("card query failed")});
    QVERIFY(f.supporter->PCIForm());
    // The lines of the cards before the failing one were added as they came.
    QCOMPARE(f.supporter->PCIForm()->PCIMemo->Lines(), lines);
    // The menu entry is present although the queries failed, but the header below is still empty
    // because it is filled in only after the list is complete.
    QVERIFY(f.file->FindComponent(QStringLiteral("DisplayPCI")));
    QVERIFY(f.supporter->HeaderLabel()->Caption().isEmpty());
    QVERIFY(!f.supporter->HelpPending());
    QVERIFY(!f.supporter->Timer().isActive());
}

// Supplies a main with the QApplication that the windows need. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSupporterCards)
#include "tst_supporter_cards.moc"
