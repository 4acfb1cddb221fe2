#pragma once

#include "part.h"

#include <QColor>
#include <QPointF>

// 3 mm through-hole LED seen from above. Pad 0 is the anode (left), pad 1 the cathode (right, on
// the flat of the silkscreen outline). A lit LED glows into its surroundings.
namespace led_parts {

Part led3mm(const QString& ref, QPointF centre, const QColor& colour, bool lit, double angle = 0);

} // namespace led_parts
