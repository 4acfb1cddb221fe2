// The board photograph in resources/ is decoded with libjpeg itself: its encoding must be exactly the
// one the program expects, and its features must sit where the program highlights them. The one
// with twice the pixels (for screens that have them) is encoded alike and shows the same board.

#include "components/jpeg/JpegDecoder.h"
#include "jpeg_support.h"

#include <QFileInfo>
#include <QtTest>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace {

// What libjpeg reports about a file, and its pixels as RGB when asked for.
struct Decoded {
    // A file that cannot be opened or decoded gives these defaults: no size, no rows, no pixels,
    // and a density unit of -1, which no header can hold.
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    int components = 0;
    J_COLOR_SPACE colourSpace = JCS_UNKNOWN;
    bool progressive = false;
    bool jfif = false;
    int densityUnit = -1;
    int xDensity = 0;
    int yDensity = 0;
    int hSampling[3] = {};
    int vSampling[3] = {};
    JDIMENSION rowsRead = 0;
    long warnings = 0;
    // Rows follow one another without padding, three bytes a pixel, so pixel (x, y) starts at (y *
    // width + x) * 3. Empty unless pixels were asked for.
    std::vector<unsigned char> rgb;

    // Mean colour of the square of 2 * radius + 1 pixels a side around (cx, cy), each channel
    // rounded down; radius 2 covers 25 pixels. Nothing is clamped, so the whole square must lie
    // inside a picture whose pixels were read.
    QRgb average(int cx, int cy, int radius) const {
        int r = 0, g = 0, b = 0, n = 0;
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
                r += rgb[i];
                g += rgb[i + 1];
                b += rgb[i + 2];
                ++n;
            }
        }
        return qRgb(r / n, g / n, b / n);
    }
};

// Only plain data lives in this frame across setjmp; `out` belongs to the caller.
bool decodeInto(JpegDecompressor& d, std::FILE* in, bool pixels, Decoded& out) {
    // The error manager has to be in place before jpeg_create_decompress, which can already report
    // an error through it.
    d.info.err = d.errors.attach();
    // A longjmp to this buffer returns here a second time with a non-zero value. `out` may be half
    // filled by then, which is why decodeFile replaces it.
    if (setjmp(d.errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_stdio_src(&d.info, in);
    // TRUE makes a file that holds only tables and no picture an error.
    jpeg_read_header(&d.info, TRUE);
    out.width = d.info.image_width;
    out.height = d.info.image_height;
    out.components = d.info.num_components;
    out.colourSpace = d.info.jpeg_color_space;
    out.progressive = d.info.progressive_mode;
    out.jfif = d.info.saw_JFIF_marker;
    out.densityUnit = d.info.density_unit;
    out.xDensity = d.info.X_density;
    out.yDensity = d.info.Y_density;
    // Two limits: a greyscale file has a single entry in comp_info, and the arrays here take no
    // more than three.
    for (int i = 0; i < d.info.num_components && i < 3; ++i) {
        out.hSampling[i] = d.info.comp_info[i].h_samp_factor;
        out.vSampling[i] = d.info.comp_info[i].v_samp_factor;
    }
    if (pixels) {
        // jpeg_read_header picks a default output space and jpeg_start_decompress acts on it, so
        // the choice has to fall between the two. RGB guarantees the three bytes a pixel that the
        // buffer below is sized for.
        d.info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&d.info);
        // The output size is known only once decompression has started. No scaling is requested,
        // so it equals the image size and `width` also serves as the row length of rgb: 600 x 622
        // takes 1119600 bytes.
        out.rgb.resize(static_cast<std::size_t>(d.info.output_width) * d.info.output_height * 3);
        while (d.info.output_scanline < d.info.output_height) {
            // output_scanline is the index of the next row and libjpeg advances it after each
            // read; in a picture 600 wide, row 2 starts at byte 3600.
            JSAMPROW row =
                out.rgb.data() + static_cast<std::size_t>(d.info.output_scanline) * d.info.output_width * 3;
            // Without a row delivered output_scanline stands still, and the loop would never end.
            if (jpeg_read_scanlines(&d.info, &row, 1) != 1) {
                break;
            }
        }
        out.rowsRead = d.info.output_scanline;
        jpeg_finish_decompress(&d.info);
    }
    // libjpeg fills in for damaged data and merely counts a warning, so a damaged file can still
    // deliver every row. Read last, the count includes what jpeg_finish_decompress reports.
    out.warnings = d.errors.base.num_warnings;
    return true;
}

} // namespace

class TestBoardPhoto : public QObject {
    Q_OBJECT

  private:
    // Both paths are set by initTestCase, which Qt Test runs before the other slots; if it fails,
    // they are not run.
    QString path_;
    QString largerPath_;

    Decoded decode(bool pixels) { return decodeFile(path_, pixels); }
    // Failure is only logged here and shows to the caller as a default Decoded, with width 0 and
    // an empty rgb.
    Decoded decodeFile(const QString& path, bool pixels) {
        Decoded out;
        std::unique_ptr<std::FILE, FileCloser> in(std::fopen(QFile::encodeName(path).constData(), "rb"));
        if (!in) {
            qWarning("cannot open %s", qPrintable(path));
            return out;
        }
        // Declared after `in`, so it is destroyed first, while the file its source reads from is
        // still open.
        JpegDecompressor d;
        if (!decodeInto(d, in.get(), pixels, out)) {
            qWarning("libjpeg: %s", d.errors.message);
            out = Decoded{};
        }
        return out;
    }

  private slots:
    void initTestCase() {
        path_ = QFINDTESTDATA("../../resources/board.jpg");
        QVERIFY2(!path_.isEmpty(), "resources/board.jpg not found");
        largerPath_ = QFINDTESTDATA("../../resources/board-2x.jpg");
        QVERIFY2(!largerPath_.isEmpty(), "resources/board-2x.jpg not found");
    }

    void header_data() {
        QTest::addColumn<bool>("larger");
        QTest::addColumn<QSize>("size");
        QTest::newRow("board.jpg") << false << QSize(600, 622);
        QTest::newRow("board-2x.jpg") << true << QSize(1200, 1244);
    }

    void header() {
        QFETCH(bool, larger);
        QFETCH(QSize, size);
        const Decoded d = decodeFile(larger ? largerPath_ : path_, false);
        QCOMPARE(d.width, JDIMENSION(size.width()));
        QCOMPARE(d.height, JDIMENSION(size.height()));
        QCOMPARE(d.components, 3);
        QCOMPARE(d.colourSpace, JCS_YCbCr);
        QVERIFY(d.progressive);
        QVERIFY(d.jfif);
        // Unit 1 in a JFIF header means dots per inch.
        QCOMPARE(d.densityUnit, 1);
        QCOMPARE(d.xDensity, 72);
        QCOMPARE(d.yDensity, 72);
    }

    void sampling_data() {
        QTest::addColumn<int>("component");
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<int>("vertical");
        // Factors count relative to the largest one: luma at 2 keeps every pixel, chroma at 1
        // against 2 keeps half in each direction.
        QTest::newRow("Y full resolution") << 0 << 2 << 2;
        QTest::newRow("Cb halved both ways") << 1 << 1 << 1;
        QTest::newRow("Cr halved both ways") << 2 << 1 << 1;
    }

    void sampling() {
        QFETCH(int, component);
        QFETCH(int, horizontal);
        QFETCH(int, vertical);
        const Decoded d = decode(false);
        QCOMPARE(d.components, 3);
        QCOMPARE(d.hSampling[component], horizontal);
        QCOMPARE(d.vSampling[component], vertical);
    }

    void decodesCleanlyAndStaysSmall() {
        const Decoded d = decode(true);
        QCOMPARE(d.rowsRead, JDIMENSION(622));
        QCOMPARE(d.warnings, 0L);
        QVERIFY2(QFileInfo(path_).size() < 150 * 1024, "board.jpg grew past 150 KB");
        const Decoded larger = decodeFile(largerPath_, true);
        QCOMPARE(larger.rowsRead, JDIMENSION(1244));
        QCOMPARE(larger.warnings, 0L);
        QCOMPARE(larger.hSampling[0], 2);
        QCOMPARE(larger.hSampling[1], 1);
        QVERIFY2(QFileInfo(largerPath_).size() < 400 * 1024, "board-2x.jpg grew past 400 KB");
    }

    // The larger photograph is the same board: averaged over 2 x 2 pixels it lies close to the
    // photograph everywhere, and much closer than the photograph shifted by one pixel lies to
    // itself, so every edge is in the same place.
    void largerPhotographShowsTheSameBoard() {
        const Decoded small = decode(true);
        const Decoded large = decodeFile(largerPath_, true);
        QCOMPARE(large.width, small.width * 2);
        QCOMPARE(large.height, small.height * 2);
        // Returns int so that differences between two samples can go negative before std::abs.
        const auto at = [](const Decoded& d, int x, int y, int c) {
            return int(d.rgb[(std::size_t(y) * d.width + std::size_t(x)) * 3 + std::size_t(c)]);
        };
        // The first two are sums over the same samples, divided by their number after the loops;
        // worstBlock is already a mean per sample.
        double toLarge = 0, toShifted = 0, worstBlock = 0;
        const int w = int(small.width), h = int(small.height);
        // Blocks of 20 x 20 photograph pixels: no part of the board may differ.
        constexpr int kBlock = 20;
        // Only whole blocks count: 31 down, leaving out the last 2 of 622 rows, and 29 across. The
        // bound w - 1 keeps the x + 1 read below inside the row, at the price of the last 20 of
        // 600 columns.
        for (int by = 0; by + kBlock <= h; by += kBlock)
            for (int bx = 0; bx + kBlock <= w - 1; bx += kBlock) {
                double block = 0;
                for (int y = by; y < by + kBlock; ++y)
                    for (int x = bx; x < bx + kBlock; ++x)
                        for (int c = 0; c < 3; ++c) {
                            // Photograph pixel (10, 5) is compared with the mean of (20, 10), (21,
                            // 10), (20, 11) and (21, 11).
                            const double averaged =
                                (at(large, 2 * x, 2 * y, c) + at(large, 2 * x + 1, 2 * y, c) +
                                 at(large, 2 * x, 2 * y + 1, c) + at(large, 2 * x + 1, 2 * y + 1, c)) /
                                4.0;
                            const double d = std::abs(averaged - at(small, x, y, c));
                            block += d;
                            toLarge += d;
                            // The yardstick: how much the photograph's own detail changes over one
                            // pixel.
                            toShifted += std::abs(at(small, x + 1, y, c) - at(small, x, y, c));
                        }
                // Keeps a local difference from drowning in the mean: one block off by 60 among
                // 899 would raise the overall mean by only about 0.07.
                worstBlock = std::max(worstBlock, block / (kBlock * kBlock * 3));
            }
        // Dividing before multiplying rounds down to whole blocks, matching the loops: 620 * 580 *
        // 3 = 1078800 samples.
        const double n = double(h / kBlock * kBlock) * ((w - 1) / kBlock * kBlock) * 3;
        toLarge /= n;
        toShifted /= n;
        qInfo("mean difference %.2f, to the shifted photograph %.2f, worst block %.2f", toLarge, toShifted,
              worstBlock);
        QVERIFY2(toLarge < 5 && toLarge * 2 < toShifted && worstBlock < 16,
                 qPrintable(QStringLiteral("mean difference %1, to the shifted photograph %2, worst block %3")
                                .arg(toLarge)
                                .arg(toShifted)
                                .arg(worstBlock)));
    }

    // The program's decoder gives 32-bit pixels: every pixel must
    // carry exactly libjpeg's red, green and blue, with the fourth byte 0.
    void programDecoderMatchesLibjpeg() {
        const Decoded d = decode(true);
        QFile file(path_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QImage image = decodeJpeg(file.readAll());
        // The format must be settled before rows are read as 32-bit words, and the size before
        // d.rgb is indexed by the image's coordinates.
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(int(d.width), int(d.height)));
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const std::size_t i = (std::size_t(y) * d.width + std::size_t(x)) * 3;
                // Red 200, green 30, blue 10 give 0x00c81e0a. The whole word is compared, so a
                // fourth byte of 0xff fails too.
                const quint32 expected =
                    (quint32(d.rgb[i]) << 16) | (quint32(d.rgb[i + 1]) << 8) | d.rgb[i + 2];
                if (row[x] != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, libjpeg gives %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(row[x], 8, 16, QChar('0'))
                                         .arg(expected, 8, 16, QChar('0'))));
            }
        }
    }

    // Spots inside highlight rectangles of the program, with what must show there.
    void features_data() {
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QString>("look");
        // Positions are pixels of the 600 x 622 photograph and need 2 pixels of room on each side
        // for the averaging.
        QTest::newRow("power LED is lit green") << QPoint(68, 585) << "green";
        QTest::newRow("I/O LED is red") << QPoint(534, 580) << "red";
        QTest::newRow("USB socket shell is bare metal") << QPoint(188, 580) << "metal";
        QTest::newRow("left DB9 shell at the top edge") << QPoint(156, 8) << "metal";
        QTest::newRow("right DB9 shell at the top edge") << QPoint(452, 8) << "metal";
        QTest::newRow("board between the parts is solder mask") << QPoint(20, 300) << "mask";
    }

    void features() {
        QFETCH(QPoint, centre);
        QFETCH(QString, look);
        const Decoded d = decode(true);
        // These two checks come first because average() reads rgb without testing its bounds.
        QCOMPARE(d.width, JDIMENSION(600));
        QCOMPARE(d.rowsRead, JDIMENSION(622));
        const QRgb c = d.average(centre.x(), centre.y(), 2);
        const int r = qRed(c), g = qGreen(c), b = qBlue(c);
        const QByteArray seen = QStringLiteral("rgb(%1,%2,%3)").arg(r).arg(g).arg(b).toLatin1();
        if (look == "green") {
            QVERIFY2(g > 150 && g > r + 40 && g > b + 40, seen.constData());
        } else if (look == "red") {
            QVERIFY2(r > 100 && r > g + 50 && r > b + 50, seen.constData());
        } else if (look == "metal") {
            // Bright and nearly grey: (150, 140, 130) passes, with a minimum of 130 and steps of
            // 10.
            QVERIFY2(qMin(r, qMin(g, b)) > 110 && qAbs(r - g) < 25 && qAbs(g - b) < 25, seen.constData());
        } else {
            // Reached by any look not named above. Green leads but stays below 160: (40, 90, 60)
            // passes.
            QVERIFY2(g > r + 20 && g > b + 10 && g < 160, seen.constData());
        }
    }
};

// QImage needs no GUI application, so a core one is enough.
QTEST_GUILESS_MAIN(TestBoardPhoto)
#include "tst_board_photo.moc"
