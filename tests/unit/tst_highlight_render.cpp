// Drawing of the highlight circles: the colour table, the three shaded state images and
// the choice between them at paint time.
#include "BoardFixture.h"
#include "platform/controls/CustomPanel.h"
#include "platform/core/Application.h"
#include "platform/paint/Canvas.h"

#include <QtTest>
#include <algorithm>
#include <cstdint>

namespace {

std::uint32_t rawPixel(const QImage& image, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y))[x];
}

// A surface of raw pixels (QImage::fill would force the fourth byte to 0xFF).
QImage rawSurface(QSize size, std::uint32_t pixel) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        std::fill_n(reinterpret_cast<std::uint32_t*>(image.scanLine(y)), image.width(), pixel);
    return image;
}

// Renders a fresh highlight of the given size over a uniform background by painting it
// once, as its parent would; returns the highlight (its images hold the result).
std::unique_ptr<TBoardHighlight> renderOver(std::uint32_t background,
                                            THighlightType type = THighlightType::htSettings,
                                            QSize size = QSize(65, 65)) {
    auto h = std::make_unique<TBoardHighlight>(nullptr);
    h->SetHighlightType(type);
    h->SetBounds(0, 0, size.width(), size.height());
    QImage surface = rawSurface(size, background);
    Canvas canvas(surface);
    h->Paint(canvas);
    return h;
}

const QImage& stateImage(const TBoardHighlight& h, const QString& which) {
    if (which == QLatin1String("idle"))
        return h.IdleImage();
    if (which == QLatin1String("glow"))
        return h.GlowImage();
    return h.LitImage();
}

// Counts repaint requests.
class CountingHighlight : public TBoardHighlight {
  public:
    using TBoardHighlight::TBoardHighlight;
    void Invalidate() override {
        ++repaints;
        TBoardHighlight::Invalidate();
    }
    int repaints = 0;
};

} // namespace

class TestHighlightRender : public QObject {
    Q_OBJECT
  private slots:
    void newHighlightDefaults();
    void colourTable_data();
    void colourTable();
    void shadedPixels_data();
    void shadedPixels();
    void degenerateSizes_data();
    void degenerateSizes();
    void imageChoice_data();
    void imageChoice();
    void renderedOnceOnly();
    void statesShadedAtIdle();
    void parentNotABoardImage();
};

void TestHighlightRender::newHighlightDefaults() {
    TBoardHighlight h(nullptr);
    QCOMPARE(h.Width(), 65);
    QCOMPARE(h.Height(), 65);
    QCOMPARE(h.HighlightType(), THighlightType::htSettings);
    QVERIFY(h.CreatePopup);
    QCOMPARE(h.RingColor(), TColor(0x00FFFF));
    QCOMPARE(h.IdleAlpha(), 0.5f);
    QCOMPARE(h.GlowAlpha(), 1.0f);
    QCOMPARE(h.LitAlpha(), 0.75f);
    QVERIFY(!h.Hovered());
    QVERIFY(!h.Pinned());
    QVERIFY(!h.PopupActive());
    QVERIFY(!h.Rendered());
    QVERIFY(!h.Popup());
    QVERIFY(!h.MainMenu());
    QVERIFY(!h.RadioPanel());
    QVERIFY(h.Title().isEmpty());
}

void TestHighlightRender::colourTable_data() {
    QTest::addColumn<THighlightType>("type");
    QTest::addColumn<TColor>("ring");
    QTest::addColumn<float>("idle");
    QTest::addColumn<float>("glow");
    QTest::addColumn<float>("lit");
    QTest::newRow("options") << THighlightType::htOptions << TColor(0xFF0000) << 0.25f << 1.0f << 0.5f;
    QTest::newRow("calibration") << THighlightType::htCalibration << TColor(0x0000FF) << 0.5f << 1.0f
                                 << 0.75f;
}

void TestHighlightRender::colourTable() {
    QFETCH(THighlightType, type);
    QFETCH(TColor, ring);
    CountingHighlight h(nullptr);
    h.repaints = 0;
    h.SetHighlightType(type);
    QCOMPARE(h.HighlightType(), type);
    QCOMPARE(h.RingColor(), ring);
    QTEST(h.IdleAlpha(), "idle");
    QTEST(h.GlowAlpha(), "glow");
    QTEST(h.LitAlpha(), "lit");
    QCOMPARE(h.repaints, 1);
    h.SetHighlightType(type); // the same value again: nothing happens
    QCOMPARE(h.repaints, 1);
    h.SetHighlightType(THighlightType::htSettings);
    QCOMPARE(h.RingColor(), TColor(0x00FFFF));
    QCOMPARE(h.repaints, 2);
}

void TestHighlightRender::shadedPixels_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<std::uint32_t>("background"); // as stored: fourth byte, red, green, blue
    QTest::addColumn<QString>("image");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<std::uint32_t>("expected");

    // Black whose fourth byte is set, so that a replaced fourth byte shows.
    const std::uint32_t black = 0x5A000000u;
    const struct {
        const char* name;
        QPoint at;
        std::uint32_t idle, glow, lit;
    } rows[] = {
        {"centre", {32, 32}, 0x5A141400u, 0x5A292900u, 0x5A1F1F00u},
        {"inner disc", {56, 32}, 0x5A141400u, 0x5A292900u, 0x5A1F1F00u},
        // The glow replaces the pixel with white, fourth byte 0, on the ring's peak.
        {"ring peak", {60, 32}, 0x5A808000u, 0x00FFFFFFu, 0x5ABFBF00u},
        // A doubled shade of exactly 1.0 is not above 1.0: full colour, no white.
        {"glow exactly one", {58, 32}, 0x5A404000u, 0x5AFFFF00u, 0x5A606000u},
        {"near the rim", {63, 32}, 0x5A202000u, 0x5A808000u, 0x5A303000u},
        {"left edge", {0, 32}, black, black, black},
        {"top edge", {32, 0}, black, black, black},
        {"top left", {0, 0}, black, black, black},
        {"top right", {64, 0}, black, black, black},
        {"bottom left", {0, 64}, black, black, black},
        {"bottom right", {64, 64}, black, black, black},
    };
    for (const auto& r : rows) {
        QTest::addRow("%s idle", r.name)
            << QSize(65, 65) << black << QStringLiteral("idle") << r.at << r.idle;
        QTest::addRow("%s glow", r.name)
            << QSize(65, 65) << black << QStringLiteral("glow") << r.at << r.glow;
        QTest::addRow("%s lit", r.name) << QSize(65, 65) << black << QStringLiteral("lit") << r.at << r.lit;
    }
    // Over (1, 1, 1) the idle peak blends half and half: red and green 0.5 + 127.5 = 128,
    // blue exactly 0.5, which rounds to the even 0.
    QTest::newRow("tie to even") << QSize(65, 65) << 0x00010101u << QStringLiteral("idle") << QPoint(60, 32)
                                 << 0x00808000u;

    // Sizes of the program's own circles. These pixels change when a value is not rounded
    // to a 32-bit float where it must be (the scale, offsets and squared radius; the
    // radius), when the inner disc's bound is rounded to 32 bits, when the channel blend
    // is done in 32-bit floats, or when everything runs in double precision.
    QTest::newRow("121x63 lit scale")
        << QSize(121, 63) << black << QStringLiteral("lit") << QPoint(18, 49) << 0x5A8B8B00u;
    QTest::newRow("121x63 lit radius")
        << QSize(121, 63) << black << QStringLiteral("lit") << QPoint(7, 31) << 0x5AB3B300u;
    QTest::newRow("201x121 glow disc bound")
        << QSize(201, 121) << black << QStringLiteral("glow") << QPoint(177, 60) << 0x5A292900u;
    QTest::newRow("121x63 glow blend")
        << QSize(121, 63) << black << QStringLiteral("glow") << QPoint(10, 25) << 0x00FFFFAFu;
    QTest::newRow("73x57 lit") << QSize(73, 57) << black << QStringLiteral("lit") << QPoint(6, 28)
                               << 0x5A7F7F00u;
}

void TestHighlightRender::shadedPixels() {
    QFETCH(QSize, size);
    QFETCH(std::uint32_t, background);
    QFETCH(QString, image);
    QFETCH(QPoint, pixel);
    QFETCH(std::uint32_t, expected);
    auto h = renderOver(background, THighlightType::htSettings, size);
    QVERIFY(h->Rendered());
    const QImage& img = stateImage(*h, image);
    QCOMPARE(img.size(), size);
    QCOMPARE(QString::number(rawPixel(img, pixel.x(), pixel.y()), 16), QString::number(expected, 16));
}

void TestHighlightRender::degenerateSizes_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("one column") << QSize(1, 65);
    QTest::newRow("one row") << QSize(65, 1);
    QTest::newRow("one pixel") << QSize(1, 1);
    QTest::newRow("empty") << QSize(0, 0);
}

// Too small for a ring: the highlight shows the background unchanged.
void TestHighlightRender::degenerateSizes() {
    QFETCH(QSize, size);
    const std::uint32_t background = 0x00336699u;
    auto h = renderOver(background, THighlightType::htSettings, size);
    QVERIFY(h->Rendered());
    for (const QImage* img : {&h->IdleImage(), &h->GlowImage(), &h->LitImage()}) {
        QCOMPARE(img->size(), size.isEmpty() ? QSize(0, 0) : size);
        for (int y = 0; y < img->height(); ++y)
            for (int x = 0; x < img->width(); ++x)
                QCOMPARE(rawPixel(*img, x, y), background);
    }
}

void TestHighlightRender::imageChoice_data() {
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("image");
    QTest::newRow("neither") << false << false << QStringLiteral("idle");
    QTest::newRow("hovered only") << true << false << QStringLiteral("lit");
    QTest::newRow("popup active only") << false << true << QStringLiteral("lit");
    QTest::newRow("both") << true << true << QStringLiteral("glow");
}

void TestHighlightRender::imageChoice() {
    QFETCH(bool, hovered);
    QFETCH(bool, active);
    QFETCH(QString, image);
    auto h = renderOver(0x00000000u);
    h->CreatePopup = false;
    if (hovered)
        h->Perform(CM_MOUSEENTER, 0);
    if (active)
        h->MarkGroupActive(true);
    QCOMPARE(h->Hovered(), hovered);
    QCOMPARE(h->PopupActive(), active);
    // The three images differ, so the painted pixels tell which one was copied.
    QVERIFY(h->IdleImage() != h->LitImage() && h->LitImage() != h->GlowImage() &&
            h->IdleImage() != h->GlowImage());
    QImage surface = rawSurface(QSize(65, 65), 0x00FF00FFu);
    Canvas canvas(surface);
    h->Paint(canvas);
    QCOMPARE(surface, stateImage(*h, image));
}

// The state images keep the background and colours of the first paint.
void TestHighlightRender::renderedOnceOnly() {
    auto h = renderOver(0x00000000u);
    const QImage idle = h->IdleImage();
    // Nothing has asked for the glow and lit images yet: after the type changes they must
    // still come out in the first paint's style, as a highlight that kept its type has them.
    const auto kept = renderOver(0x00000000u);
    h->SetHighlightType(THighlightType::htOptions);
    QCOMPARE(h->GlowImage(), kept->GlowImage());
    QCOMPARE(h->LitImage(), kept->LitImage());
    QCOMPARE(h->RingColor(), TColor(0xFF0000));
    QImage surface = rawSurface(QSize(65, 65), 0x00FFFFFFu);
    Canvas canvas(surface);
    h->Paint(canvas);
    QCOMPARE(h->IdleImage(), idle);
    QCOMPARE(surface, idle);
}

// The lit and glow images are not shaded in the first paint but at the idle moments after it,
// before any hover asks for them; a highlight freed while it waits is passed over. The images
// are those shading on demand gives.
void TestHighlightRender::statesShadedAtIdle() {
    Application::instance().installIdleHook();
    auto first = renderOver(0x00102030u);
    auto freed = renderOver(0x00102030u);
    auto last = renderOver(0x00102030u, THighlightType::htCalibration);
    QVERIFY(!first->StatesShaded() && !last->StatesShaded());
    freed.reset();
    QEventLoop loop; // a loop that waits for events, and so has idle moments
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    QVERIFY(first->StatesShaded());
    QVERIFY(last->StatesShaded());
    const auto onDemand = renderOver(0x00102030u, THighlightType::htCalibration);
    QCOMPARE(last->LitImage(), onDemand->LitImage());
    QCOMPARE(last->GlowImage(), onDemand->GlowImage());
}

void TestHighlightRender::parentNotABoardImage() {
    BoardFixture f;
    auto* panel = new TCustomPanel(f.form.get());
    panel->SetParent(f.form.get());
    panel->SetBounds(0, 0, 200, 200);
    auto* onPanel = new TBoardHighlight(f.form.get());
    onPanel->SetParent(panel);
    onPanel->SetTitle(QStringLiteral("On a panel"));
    panel->grab();
    QVERIFY(onPanel->Rendered());
    QVERIFY(!onPanel->MainMenu());
    QCOMPARE(f.menuBar(), QStringLiteral("&File[File1] &Help[Help1]"));
    // The same highlight on the board image is listed.
    f.add(QStringLiteral("OnBoard"), THighlightType::htSettings, QStringLiteral("On a panel"));
    f.paint();
    QCOMPARE(f.menuBar(),
             QStringLiteral("&File[File1] &Settings[Settings1](On a panel[Onapanel1]) &Help[Help1]"));
}

QTEST_MAIN(TestHighlightRender)
#include "tst_highlight_render.moc"
