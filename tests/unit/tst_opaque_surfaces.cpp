// What reaches Qt is opaque, whatever the fourth byte of the program's own pixels: every
// surface composed onto a target with an alpha channel (as a Wayland window buffer has) covers
// it fully, while the bitmaps keep the pixel values the drawing rules give them.
#include "app/MainForm.h"
#include "components/board/BoardHighlight.h"
#include "components/board/BoardImage.h"
#include "components/board/PopupForm.h"
#include "components/jpeg/JPEGImage.h"
#include "components/support/HelpForm.h"
#include "components/support/SetupSupporter.h"
#include "components/support/TechForm.h"
#include "platform/core/Application.h"
#include "platform/paint/Bitmap.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QtTest>
#include <cstdint>

namespace {

std::uint32_t rawPixel(const QImage& image, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y))[x];
}

// A bitmap whose every pixel has a distinct colour and a fourth byte that is mostly not 0xFF.
QImage patternBitmap(int width, int height) {
    QImage bitmap = newBitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<std::uint32_t*>(bitmap.scanLine(y))[x] =
                (std::uint32_t((x + y) % 3) << 24) | (std::uint32_t(y & 0xFF) << 16) |
                (std::uint32_t(x & 0xFF) << 8) | std::uint32_t((x >> 8) + (y >> 8) * 16);
    return bitmap;
}

// The first pixel of `image` whose alpha (fourth byte) is not 0xFF, as "x,y", or empty.
QString firstTranslucentPixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0xFF)
                return QStringLiteral("%1,%2 = %3")
                    .arg(x)
                    .arg(y)
                    .arg(rawPixel(image, x, y), 8, 16, QChar('0'));
    return {};
}

// How many pixels of a bitmap have a fourth byte other than `expected`.
int fourthBytesOtherThan(const QImage& bitmap, int expected) {
    int count = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            count += int(rawPixel(bitmap, x, y) >> 24) != expected;
    return count;
}

// The widget's own surface alone (no window background, no child widgets) composed onto a
// fully transparent ARGB32 target.
QImage composeAlone(QWidget* widget) {
    QImage target(widget->size(), QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    widget->render(&target, QPoint(), QRegion(), {});
    return target;
}

} // namespace

class TestOpaqueSurfaces : public QObject {
    Q_OBJECT
  private slots:
    // Drawing a rectangle of a bitmap: each pixel lands at its place with the bitmap's blue,
    // green and red and alpha 0xFF; nothing outside the rectangle is touched; the bitmap is
    // unchanged. Wide rectangles are drawn in several strips of rows.
    void drawsTheRectangleOpaqueAndInPlace_data() {
        QTest::addColumn<QSize>("bitmapSize");
        QTest::addColumn<QRect>("source");
        QTest::addColumn<QPoint>("target");
        QTest::newRow("whole small bitmap") << QSize(17, 9) << QRect(0, 0, 17, 9) << QPoint(0, 0);
        QTest::newRow("inner rectangle, moved") << QSize(40, 30) << QRect(5, 7, 20, 11) << QPoint(13, 2);
        QTest::newRow("one pixel") << QSize(8, 8) << QRect(7, 7, 1, 1) << QPoint(3, 4);
        QTest::newRow("source past the right and bottom edges")
            << QSize(20, 20) << QRect(12, 15, 30, 30) << QPoint(1, 1);
        QTest::newRow("source before the left and top edges")
            << QSize(20, 20) << QRect(-5, -3, 10, 10) << QPoint(10, 10);
        QTest::newRow("wide: several strips of rows")
            << QSize(3000, 70) << QRect(0, 0, 3000, 70) << QPoint(0, 0);
        QTest::newRow("wide, odd rows, offset") << QSize(2100, 61) << QRect(3, 1, 2090, 59) << QPoint(2, 5);
    }
    void drawsTheRectangleOpaqueAndInPlace() {
        QFETCH(QSize, bitmapSize);
        QFETCH(QRect, source);
        QFETCH(QPoint, target);
        const QImage bitmap = patternBitmap(bitmapSize.width(), bitmapSize.height());
        const QImage before = bitmap.copy();
        QImage canvas(bitmapSize + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            drawBitmapOpaque(painter, target, bitmap, source);
        }
        const QRect drawn = source & bitmap.rect();
        const QPoint shift = target - source.topLeft();
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const QPoint from = QPoint(x, y) - shift;
                const std::uint32_t want =
                    drawn.contains(from) ? (rawPixel(bitmap, from.x(), from.y()) | 0xFF000000u) : 0u;
                if (rawPixel(canvas, x, y) != want)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, expected %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(rawPixel(canvas, x, y), 8, 16, QChar('0'))
                                         .arg(want, 8, 16, QChar('0'))));
            }
        QVERIFY(bitmap == before);
        QCOMPARE(fourthBytesOtherThan(bitmap, 0xFF), fourthBytesOtherThan(before, 0xFF));
    }

    // On a buffer scaled by a whole factor (a screen at 200 % or 300 %), shifted, and clipped as
    // the toolkit clips a widget's paint: the same pixels as the toolkit's own unsmoothed drawing
    // of the opaque bitmap, and nothing outside the clip touched.
    void scaledDrawingMatchesTheToolkitsOwn_data() {
        QTest::addColumn<int>("factor");
        QTest::addColumn<QRect>("source");
        QTest::addColumn<QPoint>("target");
        QTest::addColumn<QPoint>("shift");
        QTest::addColumn<QRegion>("clip"); // device pixels; empty: none
        QRegion twoRects(QRect(3, 5, 40, 21));
        twoRects += QRect(50, 30, 31, 17);
        QTest::newRow("200 %, whole")
            << 2 << QRect(0, 0, 37, 23) << QPoint(0, 0) << QPoint(0, 0) << QRegion();
        QTest::newRow("200 %, inner rectangle, shifted, clipped")
            << 2 << QRect(5, 7, 30, 15) << QPoint(4, 3) << QPoint(7, 2) << twoRects;
        QTest::newRow("200 %, clip through the middle of blocks")
            << 2 << QRect(0, 0, 37, 23) << QPoint(1, 1) << QPoint(0, 0) << QRegion(QRect(5, 7, 33, 19));
        QTest::newRow("300 %, past the edges, clipped")
            << 3 << QRect(20, 10, 30, 30) << QPoint(2, 2) << QPoint(1, 0) << twoRects;
        QTest::newRow("300 %, clip one column inside a block")
            << 3 << QRect(0, 0, 37, 23) << QPoint(2, 2) << QPoint(1, 0) << QRegion(QRect(10, 0, 1, 120));
    }
    void scaledDrawingMatchesTheToolkitsOwn() {
        QFETCH(int, factor);
        QFETCH(QRect, source);
        QFETCH(QPoint, target);
        QFETCH(QPoint, shift);
        QFETCH(QRegion, clip);
        const QImage bitmap = patternBitmap(37, 23);
        QImage opaque = bitmap.copy();
        for (int y = 0; y < opaque.height(); ++y)
            for (int x = 0; x < opaque.width(); ++x)
                reinterpret_cast<std::uint32_t*>(opaque.scanLine(y))[x] |= 0xFF000000u;
        const auto draw = [&](auto&& paint) {
            QImage canvas(QSize(60, 40) * factor, QImage::Format_ARGB32_Premultiplied);
            canvas.fill(QColor(1, 2, 3, 4));
            canvas.setDevicePixelRatio(factor);
            if (!clip.isEmpty())
                canvas.paintEngine()->setSystemClip(clip);
            QPainter painter(&canvas);
            painter.translate(shift);
            paint(painter);
            return canvas;
        };
        const QImage mine = draw([&](QPainter& p) { drawBitmapOpaque(p, target, bitmap, source); });
        const QRect drawn = source & bitmap.rect();
        const QImage theirs = draw([&](QPainter& p) {
            p.drawImage(target + drawn.topLeft() - source.topLeft(), opaque.copy(drawn));
        });
        for (int y = 0; y < mine.height(); ++y)
            for (int x = 0; x < mine.width(); ++x)
                if (rawPixel(mine, x, y) != rawPixel(theirs, x, y))
                    QFAIL(qPrintable(QStringLiteral("device pixel %1,%2 is %3, the toolkit draws %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(rawPixel(mine, x, y), 8, 16, QChar('0'))
                                         .arg(rawPixel(theirs, x, y), 8, 16, QChar('0'))));
    }

    // On a buffer scaled by a fraction (125 %, 160 %...), a bitmap many strips of rows tall: every
    // device pixel under it is painted, with one of its colours, opaque; none between two strips
    // keeps the buffer's colour.
    void fractionalScaleLeavesNoRowUnpainted_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("size");
        for (const double scale : {1.1, 1.25, 1.6, 1.8, 2.5})
            QTest::newRow(qPrintable(QStringLiteral("%1, photograph size").arg(scale)))
                << scale << QSize(600, 622);
        QTest::newRow("1.25, a wide window") << 1.25 << QSize(1366, 700);
    }
    void fractionalScaleLeavesNoRowUnpainted() {
        QFETCH(double, scale);
        QFETCH(QSize, size);
        QImage bitmap = newBitmap(size.width(), size.height());
        bitmap.fill(0x00406080u); // the fourth byte 0, as the program's bitmaps keep it
        QImage canvas(QSize(qRound(size.width() * scale), qRound(size.height() * scale)),
                      QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::black);
        canvas.setDevicePixelRatio(scale);
        {
            QPainter painter(&canvas);
            drawBitmapOpaque(painter, QPoint(0, 0), bitmap, bitmap.rect());
        }
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (rawPixel(canvas, x, y) != 0xFF406080u)
                    QFAIL(qPrintable(QStringLiteral("device pixel %1,%2 is %3")
                                         .arg(x)
                                         .arg(y)
                                         .arg(rawPixel(canvas, x, y), 8, 16, QChar('0'))));
    }

    // The real main window with every popup open, the help and the technical-support window:
    // each of their surfaces (forms, panels, the board image with its circles and jumpers)
    // covers an ARGB32 target completely; the circles' state images and the decoded photograph
    // keep the fourth byte 0 that the photograph's 24-bit pixels and the shading give them.
    void everySurfaceIsOpaqueWhileBitmapsKeepTheirBytes() {
        TMainForm f;
        f.show();
        // The idle moment comes only after the new window's first paint.
        QTRY_VERIFY(!f.firstPaintPending());
        Application::instance().runIdle(); // the support component builds its windows
        f.SetSup->ShowHelpWindow();
        f.SetSup->ShowTechWindow();
        for (TBoardHighlight* h : f.highlights)
            if (h->CreatePopup && !h->Popup())
                h->accessiblePress();
        QCoreApplication::processEvents();

        QList<QWidget*> windows{&f, f.SetSup->HelpForm(), f.SetSup->TechForm()};
        for (TBoardHighlight* h : f.highlights)
            if (h->Popup() && !windows.contains(h->Popup()))
                windows << h->Popup();
        QVERIFY2(windows.size() >= 3 + 5, "the circles opened fewer popups than the board has groups");
        for (QWidget* window : windows) {
            QVERIFY(window && window->isVisible());
            QList<WinControl*> surfaces = window->findChildren<WinControl*>();
            surfaces.prepend(static_cast<WinControl*>(window));
            for (WinControl* surface : surfaces) {
                if (!surface->isVisible() || surface->size().isEmpty())
                    continue;
                const QString translucent = firstTranslucentPixel(composeAlone(surface));
                QVERIFY2(translucent.isEmpty(),
                         qPrintable(QStringLiteral("%1 (%2 in %3): pixel %4")
                                        .arg(surface->metaObject()->className(), surface->objectName(),
                                             window->windowTitle(), translucent)));
            }
        }

        for (TBoardHighlight* h : f.highlights) {
            QVERIFY(!h->IdleImage().isNull());
            QCOMPARE(fourthBytesOtherThan(h->IdleImage(), 0), 0);
            QCOMPARE(fourthBytesOtherThan(h->GlowImage(), 0), 0);
            QCOMPARE(fourthBytesOtherThan(h->LitImage(), 0), 0);
        }
        auto* photo = dynamic_cast<TJPEGImage*>(f.BoardImage1->Picture().Graphic());
        QVERIFY(photo && photo->Decoded());
        QCOMPARE(photo->bitmap().size(), QSize(600, 622));
        QCOMPARE(fourthBytesOtherThan(photo->bitmap(), 0), 0);
    }

    // A control that paints straight into the painter's image (the main window, the board
    // image) gives that image the same bytes as painting onto its own surface and handing that
    // over, for the whole control and for a region of separate rectangles, into an image with
    // or without an alpha channel, at an offset; outside the region nothing changes. At 200 %
    // the form paints at the device's resolution straight into the image, and gives it the
    // bytes of its surface of layout pixels stretched.
    void directPaintingGivesTheSurfacesBytes_data() {
        QTest::addColumn<QRegion>("region");
        QTest::addColumn<int>("format");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("scale");
        const QRegion two = QRegion(3, 5, 40, 30) + QRegion(150, 200, 90, 70);
        QTest::newRow("whole, RGB32") << QRegion() << int(QImage::Format_RGB32) << QPoint(0, 0) << 1;
        QTest::newRow("whole, ARGB32 premultiplied, offset")
            << QRegion() << int(QImage::Format_ARGB32_Premultiplied) << QPoint(7, 3) << 1;
        QTest::newRow("two rectangles, RGB32, offset")
            << two << int(QImage::Format_RGB32) << QPoint(5, 11) << 1;
        QTest::newRow("two rectangles, ARGB32") << two << int(QImage::Format_ARGB32) << QPoint(0, 0) << 1;
        QTest::newRow("whole, RGB32, 200 %") << QRegion() << int(QImage::Format_RGB32) << QPoint(0, 0) << 2;
        QTest::newRow("two rectangles, ARGB32 premultiplied, offset, 200 %")
            << two << int(QImage::Format_ARGB32_Premultiplied) << QPoint(5, 11) << 2;
    }
    void directPaintingGivesTheSurfacesBytes() {
        QFETCH(QRegion, region);
        QFETCH(int, format);
        QFETCH(QPoint, offset);
        QFETCH(int, scale);
        TMainForm f;
        f.show();
        QTRY_VERIFY(!f.firstPaintPending());
        QCoreApplication::processEvents();
        for (WinControl* control : {static_cast<WinControl*>(&f), static_cast<WinControl*>(f.BoardImage1)}) {
            QVERIFY(control->paintsDirect());
            auto paint = [&](bool direct) {
                QImage target((control->size() + QSize(offset.x(), offset.y())) * scale,
                              QImage::Format(format));
                target.setDevicePixelRatio(scale);
                target.fill(QColor(10, 200, 30, 128));
                control->setPaintsDirect(direct);
                control->render(&target,
                                offset + (region.isEmpty() ? QPoint() : region.boundingRect().topLeft()),
                                region, {});
                control->setPaintsDirect(true);
                return target;
            };
            const QImage direct = paint(true);
            if (scale == 1)
                QVERIFY2(control->lastPaintWasDirect(), control->metaObject()->className());
            else
                QCOMPARE(control->lastPaintScale(), double(scale));
            const QImage surface = paint(false);
            QVERIFY(!control->lastPaintWasDirect());
            // At 200 % the form's own surface is of layout pixels (the board draws at the device's
            // resolution either way).
            if (scale != 1 && control == &f)
                QCOMPARE(control->lastPaintScale(), 1.0);
            QCOMPARE(direct.size(), surface.size());
            int differ = 0;
            QString first;
            for (int y = 0; y < direct.height(); ++y)
                for (int x = 0; x < direct.width(); ++x)
                    if (rawPixel(direct, x, y) != rawPixel(surface, x, y) && differ++ == 0)
                        first = QStringLiteral("%1,%2: %3 against %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(rawPixel(direct, x, y), 8, 16, QChar('0'))
                                    .arg(rawPixel(surface, x, y), 8, 16, QChar('0'));
            QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1: %2 pixels differ, first %3")
                                                 .arg(control->metaObject()->className())
                                                 .arg(differ)
                                                 .arg(first)));
            // Outside the region the target keeps its fill.
            if (!region.isEmpty()) {
                const QPoint outside = (offset + QPoint(100, 100) - region.boundingRect().topLeft()) * scale;
                QVERIFY(!region.contains(QPoint(100, 100)));
                QCOMPARE(direct.pixelColor(outside), surface.pixelColor(outside));
                if (QImage::Format(format) != QImage::Format_RGB32)
                    QCOMPARE(qAlpha(direct.pixel(outside)), 128);
            }
        }
    }
};

QTEST_MAIN(TestOpaqueSurfaces)
#include "tst_opaque_surfaces.moc"
