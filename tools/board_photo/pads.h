#pragma once

#include "part.h"

#include <QPointF>
#include <QSizeF>

// Pad shapes for part footprints, in part coordinates.
namespace pads {

Pad smd(QPointF centre, QSizeF size, double radius = 0.5);
Pad round(QPointF centre, double diameter, double drill);
Pad square(QPointF centre, double side, double drill);

} // namespace pads
