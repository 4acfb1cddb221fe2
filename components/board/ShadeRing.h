#pragma once
// The ring shader of the highlight circles.
#include "platform/core/Types.h"

#include <QImage>

// Shades a soft elliptical ring in colour into a 32-bit image in place. The ellipse is
// inscribed in the columns 0..lastColumn and rows 0..lastRow; alpha scales the shade,
// and glow adds a white line along the ring's peak. Intermediate values are rounded to
// 32-bit floats at fixed steps so that the result is the same byte for byte everywhere.
// An image narrower or lower than 2 pixels (lastColumn or lastRow below 1) has no ring
// and stays unchanged.
void ShadeRing(QImage& image, int lastColumn, int lastRow, float alpha, TColor color, bool glow);
