// Writes the board as it must look with every circle idle: the photograph decoded with
// libjpeg's defaults, each highlight rectangle shaded with its type's idle ring. The
// end-to-end test compares this with a screenshot of the running program.
#include "JpegDecoder.h"
#include "MainFormLayout.h"
#include "ShadeRing.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: shade-reference PHOTO.jpg OUT.ppm\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    const QImage rgb = decodeJpeg(in.readAll());
    if (rgb.isNull())
        return 1;
    QImage board = rgb.convertToFormat(QImage::Format_RGB32);
    for (const layout::HighlightRow& row : layout::kHighlights) {
        const bool settings = row.type == layout::Kind::Settings;
        const TColor colour = settings ? clYellow : clBlue;
        const float idleAlpha = settings ? 0.5f : 0.25f;
        QImage part = board.copy(row.bounds);
        ShadeRing(part, part.width() - 1, part.height() - 1, idleAlpha, colour, false);
        // The two circles at the bottom edge reach below the photograph: only what is on it shows.
        for (int y = 0; y < part.height() && row.bounds.y() + y < board.height(); ++y)
            for (int x = 0; x < part.width() && row.bounds.x() + x < board.width(); ++x)
                board.setPixel(row.bounds.x() + x, row.bounds.y() + y, part.pixel(x, y) | 0xFF000000u);
    }
    return board.convertToFormat(QImage::Format_RGB888).save(QString::fromLocal8Bit(argv[2]), "PPM") ? 0 : 1;
}
