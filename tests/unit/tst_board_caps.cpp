// Jumper caps on the photograph: the patches the program lays over the decoded JPEG show the caps
// where the photograph's generator puts them (it renders the expected pixels itself, from the
// board's own drawing), nothing outside the jumper blocks changes, the caps follow the jumpers,
// and with the caps off the board is the decoded photograph again, pixel for pixel.
#include "app/JumperCapMap.h"
#include "app/JumperSheet.h"
#include "app/MainForm.h"
#include "app/Resources.h"
#include "components/board/BoardHighlight.h"
#include "components/board/BoardImage.h"
#include "components/board/BoardOverlay.h"
#include "components/board/ShadeRing.h"
#include "components/jpeg/JPEGImage.h"
#include "components/jumpers/ThreeJumper.h"
#include "components/jumpers/TwoJumper.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/MenuItem.h"

#include "board_layout.h"
#include "jumper_headers.h"
#include "photograph.h"

#include <QtTest>
#include <map>

namespace {

QImage decodedPhotograph() {
    initAppResources();
    QFile file(QStringLiteral(":/board.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    TJPEGImage jpeg;
    jpeg.LoadFromData(file.readAll());
    return jpeg.Decode() ? jpeg.bitmap() : QImage();
}

// The generator's photograph with both mode blocks set to a mode row and the filters given.
QImage generatorPhotograph(int modeRow, const std::array<bool, 4>& filters) {
    std::map<QString, unsigned> masks;
    for (const char* ref : jumper_caps::kModeHeaders)
        masks[QString::fromLatin1(ref)] = jumper_caps::modeMask(kModeTable[static_cast<size_t>(modeRow)]);
    for (size_t i = 0; i < filters.size(); ++i)
        masks[QString::fromLatin1(jumper_caps::kFilterHeaders[i])] = jumper_caps::filterMask(filters[i]);
    return photograph(board_layout::buildWithCaps(masks));
}

std::vector<QRect> blockRects() {
    std::vector<QRect> rects;
    for (const char* ref : jumper_caps::kModeHeaders)
        rects.push_back(jumperHeader(QString::fromLatin1(ref)).patchRect());
    for (const char* ref : jumper_caps::kFilterHeaders)
        rects.push_back(jumperHeader(QString::fromLatin1(ref)).patchRect());
    return rects;
}

// RGB of a pixel, whatever its fourth byte.
QRgb rgb(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0x00FFFFFFu;
}

// The first pixel where two pictures differ inside (or, with inside false, outside) the rects.
QString firstDifference(const QImage& got, const QImage& want, const std::vector<QRect>& rects, bool inside) {
    if (got.size() != want.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const bool in =
                std::any_of(rects.begin(), rects.end(), [&](const QRect& r) { return r.contains(x, y); });
            if (in == inside && rgb(got, x, y) != rgb(want, x, y))
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(rgb(got, x, y), 6, 16, QLatin1Char('0'))
                    .arg(rgb(want, x, y), 6, 16, QLatin1Char('0'));
        }
    return {};
}

// A window that has painted, with the caps switched on or off through the File menu's entry.
void setCaps(TMainForm& f, bool on) {
    if (f.ShowCaps1->Checked() != on)
        f.ShowCaps1->Click();
    QCOMPARE(f.ShowCaps1->Checked(), on);
}

void pick(TMainForm& f, int index) {
    f.modeCOMBO->setCurrentIndex(index);
    emit f.modeCOMBO->activated(index);
}

} // namespace

class TestBoardCaps : public QObject {
    Q_OBJECT

    QImage photo_;
    std::map<int, QImage> expected_; // the generator's photograph per mode row, filters open

    const QImage& expectedFor(int row) {
        auto found = expected_.find(row);
        if (found == expected_.end())
            found = expected_.emplace(row, generatorPhotograph(row, {})).first;
        return found->second;
    }

  private slots:
    void initTestCase() {
        photo_ = decodedPhotograph();
        QCOMPARE(photo_.size(), QSize(600, 622));
    }

    // The File menu: the entries above "&Exit", each with its mnemonic; the caps entry is
    // unchecked at every start, port 2's submenu has "Same as Port 1" checked, then the modes.
    void fileMenuHoldsTheEntriesAboveExit() {
        TMainForm f;
        QStringList entries;
        for (int i = 0; i < f.File1->Count(); ++i)
            entries << f.File1->Items(i)->Name() + "=" + f.File1->Items(i)->Caption();
        QCOMPARE(entries, QStringList({"ShowCaps1=Show Jumper &Caps on Photograph",
                                       "Port2Mode1=Port &2 Mode for Photograph and Sheet",
                                       QString::fromUtf8("ExportSheet1=Export Jumper &Sheet\u2026"),
                                       QString::fromUtf8("PrintSheet1=&Print Jumper Sheet\u2026"),
                                       QString::fromUtf8("CheckJumpers1=Check &Jumpers on the Board\u2026"),
                                       "Exit2=&Exit"}));
        QStringList port2;
        for (int i = 0; i < f.Port2Mode1->Count(); ++i)
            port2 << f.Port2Mode1->Items(i)->Caption() + (f.Port2Mode1->Items(i)->Checked() ? "*" : "");
        QCOMPARE(port2, QStringList({"&Same as Port 1*", "RS 232 Mode", "RS 422 Mode", "RS 485 Two Wire Mode",
                                     "RS 485 Two Wire Mode-TERM", "RS 485 Four Wire Mode",
                                     "RS 485 Four Wire Mode-TERM", "Channel Disabled"}));
        QVERIFY(f.ShowCaps1->checkable());
        QVERIFY(!f.ShowCaps1->Checked());
        QCOMPARE(f.BoardImage1->Overlay().size(), size_t(0));
    }

    // The photograph shows the board as the program starts: the caps of "RS 232 Mode" on both
    // mode blocks and no filter cap, pixel for pixel the generator's board with those caps.
    void photographShowsTheStartState() {
        QCOMPARE(
            firstDifference(photograph(board_layout::build()), generatorPhotograph(kRs232, {}), {}, false),
            QString());
        // ... which is not what every other setting gives there.
        QVERIFY(!firstDifference(photograph(board_layout::build()), generatorPhotograph(kRs422, {}),
                                 blockRects(), true)
                     .isEmpty());
    }

    // Each patch's larger companion, for screens drawn from the photograph with twice the
    // pixels: twice the size, and the generator's larger board with those caps there (within
    // what its JPEG encoding changes), not the photograph's caps.
    void largerPatchesAreTheLargerBoardsCaps() {
        initAppResources();
        const int row = kRs485TwoWireTerm;
        const unsigned mask = jumper_caps::modeMask(kModeTable[static_cast<size_t>(row)]);
        const auto patch = loadOverlayPatch(QStringLiteral(":/caps/JP1-%1.png").arg(mask), true);
        QVERIFY(patch);
        QCOMPARE(patch->larger.size(), patch->pixels.size() * 2);
        QVERIFY(loadOverlayPatch(QStringLiteral(":/caps/JP1-%1.png").arg(mask), false)->larger.isNull());
        std::map<QString, unsigned> masks;
        for (const char* ref : jumper_caps::kModeHeaders)
            masks[QString::fromLatin1(ref)] = mask;
        const QImage capped = photograph(board_layout::buildWithCaps(masks), 2);
        const QImage start = photograph(board_layout::build(), 2);
        const QRect at(patch->origin * 2, patch->larger.size());
        double toCapped = 0, toStart = 0;
        for (int y = 0; y < at.height(); ++y)
            for (int x = 0; x < at.width(); ++x) {
                const QRgb got = patch->larger.pixel(x, y);
                const QRgb a = capped.pixel(at.left() + x, at.top() + y);
                const QRgb b = start.pixel(at.left() + x, at.top() + y);
                toCapped += std::abs(qRed(got) - qRed(a)) + std::abs(qGreen(got) - qGreen(a)) +
                            std::abs(qBlue(got) - qBlue(a));
                toStart += std::abs(qRed(got) - qRed(b)) + std::abs(qGreen(got) - qGreen(b)) +
                           std::abs(qBlue(got) - qBlue(b));
            }
        const double n = 3.0 * at.width() * at.height();
        qInfo("mean difference %.2f to the capped board, %.2f to the start state", toCapped / n, toStart / n);
        QVERIFY2(toCapped / n < 3 && toCapped * 4 < toStart,
                 qPrintable(QStringLiteral("mean difference %1 to the capped board, %2 to the start state")
                                .arg(toCapped / n)
                                .arg(toStart / n)));
    }

    // What the generator's board looks like with other caps: a cap changes nothing outside its
    // header's rectangle, which is what lets a patch drop into the JPEG.
    void capsStayInsideTheirBlocks() {
        const QImage photographed = photograph(board_layout::build());
        const QImage allOn = generatorPhotograph(kRs485TwoWireTerm, {true, true, true, true});
        QCOMPARE(firstDifference(allOn, photographed, blockRects(), false), QString());
        // ... and inside, the caps do change the picture.
        QVERIFY(!firstDifference(allOn, photographed, blockRects(), true).isEmpty());
    }

    void eachModeShowsTheGeneratorsCaps_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < static_cast<int>(layout::kModeItems.size()); ++row)
            QTest::newRow(layout::kModeItems[static_cast<size_t>(row)]) << row;
    }

    void eachModeShowsTheGeneratorsCaps() {
        QFETCH(int, row);
        TMainForm f;
        setCaps(f, true);
        pick(f, row);
        const QImage shown = f.BoardImage1->PictureWithOverlay();
        const QImage& want = expectedFor(row);
        QCOMPARE(firstDifference(shown, want, blockRects(), true), QString());
        QCOMPARE(firstDifference(shown, photo_, blockRects(), false), QString());
    }

    void filterJumpersPutTheirOwnCaps() {
        TMainForm f;
        setCaps(f, true);
        // Bit 1 (TwoJumper1) and bit 3 (TwoJumper4) on, the others open.
        static_cast<TTwoJumper*>(f.FindComponent("TwoJumper1"))->Click();
        static_cast<TTwoJumper*>(f.FindComponent("TwoJumper4"))->Click();
        const QImage want = generatorPhotograph(kRs232, {false, true, false, true});
        QCOMPARE(firstDifference(f.BoardImage1->PictureWithOverlay(), want, blockRects(), true), QString());
        QVERIFY(f.BoardImage1->accessibleDescription().contains(
            QStringLiteral("caps on Input filter 1 (JP4), Input filter 3 (JP6)")));
    }

    // The caps follow a jumper click, a key on a jumper and the list at once.
    void capsFollowEveryChange() {
        TMainForm f;
        setCaps(f, true);
        const auto check = [&](int row) {
            QCOMPARE(f.modeCOMBO->ItemIndex(), row);
            QCOMPARE(
                firstDifference(f.BoardImage1->PictureWithOverlay(), expectedFor(row), blockRects(), true),
                QString());
            QVERIFY2(f.BoardImage1->accessibleDescription().contains(
                         QString::fromLatin1(layout::kModeItems[static_cast<size_t>(row)])),
                     qPrintable(f.BoardImage1->accessibleDescription()));
        };
        f.ModeTx->Click(); // RS 232 -> RS 485 four-wire
        check(kRs485FourWire);
        f.ModeRx->keyActivate(); // as Space on the focused jumper: two-wire
        check(kRs485TwoWire);
        pick(f, kRs422);
        check(kRs422);
    }

    // Off, the board shows what it showed before the caps came, pixel for pixel; on, the caps
    // are under the circles' shading, which was taken again from the changed picture.
    void switchingOnAndOffReturnsTheExactPixels() {
        TMainForm f;
        f.resize(900, 800);
        f.show();
        QTRY_VERIFY(!f.firstPaintPending());
        const QImage before = f.BoardImage1->grab().toImage();
        const QString description = f.BoardImage1->accessibleDescription();
        QCOMPARE(f.BoardImage1->Overlay().size(), size_t(0));

        setCaps(f, true);
        pick(f, kRs485FourWire);
        const QImage on = f.BoardImage1->grab().toImage();
        TBoardHighlight* mode = f.highlights[0];
        QCOMPARE(mode->Name(), QString("ModeHLT"));
        const QRect r = mode->BoundsRect();
        QImage shaded = f.BoardImage1->PictureWithOverlay().copy(r);
        ShadeRing(shaded, r.width() - 1, r.height() - 1, mode->IdleAlpha(), mode->RingColor(), false);
        const QPoint d = f.BoardImage1->DestRect().topLeft();
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                QCOMPARE(rgb(on, d.x() + r.x() + x, d.y() + r.y() + y), rgb(shaded, x, y));
        QVERIFY(on != before);

        setCaps(f, false);
        const QImage after = f.BoardImage1->grab().toImage();
        QCOMPARE(after, before);
        QCOMPARE(f.BoardImage1->PictureWithOverlay(), photo_);
        QCOMPARE(f.BoardImage1->accessibleDescription(), description);
    }

    // The sheet from the File menu shows the caps of the current settings, also while the
    // photograph on screen shows none, and leaves the screen as it was.
    void sheetShowsTheCapsWhateverTheScreenShows() {
        TMainForm f;
        f.ModeTx->Click();
        const JumperSheet sheet = f.CurrentSheet();
        QCOMPARE(f.BoardImage1->Overlay().size(), size_t(0));
        QCOMPARE(firstDifference(sheet.photo, expectedFor(kRs485FourWire), blockRects(), true), QString());
        QCOMPARE(modeName(sheet.settings), QString("RS 485 Four Wire Mode"));
    }
};

QTEST_MAIN(TestBoardCaps)
#include "tst_board_caps.moc"
