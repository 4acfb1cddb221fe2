/*
 * Loads picture patches from image resources and draws a list of them onto a copy of a picture,
 * each at the position its own image carries as text.
 */
#include "components/board/BoardOverlay.h"

#include "components/jpeg/JpegDecoder.h"
#include "platform/paint/Canvas.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

QImage composeOverlay(const QImage& picture, const BoardOverlay& overlay) {
    // A deep copy, so drawing leaves the caller's picture unchanged.
    QImage composed = picture.copy();
    if (composed.isNull())
        return composed;
    Canvas canvas(composed);
    for (const OverlayPatch& patch : overlay)
        canvas.draw(patch.origin.x(), patch.origin.y(), patch.pixels);
    return composed;
}

std::optional<OverlayPatch> loadOverlayPatch(const QString& resource) {
    // The same 1.5 threshold from which the board draws the larger rendering; without an
    // application object none is loaded.
    return loadOverlayPatch(resource, qGuiApp && qGuiApp->devicePixelRatio() >= 1.5);
}

std::optional<OverlayPatch> loadOverlayPatch(const QString& resource, bool withLarger) {
    const QImage png(resource);
    const QStringList origin = png.text(QStringLiteral("origin")).split(QLatin1Char(','));
    // "120,45" splits into two parts; a missing text splits into one empty part and is rejected
    // here.
    if (png.isNull() || origin.size() != 2)
        return std::nullopt;
    bool okX = false, okY = false;
    const QPoint at(origin[0].toInt(&okX), origin[1].toInt(&okY));
    if (!okX || !okY)
        return std::nullopt;
    QImage pixels = png.convertToFormat(QImage::Format_RGB32);
    // The decoded photograph keeps 0 in the fourth byte; so do its patches.
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            line[x] &= 0x00FFFFFFu;
    }
    QImage larger;
    if (withLarger && resource.endsWith(QLatin1String(".png"))) {
        // "a.png" leads to "a-2x.jpg".
        QFile file(resource.chopped(4) + QLatin1String("-2x.jpg"));
        if (file.open(QIODevice::ReadOnly))
            larger = decodeJpeg(file.readAll()); // RGB32 with the fourth byte 0, as the photograph
        // A 40 by 30 patch needs exactly 80 by 60; otherwise the larger image stays null and the
        // board scales the patch's own pixels.
        if (larger.size() != pixels.size() * 2)
            larger = QImage();
    }
    return OverlayPatch{at, pixels, larger};
}
