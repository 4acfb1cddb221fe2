/*
 * Makes pad shapes from a centre and a size, in the part's own coordinates. The two through-hole
 * kinds also set a drill; the surface-mount kind leaves Pad's initial value in place.
 */
#include "pads.h"

namespace pads {

Pad smd(QPointF centre, QSizeF size, double radius) {
    Pad pad;
    pad.shape.addRoundedRect(
        QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()),
        radius, radius);
    return pad;
}

Pad round(QPointF centre, double diameter, double drill) {
    Pad pad;
    pad.shape.addEllipse(centre, diameter / 2, diameter / 2);
    pad.drill = drill;
    return pad;
}

Pad square(QPointF centre, double side, double drill) {
    Pad pad;
    pad.shape.addRect(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
    pad.drill = drill;
    return pad;
}

} // namespace pads
