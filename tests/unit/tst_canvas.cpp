// Pixel coverage of the canvas primitives: a bounding box covers its pixels from left to
// right - 1 and top to bottom - 1; outlines take the pen, interiors the brush.
#include "platform/paint/Canvas.h"

#include <QtTest>
#include <functional>

namespace {
constexpr std::uint32_t kBg = 0x00123456;

QImage blank(int w = 20, int h = 20) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        std::fill_n(reinterpret_cast<std::uint32_t*>(img.scanLine(y)), w,
                    kBg); // fill() would force the fourth byte
    return img;
}

std::uint32_t at(const QImage& img, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(img.constScanLine(y))[x];
}

// The bounding box of the pixels that differ from the background.
QRect touched(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (at(img, x, y) != kBg)
                r |= QRect(x, y, 1, 1);
    return r;
}

// One of the canvas's shape primitives, drawn into the box (left, top, right, bottom).
using Shape = std::function<void(Canvas&, int, int, int, int)>;

const Shape kRectangle = [](Canvas& c, int l, int t, int r, int b) { c.rectangle(l, t, r, b); };
const Shape kEllipse = [](Canvas& c, int l, int t, int r, int b) { c.ellipse(l, t, r, b); };
Shape rounded(int corner) {
    return [corner](Canvas& c, int l, int t, int r, int b) { c.roundRect(l, t, r, b, corner, corner); };
}
} // namespace

Q_DECLARE_METATYPE(Shape)

class TestCanvas : public QObject {
    Q_OBJECT
  private slots:
    void coverage_data() {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QRect>(
            "box"); // (left, top, right, bottom) as x, y, x2, y2 through QRect(QPoint, QPoint)
        QTest::newRow("rectangle") << kRectangle << QRect(QPoint(2, 3), QPoint(9, 7));
        QTest::newRow("ellipse 6x6 pin") << kEllipse << QRect(QPoint(8, 6), QPoint(14, 12));
        QTest::newRow("rounded 32x16") << rounded(9) << QRect(QPoint(1, 1), QPoint(33, 17));
    }
    void coverage() {
        QFETCH(Shape, shape);
        QFETCH(QRect, box);
        QImage img = blank(40, 20);
        Canvas c(img);
        const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom(); // exclusive right/bottom
        shape(c, l, t, r, b);
        // Nothing at or beyond the right column and bottom row of the box, nothing before it.
        QCOMPARE(touched(img), QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    }

    void outlineAndFill() {
        QImage img = blank();
        Canvas c(img);
        c.pen.color = clBlack;
        c.brush.color = clMaroon;
        c.rectangle(0, 0, 10, 6);
        QCOMPARE(at(img, 0, 0), Canvas::toPixel(clBlack));
        QCOMPARE(at(img, 9, 5), Canvas::toPixel(clBlack));
        QCOMPARE(at(img, 5, 3), 0x00800000u); // maroon: red 128 stored in the third byte
        QCOMPARE(at(img, 10, 3), kBg);
    }

    // A pen of n draws n pixels of outline on every side of a shape, measured along the middle
    // row and the middle column, and the brush inside them; a pen of 1 is the 4-neighbour rule.
    void penWidth_data() {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<int>("width");
        QTest::newRow("rectangle, 1") << kRectangle << 1;
        QTest::newRow("rectangle, 2") << kRectangle << 2;
        QTest::newRow("rectangle, 3") << kRectangle << 3;
        QTest::newRow("rounded, 2") << rounded(14) << 2;
        QTest::newRow("rounded, 3") << rounded(14) << 3;
        QTest::newRow("ellipse, 2") << kEllipse << 2;
    }
    void penWidth() {
        QFETCH(Shape, shape);
        QFETCH(int, width);
        QImage img = blank(40, 30);
        Canvas c(img);
        c.pen = TPen{clBlack, TPenStyle::psSolid, width};
        c.brush.color = clMaroon;
        shape(c, 4, 3, 34, 25); // middle row 14, middle column 19
        const std::uint32_t pen = Canvas::toPixel(clBlack), brush = Canvas::toPixel(clMaroon);
        const auto count = [&](int x, int y, int dx, int dy) {
            int n = 0;
            while (at(img, x, y) == pen) {
                ++n;
                x += dx;
                y += dy;
            }
            return at(img, x, y) == brush ? n : -1; // the outline ends at the interior
        };
        QCOMPARE(count(4, 14, 1, 0), width);
        QCOMPARE(count(33, 14, -1, 0), width);
        QCOMPARE(count(19, 3, 0, 1), width);
        QCOMPARE(count(19, 24, 0, -1), width);
        // With a pen of 1 every outline pixel has a 4-neighbour outside; with more, every pixel
        // of the shape within `width` of the outside along its row or column is outline.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (at(img, x, y) == kBg)
                    continue;
                bool near = false;
                for (int k = 1; k <= width; ++k)
                    near = near || at(img, x - k, y) == kBg || at(img, x + k, y) == kBg ||
                           at(img, x, y - k) == kBg || at(img, x, y + k) == kBg;
                QCOMPARE(at(img, x, y), near ? pen : brush);
            }
    }

    void clearPenFillsWholeShape() {
        QImage img = blank();
        Canvas c(img);
        c.pen.style = TPenStyle::psClear;
        c.brush.color = clYellow;
        c.ellipse(8, 6, 14, 12);
        QCOMPARE(at(img, 11, 9), Canvas::toPixel(clYellow));
        QCOMPARE(at(img, 8, 8), Canvas::toPixel(clYellow)); // leftmost column of the circle
        QCOMPARE(at(img, 8, 6), kBg);                       // corner of the box stays
    }

    void originAndClip() {
        QImage img = blank();
        Canvas c(img, QPoint(5, 5), QRect(5, 5, 4, 4));
        c.brush.color = clWhite;
        c.pen.color = clWhite;
        c.rectangle(0, 0, 10, 10);
        QCOMPARE(touched(img), QRect(5, 5, 4, 4));
        QCOMPARE(c.pixel(0, 0), 0x00FFFFFFu);
    }

    // A rectangle from the rule alone: every pixel of the box with a 4-neighbour outside the
    // box (its first and last rows and columns) takes the pen, the rest the brush; a clear pen
    // or brush leaves its pixels as they were. Thin boxes are all outline.
    void rectangleByRule_data() {
        QTest::addColumn<QRect>("box"); // x, y, width, height
        QTest::addColumn<bool>("outline");
        QTest::addColumn<bool>("fill");
        QTest::newRow("pen and brush") << QRect(3, 2, 7, 5) << true << true;
        QTest::newRow("clear brush") << QRect(3, 2, 7, 5) << true << false;
        QTest::newRow("clear pen") << QRect(3, 2, 7, 5) << false << true;
        QTest::newRow("one column") << QRect(4, 1, 1, 6) << true << true;
        QTest::newRow("one row") << QRect(1, 4, 9, 1) << true << true;
        QTest::newRow("two by two") << QRect(5, 5, 2, 2) << true << true;
        QTest::newRow("three by three") << QRect(5, 5, 3, 3) << true << true;
        QTest::newRow("over the edges") << QRect(-2, -3, 30, 8) << true << true;
    }
    void rectangleByRule() {
        QFETCH(QRect, box);
        QFETCH(bool, outline);
        QFETCH(bool, fill);
        QImage img = blank();
        Canvas c(img);
        c.pen.color = clBlack;
        c.brush.color = clWhite;
        if (!outline)
            c.pen.style = TPenStyle::psClear;
        if (!fill)
            c.brush.style = TBrushStyle::bsClear;
        c.rectangle(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                std::uint32_t expected = kBg;
                if (box.contains(x, y)) {
                    const bool edge =
                        x == box.left() || x == box.right() || y == box.top() || y == box.bottom();
                    if (edge && outline)
                        expected = 0x00000000u;
                    else if (fill)
                        expected = 0x00FFFFFFu;
                }
                if (at(img, x, y) != expected)
                    QFAIL(
                        qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(at(img, x, y), 8, 16)));
            }
    }

    // A clip limits which pixels a shape changes, never what they become: inside the clip the
    // clipped drawing equals the whole one, outside it the background stays.
    void clipChangesOnlyWhere_data() {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QRect>("clip");
        QTest::newRow("rectangle, clip across its edge") << kRectangle << QPoint(0, 0) << QRect(6, 0, 5, 20);
        QTest::newRow("ellipse, clip through the middle") << kEllipse << QPoint(0, 0) << QRect(0, 7, 20, 3);
        QTest::newRow("ellipse, origin and corner clip") << kEllipse << QPoint(3, 2) << QRect(10, 9, 20, 20);
        QTest::newRow("rounded, clip one pixel") << rounded(7) << QPoint(0, 0) << QRect(3, 2, 1, 1);
        QTest::newRow("rounded, origin, clip on the corner")
            << rounded(7) << QPoint(-1, 1) << QRect(0, 0, 6, 6);
        QTest::newRow("ellipse, clip outside") << kEllipse << QPoint(0, 0) << QRect(18, 18, 2, 2);
    }
    void clipChangesOnlyWhere() {
        QFETCH(Shape, shape);
        QFETCH(QPoint, origin);
        QFETCH(QRect, clip);
        auto draw = [&](QImage& img, QRect clipRect) {
            Canvas c(img, origin, clipRect);
            c.pen.color = clBlack;
            c.brush.color = clWhite;
            shape(c, 2, 1, 15, 16);
        };
        QImage whole = blank();
        draw(whole, QRect());
        QImage clipped = blank();
        draw(clipped, clip);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                QCOMPARE(at(clipped, x, y), clip.contains(x, y) ? at(whole, x, y) : kBg);
    }

    // Fills and block copies go row by row; they must honour origin and clip exactly as a
    // pixel-at-a-time write would, including blocks hanging over any edge.
    void blockWritesHonourOriginAndClip_data() {
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QRect>("clip");
        QTest::addColumn<QRect>("block"); // in canvas coordinates
        QTest::newRow("inside") << QPoint(0, 0) << QRect() << QRect(2, 3, 5, 4);
        QTest::newRow("over every edge") << QPoint(0, 0) << QRect() << QRect(-3, -2, 30, 30);
        QTest::newRow("origin shifts") << QPoint(4, 6) << QRect() << QRect(-1, -1, 6, 3);
        QTest::newRow("clip cuts") << QPoint(2, 2) << QRect(5, 5, 6, 3) << QRect(0, 0, 12, 12);
        QTest::newRow("all outside") << QPoint(0, 0) << QRect(0, 0, 5, 5) << QRect(7, 7, 4, 4);
    }
    void blockWritesHonourOriginAndClip() {
        QFETCH(QPoint, origin);
        QFETCH(QRect, clip);
        QFETCH(QRect, block);
        const QRect effectiveClip = clip.isNull() ? QRect(0, 0, 20, 20) : clip;
        const QRect expected = block.translated(origin).intersected(effectiveClip);

        QImage filled = blank();
        Canvas f(filled, origin, clip);
        f.brush.color = clWhite;
        f.fillRect(block);
        QCOMPARE(touched(filled), expected);

        // A source whose pixels name their own position shows the copy is not shifted.
        QImage source(block.width(), block.height(), QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                reinterpret_cast<std::uint32_t*>(source.scanLine(y))[x] = 0x01000000u | (y << 8) | x;
        QImage drawn = blank();
        Canvas(drawn, origin, clip).draw(block.left(), block.top(), source);
        QCOMPARE(touched(drawn), expected);
        if (!expected.isEmpty()) {
            const QPoint p = expected.topLeft(), s = p - origin - block.topLeft();
            QCOMPARE(at(drawn, p.x(), p.y()), 0x01000000u | (s.y() << 8) | s.x());
            const QPoint q = expected.bottomRight(), t = q - origin - block.topLeft();
            QCOMPARE(at(drawn, q.x(), q.y()), 0x01000000u | (t.y() << 8) | t.x());
        }
    }

    // A copy reads what pixel() reads, row by row: 0 for whatever lies outside the image.
    void copyReadsLikePixel_data() {
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QRect>("src");
        QTest::newRow("inside") << QPoint(0, 0) << QRect(3, 4, 6, 5);
        QTest::newRow("over every edge") << QPoint(0, 0) << QRect(-4, -3, 30, 28);
        QTest::newRow("origin shifts") << QPoint(3, 2) << QRect(-5, -4, 12, 9);
        QTest::newRow("all outside") << QPoint(0, 0) << QRect(25, 2, 4, 4);
    }
    void copyReadsLikePixel() {
        QFETCH(QPoint, origin);
        QFETCH(QRect, src);
        QImage img = blank();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                reinterpret_cast<std::uint32_t*>(img.scanLine(y))[x] = 0x01000000u | (y << 8) | x;
        const Canvas c(img, origin);
        QImage dest(src.size(), QImage::Format_RGB32);
        dest.fill(0xDEADBEEFu);
        c.copyRectTo(dest, src);
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x)
                QCOMPARE(at(dest, x, y), c.pixel(src.left() + x, src.top() + y));
    }

    void copyAndDrawRoundTrip() {
        QImage img = blank();
        Canvas c(img);
        c.setPixel(3, 4, 0xAABBCCDD);
        QImage part(4, 4, QImage::Format_RGB32);
        c.copyRectTo(part, QRect(2, 3, 4, 4));
        QCOMPARE(at(part, 1, 1), 0xAABBCCDDu); // every byte kept, the fourth included
        QImage other = blank();
        Canvas(other).draw(10, 10, part);
        QCOMPARE(at(other, 11, 11), 0xAABBCCDDu);
        QCOMPARE(touched(other), QRect(11, 11, 1, 1)); // the rest of the copied block is background too
    }
};

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
