#pragma once

#include "part.h"

#include <QPointF>
#include <QStringList>

// Moulded semiconductor packages. `angle` turns the part clockwise in degrees; at 0 the pins of
// SOIC, SOT and DIP parts point up and down and their markings read left to right.
namespace ic_parts {

// SOIC with `pins` gull-wing leads; pin 1 is bottom left, numbered counter-clockwise.
Part soic(const QString& ref, QPointF centre, int pins, const QStringList& marking, double angle = 0);

// Square QFP, 0.5 mm pitch, pins/4 leads a side; pin 1 top left, numbered counter-clockwise.
Part qfp(const QString& ref, QPointF centre, int pins, const QStringList& marking, double angle = 0);

// Through-hole 4-pin DIP (optocoupler): pads 0,1 on the bottom row, 2,3 on the top row.
Part dip4(const QString& ref, QPointF centre, const QStringList& marking, double angle = 0);

// SOT-223 regulator: pads 0..2 the leads at the bottom, pad 3 the tab at the top.
Part sot223(const QString& ref, QPointF centre, const QString& marking, double angle = 0);

// SOT-23: pads 0,1 at the bottom, pad 2 at the top.
Part sot23(const QString& ref, QPointF centre, const QString& marking, double angle = 0);

// SOD-123 diode, cathode band on the right: pads 0 (anode), 1 (cathode).
Part sod123(const QString& ref, QPointF centre, double angle = 0);

} // namespace ic_parts
