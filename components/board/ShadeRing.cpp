#include "components/board/ShadeRing.h"

// This file is compiled with floating-point contraction off (see CMakeLists.txt): a fused
// multiply-add would skip the roundings below and change pixels.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Rounds v to an integer, to nearest with ties to even, as std::nearbyint does, without a
// library call per channel: 2^52 added leaves no bits for a fraction, so the addition itself
// rounds, and taking 2^52 away again is exact. That holds for 0 <= v < 2^52; a negative v
// comes out at or below 0 here and there alike, which the clamp below turns into 0.
double roundToInteger(double v) {
    constexpr double kNoFraction = 4503599627370496.0; // 2^52
    return (v + kNoFraction) - kNoFraction;
}

// base · u + ring · t, rounded to the nearest integer with ties to even, as a byte.
std::uint32_t blendChannel(std::uint32_t base, double ring, float u, float t) {
    const double v =
        roundToInteger(static_cast<double>(base) * static_cast<double>(u) + ring * static_cast<double>(t));
    return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0));
}

} // namespace

void ShadeRing(QImage& image, int lastColumn, int lastRow, float alpha, TColor color, bool glow) {
    if (lastColumn < 1 || lastRow < 1 || image.isNull() || image.depth() != 32)
        return;
    const double ringRed = colorRed(color);
    const double ringGreen = colorGreen(color);
    const double ringBlue = colorBlue(color);
    // Each step whose result is stored in a float is rounded to 32 bits there; the rest is double.
    const float sx = static_cast<float>(2.0 / lastColumn);
    const float sy = static_cast<float>(2.0 / lastRow);
    const int rows = std::min(lastRow, image.height() - 1);
    const int columns = std::min(lastColumn, image.width() - 1);
    // The inner disc, most of the circle, blends every pixel with the same strengths: each
    // channel's result there depends on its byte alone, so it is worked out once per byte
    // value by the same blend, and looked up.
    const float innerT = static_cast<float>(static_cast<float>(0.16) * static_cast<double>(alpha));
    const float innerU = static_cast<float>(1.0 - innerT);
    std::array<std::uint8_t, 256> innerBlue{}, innerGreen{}, innerRed{};
    for (std::uint32_t v = 0; v < 256; ++v) {
        innerBlue[v] = static_cast<std::uint8_t>(blendChannel(v, ringBlue, innerU, innerT));
        innerGreen[v] = static_cast<std::uint8_t>(blendChannel(v, ringGreen, innerU, innerT));
        innerRed[v] = static_cast<std::uint8_t>(blendChannel(v, ringRed, innerU, innerT));
    }
    for (int y = 0; y <= rows; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        const float dy = static_cast<float>(y * static_cast<double>(sy) - 1.0);
        for (int x = 0; x <= columns; ++x) {
            const float dx = static_cast<float>(x * static_cast<double>(sx) - 1.0);
            const float r2 = static_cast<float>(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
            if (r2 >= 1.0)
                continue;
            std::uint32_t base = row[x];
            if (r2 < 0.5929) {
                // The inner disc: a flat, faint tint (s = 0.16, the tables above).
                row[x] = (base & 0xFF000000u) | (std::uint32_t(innerRed[(base >> 16) & 0xFFu]) << 16) |
                         (std::uint32_t(innerGreen[(base >> 8) & 0xFFu]) << 8) | innerBlue[base & 0xFFu];
                continue;
            }
            const float r = static_cast<float>(std::sqrt(static_cast<double>(r2)));
            auto s = static_cast<float>(1.0 - std::fabs(r - 0.875) * 8.0);
            if (glow) {
                s = static_cast<float>(s * 2.0);
                if (s > 1.0) {
                    base = 0x00FFFFFFu; // white, fourth byte 0
                    s = static_cast<float>(2.0 - s);
                }
            }
            const float t = static_cast<float>(s * static_cast<double>(alpha));
            const float u = static_cast<float>(1.0 - t);
            // Pixel bytes in memory: blue, green, red, fourth byte.
            const std::uint32_t blue = blendChannel(base & 0xFFu, ringBlue, u, t);
            const std::uint32_t green = blendChannel((base >> 8) & 0xFFu, ringGreen, u, t);
            const std::uint32_t red = blendChannel((base >> 16) & 0xFFu, ringRed, u, t);
            row[x] = (base & 0xFF000000u) | (red << 16) | (green << 8) | blue;
        }
    }
}
