#pragma once

#include "part.h"

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRectF>

#include <vector>

// Pin headers with jumper caps, and relays.
namespace electromech_parts {

// A jumper cap that shorts the pin at `first` (column, row) with its neighbour `second`.
struct Jumper {
    QPoint first;
    QPoint second;
    QColor colour{40, 42, 48};
};

constexpr double kPitch = 14.0; // 2.54 mm in picture pixels

// The box a jumper cap covers, in the header's own coordinates.
QRectF capBox(const Jumper& j, int cols, int rows);

// Pin header of cols x rows square gold posts on 0.1" pitch, centred on `centre`.
// Pads are numbered column by column (pin 1 top left, pin 2 below it, ...), as on IDC headers.
Part pinHeader(const QString& ref, QPointF centre, int cols, int rows,
               const std::vector<Jumper>& jumpers = {}, bool outline = true);

// Sealed signal relay (DPDT), printed top, long side along x.
Part relay(const QString& ref, QPointF centre, const QString& type);

} // namespace electromech_parts
