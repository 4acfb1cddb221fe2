// Writes the board as it must look: the photograph decoded with libjpeg's defaults, each
// highlight rectangle shaded with its type's ring at the strength of its state. Every circle
// is idle unless named on the command line as NAME=lit or NAME=glow (lit: hovered or its
// popup active; glow: both, with the white line). End-to-end tests compare these boards
// with screenshots of the running program.
#include "app/MainFormLayout.h"
#include "components/board/ShadeRing.h"
#include "components/jpeg/JpegDecoder.h"

#include <QFile>
#include <QMap>
#include <cstdio>
#include <cstring>

namespace {
enum class State { Idle, Lit, Glow };

// Strengths by type and state: options 0.25 / 0.5 / 1.0, settings and calibration 0.5 / 0.75 / 1.0.
float alphaOf(THighlightType kind, State state) {
    const bool options = kind == THighlightType::htOptions;
    switch (state) {
    case State::Idle:
        return options ? 0.25f : 0.5f;
    case State::Lit:
        return options ? 0.5f : 0.75f;
    case State::Glow:
        return 1.0f;
    }
    return 0.0f;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: shade-reference PHOTO.jpg OUT.ppm [NAME=lit|NAME=glow ...]\n");
        return 2;
    }
    QMap<QString, State> states;
    for (int i = 3; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QString name = arg.section(QLatin1Char('='), 0, 0);
        const QString state = arg.section(QLatin1Char('='), 1);
        if (state != QLatin1String("lit") && state != QLatin1String("glow")) {
            std::fprintf(stderr, "shade-reference: bad state in %s\n", argv[i]);
            return 2;
        }
        states[name] = state == QLatin1String("lit") ? State::Lit : State::Glow;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    const QImage rgb = decodeJpeg(in.readAll());
    if (rgb.isNull())
        return 1;
    QImage board = rgb.convertToFormat(QImage::Format_RGB32);
    for (const layout::HighlightRow& row : layout::kHighlights) {
        const bool settings = row.type == THighlightType::htSettings;
        const TColor colour = settings ? clYellow : clBlue;
        const State state = states.value(QString::fromLatin1(row.name), State::Idle);
        QImage part = board.copy(row.bounds);
        ShadeRing(part, part.width() - 1, part.height() - 1, alphaOf(row.type, state), colour,
                  state == State::Glow);
        // The two circles at the bottom edge reach below the photograph: only what is on it shows.
        for (int y = 0; y < part.height() && row.bounds.y() + y < board.height(); ++y)
            for (int x = 0; x < part.width() && row.bounds.x() + x < board.width(); ++x)
                board.setPixel(row.bounds.x() + x, row.bounds.y() + y, part.pixel(x, y) | 0xFF000000u);
    }
    return board.convertToFormat(QImage::Format_RGB888).save(QString::fromLocal8Bit(argv[2]), "PPM") ? 0 : 1;
}
