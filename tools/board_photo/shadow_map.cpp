/*
 * Keeps the alpha of the painted shapes as one float per pixel, from 0 to 1, which blur() spreads
 * and darken() uses to dim another picture. blur() works in place, so calling it again softens
 * further, and it has to come before darken() to have an effect.
 */
#include "shadow_map.h"

#include <QColor>

#include <algorithm>

ShadowMap::ShadowMap(const QImage& shapes)
    : width_(shapes.width()), height_(shapes.height()),
      coverage_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    const QImage argb = shapes.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height_; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < width_; ++x) {
            coverage_[static_cast<std::size_t>(y) * width_ + x] = qAlpha(line[x]) / 255.0f;
        }
    }
}

namespace {

// One box blur pass along a line of `count` samples spaced `stride` apart; edges are clamped.
void boxLine(float* data, int count, int stride, int radius, std::vector<float>& scratch) {
    scratch.resize(static_cast<std::size_t>(count));
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    auto at = [&](int i) { return data[static_cast<std::ptrdiff_t>(std::clamp(i, 0, count - 1)) * stride]; };
    // The sum over 2 * radius + 1 samples slides along: each step adds the entering sample and
    // subtracts the leaving one, so the cost per step does not grow with the radius.
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        sum += at(i);
    }
    for (int i = 0; i < count; ++i) {
        // Results wait in scratch because the sum still needs the old values behind it.
        scratch[static_cast<std::size_t>(i)] = sum * norm;
        sum += at(i + radius + 1) - at(i - radius);
    }
    for (int i = 0; i < count; ++i) {
        data[static_cast<std::ptrdiff_t>(i) * stride] = scratch[static_cast<std::size_t>(i)];
    }
}

} // namespace

void ShadowMap::blur(int radius) {
    std::vector<float> scratch;
    // Three box passes come close to a Gaussian.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height_; ++y) {
            boxLine(coverage_.data() + static_cast<std::ptrdiff_t>(y) * width_, width_, 1, radius, scratch);
        }
        for (int x = 0; x < width_; ++x) {
            boxLine(coverage_.data() + x, height_, width_, radius, scratch);
        }
    }
}

// target must be at least as large as the map and have 32-bit pixels. With strength 0.5, full
// coverage turns 200 into 100.
void ShadowMap::darken(QImage& target, double strength) const {
    for (int y = 0; y < height_; ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width_; ++x) {
            const double f = 1.0 - strength * coverage_[static_cast<std::size_t>(y) * width_ + x];
            const QRgb c = line[x];
            line[x] = qRgb(static_cast<int>(qRed(c) * f), static_cast<int>(qGreen(c) * f),
                           static_cast<int>(qBlue(c) * f));
        }
    }
}
