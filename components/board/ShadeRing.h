#pragma once
// The ring shader of the highlight circles.
#include "platform/core/Types.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

// Shades a soft elliptical ring in colour into a 32-bit image in place. The ellipse is
// inscribed in the columns 0..lastColumn and rows 0..lastRow; alpha scales the shade,
// and glow adds a white line along the ring's peak. Intermediate values are rounded to
// 32-bit floats at fixed steps so that the result is the same byte for byte everywhere.
// An image narrower or lower than 2 pixels (lastColumn or lastRow below 1) has no ring
// and stays unchanged.
void ShadeRing(QImage& image, int lastColumn, int lastRow, float alpha, TColor color, bool glow);

// Which pixels of a row ShadeRing shades, and how: the columns [from, to) lie inside the ring's
// ellipse, and of them [innerFrom, innerTo) in its inner disc (none where innerFrom == innerTo).
struct RingRow {
    int from = 0;
    int to = 0;
    int innerFrom = 0;
    int innerTo = 0;
};
// The rows of an image of width x height as ShadeRing(image, lastColumn, lastRow, ...) shades it,
// by the same test per pixel; empty where ShadeRing shades nothing.
std::vector<RingRow> RingRows(int lastColumn, int lastRow, int width, int height);

// The inner disc blends every pixel with the same strengths: what ShadeRing makes of each byte
// value there, per channel, for `alpha` and `color`.
struct InnerDiscTable {
    std::array<std::uint8_t, 256> blue{};
    std::array<std::uint8_t, 256> green{};
    std::array<std::uint8_t, 256> red{};
    // The pixel ShadeRing gives the inner disc's pixel `base`.
    std::uint32_t shade(std::uint32_t base) const {
        return (base & 0xFF000000u) | (std::uint32_t(red[(base >> 16) & 0xFFu]) << 16) |
               (std::uint32_t(green[(base >> 8) & 0xFFu]) << 8) | blue[base & 0xFFu];
    }
};
InnerDiscTable InnerDisc(float alpha, TColor color);
