/*
 * Builds a round LED as a Part whose callbacks paint it later, lit or unlit. The body is layered
 * from the bottom up: glow, collar, dome, lead frame, reflections. Each layer partly covers the
 * one before, so the order matters.
 */
#include "led_parts.h"

#include "materials.h"
#include "pads.h"
#include "palette.h"

#include <QPainter>
#include <QRadialGradient>

namespace led_parts {

Part led3mm(const QString& ref, QPointF centre, const QColor& colour, bool lit, double angle) {
    Part part;
    part.ref = ref;
    QTransform t;
    // Qt applies the last call first to a point, so the part turns about its own centre and is
    // then moved into place.
    t.translate(centre.x(), centre.y());
    t.rotate(angle);
    part.placement = t;
    part.height = 5.0;

    constexpr double flange = 10.2, dome = 8.4;
    part.pads.push_back(pads::round(QPointF(-7, 0), 8.5, 4.5));
    part.pads.push_back(pads::square(QPointF(7, 0), 8.5, 4.5));
    part.silhouette = materials::circle(QPointF(), flange);

    part.silk = [](QPainter& p) {
        QPainterPath ring;
        ring.addEllipse(QPointF(), 12.5, 12.5);
        QPainterPath cut;
        // The rectangle ends at x = 10.5, inside the ring's radius of 12.5. Intersecting closes
        // the outline with a straight line there, which is the flat on the cathode side.
        cut.addRect(QRectF(-14, -14, 24.5, 28));
        p.setPen(QPen(palette::silk, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ring.intersected(cut));
    };

    part.body = [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        if (lit) {
            // The glow reaches 24, far past the 10.2 collar, and fades to alpha 0 at its edge so
            // that no rim shows. The colour object is reused because each stop keeps its own copy.
            QRadialGradient glow(QPointF(), 24);
            QColor c = colour.lighter(120);
            c.setAlpha(120);
            glow.setColorAt(0, c);
            c.setAlpha(45);
            glow.setColorAt(0.5, c);
            c.setAlpha(0);
            glow.setColorAt(1, c);
            p.setBrush(glow);
            p.drawEllipse(QPointF(), 24, 24);
        }
        // Flange: the collar at the base of the epoxy, with the flat on the cathode side.
        QPainterPath collar;
        collar.addEllipse(QPointF(), flange, flange);
        QPainterPath keep;
        // The right edge lies at -11.2 + 19.8 = 8.6, just outside the dome's radius of 8.4, so the
        // flat trims the collar without reaching the dome.
        keep.addRect(QRectF(-flange - 1, -flange - 1, 2 * flange - 0.6, 2 * flange + 2));
        collar = collar.intersected(keep);
        QRadialGradient cg(QPointF(-2, -2), flange * 1.3);
        cg.setColorAt(0, (lit ? colour.lighter(140) : colour).darker(105));
        cg.setColorAt(1, colour.darker(lit ? 130 : 190));
        p.fillPath(collar, cg);
        materials::rim(p, collar, 0.8, 70);
        // Diffused dome: lit from inside when on, picking up the room light when off.
        QRadialGradient dg(QPointF(-2.2, -2.6), dome * 1.25);
        if (lit) {
            dg.setColorAt(0, QColor(250, 255, 245));
            dg.setColorAt(0.35, colour.lighter(150));
            dg.setColorAt(1, colour);
        } else {
            dg.setColorAt(0, colour.lighter(125));
            dg.setColorAt(0.55, colour.darker(115));
            dg.setColorAt(1, colour.darker(185));
        }
        p.setBrush(dg);
        p.drawEllipse(QPointF(), dome, dome);
        // Lead frame seen through the epoxy: anvil on the cathode side, post on the anode side.
        p.setBrush(QColor(0, 0, 0, lit ? 20 : 55));
        // Translucent black over the finished dome; the lower alpha when lit keeps the frame faint
        // against the bright epoxy.
        p.drawRect(QRectF(0.5, -2.4, 3.4, 4.8));
        p.drawRect(QRectF(-3.6, -1.0, 2.4, 2.0));
        // Reflections of the lamp.
        QRadialGradient glint(QPointF(-3.4, -3.6), 2.8);
        glint.setColorAt(0, QColor(255, 255, 255, 235));
        glint.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(glint);
        // The ellipse has the gradient's own radius, so the highlight fades out exactly at its
        // edge.
        p.drawEllipse(QPointF(-3.4, -3.6), 2.8, 2.8);
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(QPointF(3.8, 4.2), 1.6, 1.0);
    };
    return part;
}

} // namespace led_parts
