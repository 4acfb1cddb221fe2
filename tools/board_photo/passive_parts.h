#pragma once

#include "part.h"

#include <QColor>
#include <QPointF>

// Resistors, capacitors, fuses, crystals. `angle` turns the part clockwise in degrees; at 0 the two
// terminals of a chip part are left (pad 0) and right (pad 1).
namespace passive_parts {

enum class ChipSize { C0603, C0805, C1206 };
enum class ChipKind { Resistor, Capacitor, Fuse, Ferrite };

Part chip(const QString& ref, QPointF centre, ChipSize size, ChipKind kind, double angle = 0,
          const QString& marking = {});

// Through-hole aluminium electrolytic seen from the top: vent score and the sleeve's minus stripe.
// Pad 0 is plus (left), pad 1 minus.
Part radialCap(const QString& ref, QPointF centre, double diameter, const QColor& sleeve, double angle = 0);

// Surface-mount aluminium electrolytic on its plastic base. Pad 0 plus (left), pad 1 minus.
Part canCap(const QString& ref, QPointF centre, double diameter, const QString& marking, double angle = 0);

// HC-49/S crystal can, long side along x.
Part crystal(const QString& ref, QPointF centre, const QString& marking, double angle = 0);

} // namespace passive_parts
