#pragma once

#include "part.h"

#include <QPointF>

// Cable connectors, drawn as seen from straight above.
namespace connector_parts {

// Right-angle DB9 at the top edge of the board. `top` is the middle of its front, on the board edge;
// the D-shell and its two hex screw posts point up out of the picture. Pads 0..8 are pins 1..9.
Part db9(const QString& ref, QPointF top);

// USB type B socket at the bottom edge. `bottom` is the middle of its front, on the board edge.
// Pads 0..3 are pins 1..4, pads 4 and 5 the shell legs.
Part usbB(const QString& ref, QPointF bottom);

} // namespace connector_parts
