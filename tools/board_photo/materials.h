#pragma once

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class QPainter;

// Brushes and small drawing helpers shared by every part: metal, plastic rims, printed text.
namespace materials {

// Polished metal seen along the line from `from` to `to`: bands of light and dark across it.
QBrush metal(QPointF from, QPointF to, const QColor& base);

// A flat surface lit from the top left: a little lighter there, a little darker opposite.
QBrush litSurface(const QRectF& area, const QColor& base, int spread = 112);

// Raised rim: a light edge on the top and left of `shape`, a dark one on the bottom and right.
// A negative width sinks the shape instead (dark top left, light bottom right).
void rim(QPainter& painter, const QPainterPath& shape, double width, int alpha = 70);

// Text outline centred on the origin; `size` is the font's pixel size.
QPainterPath textPath(const QString& text, double size, bool bold = true, bool mono = false);

// Filled text centred on `centre`, turned by `angle` degrees.
void drawText(QPainter& painter, QPointF centre, const QString& text, double size, const QColor& colour,
              double angle = 0, bool bold = true, bool mono = false);

// A pad's exposed tin: hot-air levelled solder, slightly domed.
QBrush tinBrush(const QRectF& area);

// Rounded rectangle centred on the origin.
QPainterPath roundedRect(double width, double height, double radius);

// Circle centred on `centre`.
QPainterPath circle(QPointF centre, double radius);

} // namespace materials
