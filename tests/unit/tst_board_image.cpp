// The board image: design position and centring, DestRect, AspectRatio, setters, the
// opaque decision, auto-size, WM_STARTTOUR, and the JPEG decoder behind the picture.
#include "components/board/BoardHighlight.h"
#include "components/board/BoardImage.h"
#include "components/board/ShadeRing.h"
#include "components/jpeg/JPEGImage.h"
#include "components/jpeg/JpegDecoder.h"
#include "platform/core/Form.h"
#include "platform/paint/Canvas.h"

#include <QBuffer>
#include <QtTest>
#include <functional>

namespace {
// Encodes a picture in memory as a JPEG at quality 95. JPEG is lossy, so decoded pixels come near
// the fill colour but need not equal it. With noisy set, every pixel is overwritten by a pattern
// computed from its coordinates, which makes fill irrelevant and gives the same input on each run:
// pixel (10, 3) becomes red 109, green 103, blue 9.
QByteArray jpegOf(int w, int h, QColor fill = Qt::darkGreen, bool noisy = false) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    for (int y = 0; noisy && y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * x + y) % 256, (x ^ y) % 256));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 95);
    return bytes;
}

// A 600 x 622 board image on a 700 x 700 form, as on a scaled screen: its picture and the
// larger rendering with twice the pixels. The two renderings differ, so a test sees which one
// was drawn.
struct ScaledBoard {
    ScaledBoard() {
        form.SetBounds(0, 0, 700, 700);
        board = Create<TBoardImage>(&form, &form, QStringLiteral("BoardImage1"));
        board->SetAutoSize(false);
        board->CenterOnForm = false;
        board->SetBounds(0, 0, 600, 622);
        board->Picture().LoadJpeg(small, false); // the picture itself decoded when needed
        jpeg = dynamic_cast<TJPEGImage*>(board->Picture().Graphic());
        if (jpeg)
            jpeg->LoadLargerFromData(big, false);
    }
    // The board rendered at `scale` with its corner at `offset` (layout pixels), on a
    // transparent target that reaches as far beyond the board as the offset.
    QImage render(double scale, QPoint offset = {}) const {
        const QSize device(qRound(600 * scale), qRound(622 * scale));
        const QPoint at(qRound(offset.x() * scale), qRound(offset.y() * scale));
        QImage shot(device + QSize(at.x(), at.y()) * 2, QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        shot.setDevicePixelRatio(scale);
        board->render(&shot, offset);
        return shot;
    }

    const QByteArray small = jpegOf(600, 622, Qt::darkGreen, true);
    const QByteArray big = jpegOf(1200, 1244, Qt::darkBlue, true);
    TForm form{nullptr};
    TBoardImage* board = nullptr;
    TJPEGImage* jpeg = nullptr; // the picture's graphic
};

// A plain control standing in for a highlight: records what the tour does to it.
class TTourTarget : public TBoardImage {
  public:
    using TBoardImage::TBoardImage;
    QStringList calls;
    // The two mouse messages are recorded and stop here, so the base class never reacts to them;
    // everything else takes its normal path. The wParam goes into the text so that a test can
    // check it along with the order.
    void WndProc(TMessage& m) override {
        if (m.msg == CM_MOUSEENTER)
            calls << QString("enter %1").arg(m.wParam);
        else if (m.msg == CM_MOUSELEAVE)
            calls << QString("leave %1").arg(m.wParam);
        else
            TBoardImage::WndProc(m);
    }
    void Click() override { calls << "click"; }
};
} // namespace

class TestBoardImage : public QObject {
    Q_OBJECT
  private slots:
    // The board is 600 wide, so the left edge is (parentWidth - 600) / 2 in integer arithmetic.
    // For 1023 that is 423 / 2 = 211, and for 499 it is -101 / 2 = -50, where rounding down would
    // give -51.
    void centringTruncatesTowardZero_data() {
        QTest::addColumn<int>("parentWidth");
        QTest::addColumn<int>("expectedLeft");
        QTest::newRow("even") << 1000 << 200;
        QTest::newRow("odd difference") << 1023 << 211;
        QTest::newRow("parent smaller, negative") << 499 << -50;
    }
    void centringTruncatesTowardZero() {
        QFETCH(int, parentWidth);
        QFETCH(int, expectedLeft);
        TForm form(nullptr);
        form.SetBounds(0, 0, parentWidth, 800);
        auto* board = new TBoardImage(&form);
        board->SetParent(&form);
        // AutoSize goes off before the bounds are set; while it is on, the empty picture would
        // shrink the control to 0 x 0 and the centring sums would be wrong.
        board->SetAutoSize(false);
        board->SetBounds(134, 98, 600, 622);
        QVERIFY(!board->PositionCaptured());
        board->grab(); // the first paint
        QVERIFY(board->PositionCaptured());
        QCOMPARE(board->DesignLeft(), 134);
        QCOMPARE(board->DesignTop(), 98);
        QCOMPARE(board->Left(), expectedLeft);
        QCOMPARE(board->Top(), (800 - 622) / 2);
        // A later move followed by another paint must not replace the design position taken at the
        // first one.
        board->SetBounds(5, 6, 600, 622);
        board->grab();
        QCOMPARE(board->DesignLeft(), 134); // captured once only
    }

    // Centring would move the board to left 200 and top 139 on this form, so 134 shows that it
    // stayed put. The design position is still recorded at the first paint.
    void withoutCentringItStaysButStillCaptures() {
        TForm form(nullptr);
        form.SetBounds(0, 0, 1000, 900);
        auto* board = new TBoardImage(&form);
        board->SetParent(&form);
        board->SetAutoSize(false);
        board->CenterOnForm = false;
        board->SetBounds(134, 98, 600, 622);
        board->grab();
        QCOMPARE(board->Left(), 134);
        QCOMPARE(board->DesignTop(), 98);
    }

    // The picture is 150 x 120 in a 100 x 100 control. Stretching fills the control without
    // keeping the proportions; centring gives (100 - 150) / 2 = -25 and (100 - 120) / 2 = -10, so
    // a larger picture starts outside the control on both axes.
    void destRect_data() {
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("center");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("stretch") << true << false << QRect(0, 0, 100, 100);
        QTest::newRow("centre, larger picture") << false << true << QRect(-25, -10, 150, 120);
        QTest::newRow("corner") << false << false << QRect(0, 0, 150, 120);
    }
    void destRect() {
        QFETCH(bool, stretch);
        QFETCH(bool, center);
        QFETCH(QRect, expected);
        TBoardImage board(nullptr);
        board.SetAutoSize(false);
        board.SetBounds(0, 0, 100, 100);
        board.Picture().LoadJpeg(jpegOf(150, 120));
        board.SetStretch(stretch);
        board.SetCenter(center);
        QCOMPARE(board.DestRect(), expected);
    }

    // The ratio is height over width and starts at 1.0. Clearing the picture or loading unreadable
    // data keeps the last good ratio, so callers never get a division by a zero width.
    void aspectRatioSurvivesAnEmptyPicture() {
        TBoardImage board(nullptr);
        QCOMPARE(board.AspectRatio(), 1.0);
        board.Picture().LoadJpeg(jpegOf(600, 622));
        QCOMPARE(board.AspectRatio(), 622.0 / 600.0);
        board.Picture().Clear();
        QCOMPARE(board.AspectRatio(), 622.0 / 600.0);
        board.Picture().LoadJpeg(QByteArray("not a jpeg"));
        QCOMPARE(board.AspectRatio(), 622.0 / 600.0);
    }

    // The first four calls pass the values a new board image already has, so none may ask for a
    // repaint. SetStretch(true) is a real change and must ask exactly once.
    void settersIgnoreUnchangedValues() {
        TBoardImage board(nullptr);
        const int before = board.repaintRequests();
        board.SetStretch(false);
        board.SetCenter(false);
        board.SetTransparent(false);
        board.SetScale(true);
        QCOMPARE(board.repaintRequests(), before);
        board.SetStretch(true);
        QCOMPARE(board.repaintRequests(), before + 1);
    }

    void opaqueDecision() {
        TBoardImage board(nullptr);
        board.SetAutoSize(false);
        board.SetBounds(0, 0, 200, 200);
        QVERIFY(board.opaque()); // a panel starts opaque
        board.Picture().LoadJpeg(jpegOf(100, 80));
        QVERIFY(!board.opaque()); // smaller than the control, not stretched
        board.SetStretch(true);
        QVERIFY(board.opaque());
        board.SetTransparent(true);
        QVERIFY(!board.opaque());
        board.SetTransparent(false);
        board.Picture().Clear();
        QVERIFY(!board.opaque()); // no graphic
    }

    // With AutoSize on, SetBounds keeps the requested position but the picture decides the size,
    // and loading a picture resizes the control at once. After AutoSize is switched off, the
    // requested size holds again.
    void autoSizeTakesThePictureSize() {
        TBoardImage board(nullptr);
        // A new board image is 105 x 105 with AutoSize on.
        QCOMPARE(board.BoundsRect(), QRect(0, 0, 105, 105));
        QVERIFY(board.AutoSize());
        board.SetBounds(3, 4, 50, 60); // an empty picture proposes 0 x 0
        QCOMPARE(board.BoundsRect(), QRect(3, 4, 0, 0));
        board.Picture().LoadJpeg(jpegOf(150, 120));
        QCOMPARE(board.BoundsRect(), QRect(3, 4, 150, 120));
        board.SetAutoSize(false);
        board.SetBounds(0, 0, 105, 105);
        QCOMPARE(board.Width(), 105);
    }

    // AutoSize stays on, so the control becomes 40 x 30 and stretching to it leaves the scale at
    // one to one. The sample is taken at the centre, with a tolerance of 5 per channel for JPEG
    // loss.
    void drawsThePictureOneToOne() {
        TForm form(nullptr);
        form.SetBounds(0, 0, 100, 100);
        auto* board = new TBoardImage(&form);
        board->SetParent(&form);
        board->CenterOnForm = false;
        board->SetStretch(true);
        board->Picture().LoadJpeg(jpegOf(40, 30, QColor(200, 30, 30)));
        board->grab();
        const QColor c = board->surface().pixelColor(20, 15);
        QVERIFY2(qAbs(c.red() - 200) < 6 && qAbs(c.green() - 30) < 6, qPrintable(c.name()));
        auto* jpeg = dynamic_cast<TJPEGImage*>(board->Picture().Graphic());
        QVERIFY(jpeg && jpeg->Decoded());
    }

    // On a scaled screen the board and its circles are drawn at the device's resolution: the
    // picture resampled smoothly to 600 x 622 times the scale, from the rendering with twice the
    // pixels where the scale is 1.5 or more (at 2 that rendering one for one); the circle shaded
    // by the ring's rule from the device pixels under it. The two renderings differ, so the test
    // sees which one was drawn.
    void scaledScreenDrawsAtTheDeviceResolution_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("larger");
        QTest::addColumn<QPoint>("offset"); // where the board lies in the target, in layout pixels
        QTest::newRow("1.25") << 1.25 << false << QPoint(0, 0);
        QTest::newRow("1.4") << 1.4 << false << QPoint(0, 0);
        QTest::newRow("1.5") << 1.5 << true << QPoint(0, 0);
        QTest::newRow("1.75") << 1.75 << true << QPoint(0, 0);
        QTest::newRow("2") << 2.0 << true << QPoint(0, 0);
        QTest::newRow("2.5") << 2.5 << true << QPoint(0, 0);
        // The board's corner between device pixels: painted on a surface of its own, then put
        // at the nearest device pixel.
        QTest::newRow("1.25, between device pixels") << 1.25 << false << QPoint(1, 3);
        QTest::newRow("1.5, between device pixels") << 1.5 << true << QPoint(1, 1);
        // At 2 every corner is on a device pixel: straight into the target.
        QTest::newRow("2, shifted") << 2.0 << true << QPoint(3, 1);
    }

    void scaledScreenDrawsAtTheDeviceResolution() {
        QFETCH(double, scale);
        QFETCH(bool, larger);
        QFETCH(QPoint, offset);
        ScaledBoard f;
        QVERIFY(f.jpeg);
        const QRect circle(100, 100, 65, 65);
        Create<TBoardHighlight>(&f.form, f.board, QStringLiteral("Circle"), circle);

        const QImage shot = f.render(scale, offset);
        QVERIFY2(std::abs(f.board->lastPaintScale() - scale) < 1e-4,
                 "the board was not painted at the device scale");

        const QSize device(qRound(600 * scale), qRound(622 * scale));
        const QPoint at(qRound(offset.x() * scale), qRound(offset.y() * scale));
        const QImage source = decodeJpeg(larger ? f.big : f.small);
        QImage want = source.size() == device
                          ? source
                          : source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
        const QRect ring = scaledRect(circle, scale);
        QImage shaded = want.copy(ring);
        ShadeRing(shaded, shaded.width() - 1, shaded.height() - 1, 0.5f, clYellow, false);
        for (int y = 0; y < ring.height(); ++y)
            for (int x = 0; x < ring.width(); ++x)
                want.setPixel(ring.left() + x, ring.top() + y, shaded.pixel(x, y));
        // A board whose corner lies between device pixels: the toolkit clips its paint to the
        // device pixels it rounds the board's rectangle to, which may leave out the last row and
        // column of the picture.
        const bool between = QPointF(offset) * scale != QPointF(at);
        for (int y = 0; y < device.height() - (between ? 1 : 0); ++y)
            for (int x = 0; x < device.width() - (between ? 1 : 0); ++x)
                if ((shot.pixel(at.x() + x, at.y() + y) & 0xFFFFFFu) != (want.pixel(x, y) & 0xFFFFFFu))
                    QFAIL(qPrintable(
                        QStringLiteral("device pixel (%1, %2) of the board is %3, not %4")
                            .arg(x)
                            .arg(y)
                            .arg(shot.pixel(at.x() + x, at.y() + y) & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
                            .arg(want.pixel(x, y) & 0xFFFFFFu, 6, 16, QLatin1Char('0'))));
        // Nothing is drawn beside the board.
        QCOMPARE(qAlpha(shot.pixel(at.x() + device.width() + 1, at.y() + device.height() / 2)), 0);
        // Drawn from the larger rendering, the picture itself is not decoded until asked for.
        QVERIFY(f.jpeg->Decoded());
        QCOMPARE(f.jpeg->bitmap().isNull(), larger);
        QVERIFY(f.jpeg->Decode());
        QCOMPARE(f.jpeg->bitmap(), decodeJpeg(f.small));
    }

    // A circle on a scaled screen in each of its states, one after another (idle, lit by the
    // pointer, glowing with its popup active, lit by the popup alone, idle again once every
    // state has been shaded): the board as drawn without the circle, with the circle's device
    // rectangle shaded by the ring's rule at the state's strength, and nothing else changed.
    void circleStatesAtTheDeviceResolution_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("circle");
        QTest::newRow("2, round") << 2.0 << QRect(100, 100, 65, 65);
        QTest::newRow("2, wide") << 2.0 << QRect(56, 0, 201, 121);
        QTest::newRow("1.5, wide") << 1.5 << QRect(264, 552, 249, 49);
    }

    void circleStatesAtTheDeviceResolution() {
        QFETCH(double, scale);
        QFETCH(QRect, circle);
        const QImage bare = ScaledBoard().render(scale);
        ScaledBoard f;
        auto* h = Create<TBoardHighlight>(&f.form, f.board, QStringLiteral("Circle"), circle);
        h->CreatePopup = false;
        struct Step {
            const char* name;
            std::function<void()> make;
            float alpha;
            bool glow;
        };
        TCloseAction action = TCloseAction::caHide;
        const Step steps[] = {
            {"idle", [] {}, 0.5f, false},
            {"lit", [h] { h->Perform(CM_MOUSEENTER); }, 0.75f, false},
            {"glowing", [h] { h->MarkGroupActive(true); }, 1.0f, true},
            {"lit by its popup", [&] { h->PopupClose(nullptr, action); }, 0.75f, false},
            {"idle again", [h] { h->MarkGroupActive(false); }, 0.5f, false},
        };
        const QRect ring = scaledRect(circle, scale);
        for (const Step& step : steps) {
            step.make();
            const QImage shot = f.render(scale);
            QImage want = bare;
            QImage shaded = bare.copy(ring);
            ShadeRing(shaded, shaded.width() - 1, shaded.height() - 1, step.alpha, clYellow, step.glow);
            for (int y = 0; y < ring.height(); ++y)
                for (int x = 0; x < ring.width(); ++x)
                    want.setPixel(ring.left() + x, ring.top() + y, shaded.pixel(x, y));
            int differ = 0;
            for (int y = 0; y < want.height(); ++y)
                for (int x = 0; x < want.width(); ++x)
                    differ += (shot.pixel(x, y) & 0xFFFFFFu) != (want.pixel(x, y) & 0xFFFFFFu);
            QVERIFY2(differ == 0,
                     qPrintable(QStringLiteral("%1: %2 pixels differ").arg(step.name).arg(differ)));
        }
    }

    // A patch over the picture on a scaled screen: where the board is drawn from the larger
    // rendering the patch's larger companion is drawn one for one at 2 (resampled at 1.5), at
    // twice the patch's place; below 1.5, and for a patch without one, the patch resampled.
    void overlayPatchAtTheDeviceResolution_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("withLarger");
        QTest::addColumn<bool>("largerShown");
        QTest::newRow("2, with its larger patch") << 2.0 << true << true;
        QTest::newRow("2, without") << 2.0 << false << false;
        QTest::newRow("1.25, with its larger patch") << 1.25 << true << false;
    }

    void overlayPatchAtTheDeviceResolution() {
        QFETCH(double, scale);
        QFETCH(bool, withLarger);
        QFETCH(bool, largerShown);
        ScaledBoard f;
        QVERIFY(f.jpeg);
        QImage small(20, 10, QImage::Format_RGB32);
        small.fill(qRgb(200, 10, 10));
        QImage large(40, 20, QImage::Format_RGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                large.setPixel(x, y, qRgb(10, 6 * x, 12 * y));
        f.board->SetOverlay({OverlayPatch{QPoint(50, 40), small, withLarger ? large : QImage()}});

        const QImage shot = f.render(scale);
        const QRect at = scaledRect(QRect(50, 40, 20, 10), scale);
        const QImage source = largerShown ? large : small;
        const QImage want = source.size() == at.size()
                                ? source
                                : source.scaled(at.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int y = 0; y < at.height(); ++y)
            for (int x = 0; x < at.width(); ++x)
                QCOMPARE(shot.pixel(at.left() + x, at.top() + y) & 0xFFFFFFu, want.pixel(x, y) & 0xFFFFFFu);
    }

    // The tour message drives the target through enter, click and leave, in that order. sendEvent
    // delivers synchronously, so the list is complete when it is compared.
    void startTourEntersClicksAndLeavesFirst() {
        TBoardImage board(nullptr);
        TTourTarget first(nullptr);
        QCOMPARE(board.Perform(WM_STARTTOUR), 0); // no First: ignored
        board.First = &first;
        QEvent startTour(static_cast<QEvent::Type>(WM_STARTTOUR)); // sendEvent does not take ownership
        QCoreApplication::sendEvent(&board, &startTour);
        QCOMPARE(first.calls, QStringList({"enter 0", "click", "leave 0"}));
    }

    void decoder_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("decodes");
        const QByteArray good = jpegOf(64, 48, Qt::black, true);
        QTest::newRow("good") << good << true;
        QTest::newRow("truncated half") << good.left(good.size() / 2) << true; // libjpeg pads the rest
        // Twenty bytes end before a complete frame header, so not even the size can be read.
        QTest::newRow("header only") << good.left(20) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("garbage") << QByteArray(500, '\x7f') << false;
        QByteArray huge = good;
        // Claim a 65000 x 65000 picture in the frame header: refused, not allocated.
        const int sof = huge.indexOf("\xFF\xC0");
        // A failed search gives -1, and the writes below would then damage unrelated bytes.
        QVERIFY(sof > 0);
        // After the two marker bytes come a two-byte length and one precision byte, so height is
        // at offsets 5 and 6 and width at 7 and 8, high byte first. 0xFDE8 is 65000.
        huge[sof + 5] = char(0xFD);
        huge[sof + 6] = char(0xE8);
        huge[sof + 7] = char(0xFD);
        huge[sof + 8] = char(0xE8);
        QTest::newRow("absurd size") << huge << false;
    }
    // A null image is the decoder's sign of failure. The truncated row must still report the full
    // 64 x 48, since its header is intact.
    void decoder() {
        QFETCH(QByteArray, data);
        QFETCH(bool, decodes);
        const QImage img = decodeJpeg(data);
        QCOMPARE(!img.isNull(), decodes);
        if (decodes) {
            QCOMPARE(img.size(), QSize(64, 48));
            QCOMPARE(readJpegSize(data), QSize(64, 48));
        }
    }

    // Small and large pictures (a large one may be decoded ahead): nothing is decoded and
    // OnChange is not called until the first Decode(); then once, with exactly the pixels
    // the decoder gives. Loading another picture meanwhile leaves only that one.
    void decodeComesWithTheFirstDraw_data() {
        // An empty first means that nothing was loaded before data.
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("data");
        const QByteArray small = jpegOf(64, 48, Qt::darkGreen, true);
        const QByteArray large = jpegOf(800, 600, Qt::darkBlue, true);
        QTest::newRow("small") << QByteArray() << small;
        QTest::newRow("large") << QByteArray() << large;
        QTest::newRow("large, then small loaded over it") << large << small;
        QTest::newRow("small, then large loaded over it") << small << large;
    }
    void decodeComesWithTheFirstDraw() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, data);
        TJPEGImage jpeg;
        int changes = 0;
        jpeg.OnChange = [&] { ++changes; };
        if (!first.isEmpty())
            jpeg.LoadFromData(first);
        jpeg.LoadFromData(data);
        // The wait also runs the event loop, so a notification posted too early would arrive
        // before the checks below.
        QTest::qWait(20); // time for any decoding ahead to finish
        QVERIFY(!jpeg.Decoded());
        QVERIFY(jpeg.bitmap().isNull());
        QCOMPARE(changes, 0);
        QVERIFY(jpeg.Decode());
        QCOMPARE(changes, 1);
        QCOMPARE(jpeg.bitmap(), decodeJpeg(data));
        // A second Decode() still succeeds but must not notify again, because the picture has not
        // changed.
        QVERIFY(jpeg.Decode());
        QCOMPARE(changes, 1);
    }

    // Thirty bytes cannot hold the picture. The first grab meets the failed decode, the second
    // paints again with the same bad data; the test asks only that both return and that the
    // position was captured.
    void damagedPictureDrawsNothingAndGoesOn() {
        TForm form(nullptr);
        form.SetBounds(0, 0, 100, 100);
        auto* board = new TBoardImage(&form);
        board->SetParent(&form);
        board->SetAutoSize(false);
        board->SetBounds(0, 0, 40, 30);
        QByteArray bad = jpegOf(40, 30);
        bad.truncate(30);
        board->Picture().LoadJpeg(bad);
        board->grab();
        board->grab();
        QVERIFY(board->PositionCaptured());
    }
};

QTEST_MAIN(TestBoardImage)
#include "tst_board_image.moc"
