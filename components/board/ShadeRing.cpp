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

namespace {

// Where the pixel (x, y) lies from the ellipse's centre, squared (1 on the ellipse), from the
// steps per column and row: each step whose result is stored in a float is rounded to 32 bits
// there; the rest is double.
float radiusSquared(int x, float dy, float sx) {
    const float dx = static_cast<float>(x * static_cast<double>(sx) - 1.0);
    return static_cast<float>(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
}
float rowOffset(int y, float sy) {
    return static_cast<float>(y * static_cast<double>(sy) - 1.0);
}
constexpr double kInnerDisc = 0.5929; // r2 below this: the inner disc's flat, faint tint
const auto kInnerStrength = static_cast<float>(0.16);

} // namespace

InnerDiscTable InnerDisc(float alpha, TColor color) {
    const double ringRed = colorRed(color);
    const double ringGreen = colorGreen(color);
    const double ringBlue = colorBlue(color);
    const float t = static_cast<float>(kInnerStrength * static_cast<double>(alpha));
    const float u = static_cast<float>(1.0 - t);
    InnerDiscTable table;
    for (std::uint32_t v = 0; v < 256; ++v) {
        table.blue[v] = static_cast<std::uint8_t>(blendChannel(v, ringBlue, u, t));
        table.green[v] = static_cast<std::uint8_t>(blendChannel(v, ringGreen, u, t));
        table.red[v] = static_cast<std::uint8_t>(blendChannel(v, ringRed, u, t));
    }
    return table;
}

std::vector<RingRow> RingRows(int lastColumn, int lastRow, int width, int height) {
    if (lastColumn < 1 || lastRow < 1 || width <= 0 || height <= 0)
        return {};
    const float sx = static_cast<float>(2.0 / lastColumn);
    const float sy = static_cast<float>(2.0 / lastRow);
    const int rows = std::min(lastRow, height - 1);
    const int columns = std::min(lastColumn, width - 1);
    std::vector<RingRow> out(static_cast<std::size_t>(height));
    for (int y = 0; y <= rows; ++y) {
        const float dy = rowOffset(y, sy);
        RingRow& row = out[static_cast<std::size_t>(y)];
        int from = -1, to = -1, innerFrom = -1, innerTo = -1;
        for (int x = 0; x <= columns; ++x) {
            const float r2 = radiusSquared(x, dy, sx);
            if (r2 >= 1.0)
                continue;
            if (from < 0)
                from = x;
            to = x + 1;
            if (r2 < kInnerDisc) {
                if (innerFrom < 0)
                    innerFrom = x;
                innerTo = x + 1;
            }
        }
        if (from >= 0)
            row = RingRow{from, to, innerFrom >= 0 ? innerFrom : from, innerFrom >= 0 ? innerTo : from};
    }
    return out;
}

void ShadeRing(QImage& image, int lastColumn, int lastRow, float alpha, TColor color, bool glow) {
    if (lastColumn < 1 || lastRow < 1 || image.isNull() || image.depth() != 32)
        return;
    const double ringRed = colorRed(color);
    const double ringGreen = colorGreen(color);
    const double ringBlue = colorBlue(color);
    const float sx = static_cast<float>(2.0 / lastColumn);
    const float sy = static_cast<float>(2.0 / lastRow);
    const int rows = std::min(lastRow, image.height() - 1);
    const int columns = std::min(lastColumn, image.width() - 1);
    const InnerDiscTable inner = InnerDisc(alpha, color);
    for (int y = 0; y <= rows; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        const float dy = rowOffset(y, sy);
        for (int x = 0; x <= columns; ++x) {
            const float r2 = radiusSquared(x, dy, sx);
            if (r2 >= 1.0)
                continue;
            std::uint32_t base = row[x];
            if (r2 < kInnerDisc) {
                row[x] = inner.shade(base);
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
