/*
 * Provides the shared brushes, outlines and text drawing for the parts. Shading assumes light from
 * the top left throughout, so parts drawn separately match. Helpers that change the painter's
 * state save and restore it.
 */
#include "materials.h"

#include "palette.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace materials {

QBrush metal(QPointF from, QPointF to, const QColor& base) {
    // Qt's factors are percentages: darker(150) divides the brightness by 1.5 and lighter(118)
    // multiplies it by 1.18.
    QLinearGradient g(from, to);
    g.setColorAt(0.0, base.darker(150));
    g.setColorAt(0.12, base.darker(108));
    g.setColorAt(0.30, base.lighter(118));
    g.setColorAt(0.48, base);
    g.setColorAt(0.66, base.lighter(112));
    g.setColorAt(0.86, base.darker(118));
    g.setColorAt(1.0, base.darker(150));
    return QBrush(g);
}

QBrush litSurface(const QRectF& area, const QColor& base, int spread) {
    // Half the longer side in both directions keeps the gradient at 45 degrees whatever the
    // shape's proportions. A spread of 100 would give a flat colour.
    const double s = std::max(area.width(), area.height()) / 2;
    const QPointF c = area.center();
    QLinearGradient g(c - QPointF(s, s), c + QPointF(s, s));
    g.setColorAt(0.0, base.lighter(spread));
    g.setColorAt(0.5, base);
    g.setColorAt(1.0, base.darker(spread));
    return QBrush(g);
}

void rim(QPainter& painter, const QPainterPath& shape, double width, int alpha) {
    const double w = std::abs(width);
    // Removing a copy shifted down and right leaves a strip along the top and left edges; the
    // opposite shift leaves the other strip. The sign of the width only swaps the colours.
    const QPainterPath topLeft = shape.subtracted(shape.translated(w, w));
    const QPainterPath bottomRight = shape.subtracted(shape.translated(-w, -w));
    const QColor light(255, 255, 255, alpha);
    const QColor dark(0, 0, 0, alpha);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillPath(topLeft, width > 0 ? light : dark);
    painter.fillPath(bottomRight, width > 0 ? dark : light);
    painter.restore();
}

QPainterPath textPath(const QString& text, double size, bool bold, bool mono) {
    QFont font(mono ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
    // Pixel sizes are integers in QFont, so the outline is made at 100 and scaled, which allows
    // sizes such as 4.6.
    font.setPixelSize(100);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const double cap = QFontMetricsF(font).capHeight();
    const QRectF box = path.boundingRect();
    QTransform t;
    t.scale(size / 100.0, size / 100.0);
    // Runs before the scaling, in the 100-pixel units. Height is centred on the capitals rather
    // than on the ink, so a descender does not shift a line.
    t.translate(-(box.left() + box.width() / 2), cap / 2);
    return t.map(path);
}

void drawText(QPainter& painter, QPointF centre, const QString& text, double size, const QColor& colour,
              double angle, bool bold, bool mono) {
    painter.save();
    // Moving first and turning second makes the text rotate about its own centre.
    painter.translate(centre);
    painter.rotate(angle);
    painter.fillPath(textPath(text, size, bold, mono), colour);
    painter.restore();
}

QBrush tinBrush(const QRectF& area) {
    QRadialGradient g(area.center() - QPointF(area.width() * 0.18, area.height() * 0.22),
                      std::max(area.width(), area.height()) * 0.75);
    g.setColorAt(0.0, palette::tin.lighter(118));
    g.setColorAt(0.55, palette::tin);
    g.setColorAt(1.0, palette::tin.darker(135));
    return QBrush(g);
}

QPainterPath roundedRect(double width, double height, double radius) {
    QPainterPath p;
    p.addRoundedRect(QRectF(-width / 2, -height / 2, width, height), radius, radius);
    return p;
}

QPainterPath circle(QPointF centre, double radius) {
    QPainterPath p;
    p.addEllipse(centre, radius, radius);
    return p;
}

} // namespace materials
