#include "photo_finish.h"

#include "rng.h"
#include "value_noise.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

// Rounds first, then limits: 254.6 gives 255 and -3.2 gives 0. The limits are long to match what
// lround returns, as std::clamp needs one type.
int clamp8(double v) {
    return static_cast<int>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

QImage PhotoFinish::develop(const QImage& rendering, int scale, int detail) const {
    const QImage src = rendering.convertToFormat(QImage::Format_RGB32);
    const int w = src.width() / scale, h = src.height() / scale;
    // The board's own size in pixels, and where the centre of output pixel i lies on it: the light,
    // the mottle and the dust fall on the board, so a picture with more pixels shows the same.
    const int boardW = w / detail, boardH = h / detail;
    const auto onBoard = [detail](int i) { return (i + 0.5) / detail - 0.5; };
    std::vector<Rgb> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    auto at = [&](int x, int y) -> Rgb& { return px[static_cast<std::size_t>(y) * w + x]; };

    // Box downsampling: every output pixel averages its scale x scale block.
    const double n = scale * scale;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgb sum{0, 0, 0};
            for (int dy = 0; dy < scale; ++dy) {
                const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y * scale + dy));
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb c = line[x * scale + dx];
                    sum.r += qRed(c);
                    sum.g += qGreen(c);
                    sum.b += qBlue(c);
                }
            }
            at(x, y) = {sum.r / n, sum.g / n, sum.b / n};
        }
    }

    // A lens that is not quite sharp: mix in a little of a 3x3 blur.
    const std::vector<Rgb> sharp = px;
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            Rgb b{0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const double k = (dx == 0 ? 2 : 1) * (dy == 0 ? 2 : 1) / 16.0;
                    const Rgb& s = sharp[static_cast<std::size_t>(y + dy) * w + (x + dx)];
                    b.r += s.r * k;
                    b.g += s.g * k;
                    b.b += s.b * k;
                }
            }
            Rgb& o = at(x, y);
            o = {o.r * 0.55 + b.r * 0.45, o.g * 0.55 + b.g * 0.45, o.b * 0.55 + b.b * 0.45};
        }
    }

    Rng rng(seed_);
    const ValueNoise mottleFine(rng, boardW, boardH, 9);
    const ValueNoise mottleCoarse(rng, boardW, boardH, 70);
    // Lamp above the top left of the board; its reflection is a soft haze on the glossy mask.
    const double lampX = boardW * 0.30, lampY = boardH * 0.26, reach = std::hypot(boardW, boardH) * 0.75;
    const double hazeX = boardW * 0.36, hazeY = boardH * 0.30, hazeR = boardW * 0.42;
    // The sensor's grain is its own for each size of picture; the photograph's own size draws it
    // from the same sequence as everything else, which keeps that picture as it always was.
    Rng ownGrain(seed_ ^ 0x9A41ULL * static_cast<std::uint64_t>(detail));
    Rng& grainRng = detail == 1 ? rng : ownGrain;

    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const double by = onBoard(y);
        for (int x = 0; x < w; ++x) {
            const double bx = onBoard(x);
            Rgb c = at(x, y);
            const double d = std::hypot(bx - lampX, by - lampY) / reach;
            double light = 1.12 - 0.42 * d * d;
            light *= 1.0 + 0.035 * mottleCoarse.at(bx, by) + 0.018 * mottleFine.at(bx, by);
            c = {c.r * light, c.g * light, c.b * light};
            const double hd = std::hypot((bx - hazeX) / 1.4, by - hazeY) / hazeR;
            const double haze = 0.075 * std::exp(-hd * hd * 2.2);
            c = {c.r + (235 - c.r) * haze, c.g + (245 - c.g) * haze, c.b + (240 - c.b) * haze};
            // Camera colour: a touch less saturated and warmer than the paint.
            const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            c = {luma + (c.r - luma) * 0.9, luma + (c.g - luma) * 0.9, luma + (c.b - luma) * 0.9};
            c.r *= 1.03;
            c.b *= 0.96;
            // Sensor grain, mostly in brightness.
            const double grain = grainRng.gauss() * 2.0;
            c.r += grain + grainRng.gauss() * 0.7;
            c.g += grain + grainRng.gauss() * 0.7;
            c.b += grain + grainRng.gauss() * 0.7;
            line[x] = qRgb(clamp8(c.r), clamp8(c.g), clamp8(c.b));
        }
    }

    // The dust lies where it lies in the photograph: the sequence goes on as if the grain of the
    // photograph's own size had been drawn from it.
    if (detail != 1) {
        for (long long i = 0; i < 4LL * boardW * boardH; ++i) {
            rng.gauss();
        }
    }
    // A few specks of dust catch the light: one board pixel each.
    for (int i = 0; i < 36; ++i) {
        const int x = static_cast<int>(rng.uniform(2, boardW - 2)),
                  y = static_cast<int>(rng.uniform(2, boardH - 2));
        const double a = rng.uniform(0.25, 0.6);
        for (int dy = 0; dy < detail; ++dy) {
            for (int dx = 0; dx < detail; ++dx) {
                QRgb& p = reinterpret_cast<QRgb*>(out.scanLine(y * detail + dy))[x * detail + dx];
                p = qRgb(clamp8(qRed(p) + (230 - qRed(p)) * a), clamp8(qGreen(p) + (230 - qGreen(p)) * a),
                         clamp8(qBlue(p) + (222 - qBlue(p)) * a));
            }
        }
    }
    return out;
}
