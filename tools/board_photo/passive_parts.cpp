/*
 * Builds small board parts as Part values around their own origin and leaves position and turn to
 * the placement. Nothing is painted here: silk and body are stored lambdas that run later with a
 * painter, so whatever they capture is held by copy. Within a body, later shapes cover earlier
 * ones, so the order of the drawing calls decides what stays visible. The left pad is pushed
 * first, because Part::pin finds pads by index.
 */
#include "passive_parts.h"

#include "materials.h"
#include "pads.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace passive_parts {
namespace {

QSizeF chipSize(ChipSize size) {
    switch (size) {
    case ChipSize::C0603:
        return {8.8, 4.6};
    case ChipSize::C0805:
        return {11.0, 6.9};
    case ChipSize::C1206:
        return {17.6, 8.8};
    }
    // Reached only by a value outside the enumeration, which then gets the C0805 size.
    return {11.0, 6.9};
}

QColor chipColour(ChipKind kind, const QString& ref) {
    switch (kind) {
    case ChipKind::Resistor:
        return QColor(24, 24, 26);
    case ChipKind::Fuse:
        return QColor(196, 184, 120);
    case ChipKind::Ferrite:
        return QColor(58, 58, 60);
    case ChipKind::Capacitor:
        break;
    }
    // Ceramic capacitors from different reels differ a little in shade.
    const int shade = static_cast<int>(qHash(ref) % 5);
    // shade runs from 0 to 4, so the colour goes from (168, 140, 104) down to (144, 120, 92).
    return QColor(168 - shade * 6, 140 - shade * 5, 104 - shade * 3);
}

} // namespace

Part chip(const QString& ref, QPointF centre, ChipSize size, ChipKind kind, double angle,
          const QString& marking) {
    Part part = Part::at(ref, placed(centre, angle), 0.6);

    const QSizeF s = chipSize(size);
    // term is the length of one metal end: for C0805, l = 11 gives 2.2 at each end and leaves 6.6
    // of body between them.
    const double l = s.width(), w = s.height(), term = l * 0.2;
    const QSizeF padSize(l * 0.46, w * 1.3);
    // Each pad reaches 0.15 of l past the body end: for l = 11 it is 5.06 long and centred 4.62
    // from the middle, so it ends at 7.15 while the body ends at 5.5. The solder fillet drawn
    // below stops at the same 7.15.
    part.pads.push_back(pads::smd(QPointF(-l / 2 + l * 0.08, 0), padSize));
    part.pads.push_back(pads::smd(QPointF(l / 2 - l * 0.08, 0), padSize));
    const QPainterPath body = materials::roundedRect(l, w, 0.5);
    part.silhouette = body;
    // Chips have no silk outline. An empty lambda can still be called, while an unset
    // std::function would throw.
    part.silk = [](QPainter&) {};

    const QColor colour = chipColour(kind, ref);
    part.body = [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        // Solder fillets spread over the pads beyond the terminals.
        for (int side : {-1, 1}) {
            // Drawn before body and terminals, which then cover all but the solder past the end
            // and a 0.4 strip along each side.
            const QRectF fillet(side < 0 ? -l / 2 - l * 0.15 : l / 2 - term, -w / 2 - 0.4, term + l * 0.15,
                                w + 0.8);
            QLinearGradient g(QPointF(side * (l / 2 - term), 0), QPointF(side * (l / 2 + l * 0.15), 0));
            g.setColorAt(0, QColor(236, 236, 230));
            g.setColorAt(0.6, palette::tin);
            g.setColorAt(1, palette::tin.darker(130));
            p.setBrush(g);
            p.drawRoundedRect(fillet, 1.0, 1.0);
        }
        p.fillPath(body, colour);
        if (kind == ChipKind::Resistor) {
            // White ceramic shows along the long edges.
            p.setPen(QPen(QColor(210, 208, 200), 0.5));
            p.drawLine(QPointF(-l / 2 + term, -w / 2 + 0.25), QPointF(l / 2 - term, -w / 2 + 0.25));
            p.drawLine(QPointF(-l / 2 + term, w / 2 - 0.25), QPointF(l / 2 - term, w / 2 - 0.25));
            p.setPen(Qt::NoPen);
        }
        materials::rim(p, body, 0.5, 45);
        for (int side : {-1, 1}) {
            const QRectF t(side < 0 ? -l / 2 : l / 2 - term, -w / 2, term, w);
            p.fillRect(t, materials::metal(t.topLeft(), t.bottomLeft(), palette::tin));
        }
        if (!marking.isEmpty()) {
            materials::drawText(p, QPointF(0, 0), marking, w * 0.5, QColor(200, 200, 192, 210), 0, false,
                                true);
        }
    };
    return part;
}

Part radialCap(const QString& ref, QPointF centre, double diameter, const QColor& sleeve, double angle) {
    Part part = Part::at(ref, placed(centre, angle), 11);

    const double r = diameter / 2;
    // Square marks plus, round marks minus. The holes are 0.8 of r apart, so the 8.5 wide pads
    // touch at a diameter of 21.25 and overlap below it.
    part.pads.push_back(pads::square(QPointF(-r * 0.4, 0), 8.5, 4.5));
    part.pads.push_back(pads::round(QPointF(r * 0.4, 0), 8.5, 4.5));
    const QPainterPath can = materials::circle(QPointF(), r);
    part.silhouette = can;
    part.silk = [r](QPainter& p) {
        p.setPen(QPen(palette::silk, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(), r + 2.5, r + 2.5);
        p.drawLine(QPointF(-r - 8, -r * 0.55), QPointF(-r - 3, -r * 0.55));
        p.drawLine(QPointF(-r - 5.5, -r * 0.55 - 2.5), QPointF(-r - 5.5, -r * 0.55 + 2.5));
    };
    part.body = [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        // Sleeve rolled over the rim.
        QRadialGradient sg(QPointF(-r * 0.3, -r * 0.3), r * 1.4);
        sg.setColorAt(0, sleeve.lighter(150));
        sg.setColorAt(0.6, sleeve);
        sg.setColorAt(1, sleeve.darker(160));
        p.setBrush(sg);
        p.drawEllipse(QPointF(), r, r);
        // Minus stripe on the sleeve, on the right.
        p.setBrush(QColor(200, 204, 206));
        // Qt counts pie angles in sixteenths of a degree from three o'clock, so this wedge spans
        // -35 to 35 degrees. It reaches the centre; the next ellipse, in the sleeve's gradient
        // again, covers it up to 0.84 of r and leaves just a band at the edge.
        p.drawPie(QRectF(-r, -r, 2 * r, 2 * r), -35 * 16, 70 * 16);
        p.setBrush(sg);
        p.drawEllipse(QPointF(), r * 0.84, r * 0.84);
        // Aluminium top with the vent score.
        const double t = r * 0.78;
        QRadialGradient tg(QPointF(-t * 0.35, -t * 0.4), t * 1.5);
        tg.setColorAt(0, QColor(226, 228, 230));
        tg.setColorAt(0.5, QColor(178, 181, 184));
        tg.setColorAt(1, QColor(120, 122, 126));
        p.setBrush(tg);
        p.drawEllipse(QPointF(), t, t);
        materials::rim(p, materials::circle(QPointF(), t), -0.8, 60);
        for (int k = 0; k < 3; ++k) {
            // The three scores point at 90, 210 and 330 degrees. y grows downwards in Qt, so the
            // sine is negated to make 90 point up.
            const double a = (90 + k * 120) * std::numbers::pi / 180;
            const QPointF end(std::cos(a) * t * 0.62, -std::sin(a) * t * 0.62);
            p.setPen(QPen(QColor(70, 72, 76), 1.0));
            p.drawLine(QPointF(), end);
            p.setPen(QPen(QColor(255, 255, 255, 110), 0.5));
            p.drawLine(QPointF(0.6, 0.6), end + QPointF(0.6, 0.6));
        }
        // Minus signs printed on the stripe.
        p.setPen(QPen(QColor(60, 60, 60), 0.9));
        // Stays inside the stripe's band from 0.84 to 1.0 of r: for r = 20 the dash runs from 17.4
        // to 19.4.
        p.drawLine(QPointF(r * 0.87, 0), QPointF(r * 0.97, 0));
    };
    return part;
}

Part canCap(const QString& ref, QPointF centre, double diameter, const QString& marking, double angle) {
    Part part = Part::at(ref, placed(centre, angle), 5.5);

    const double r = diameter / 2, b = diameter + 1.5;
    part.pads.push_back(pads::smd(QPointF(-b / 2 - 1, 0), QSizeF(9, 7)));
    part.pads.push_back(pads::smd(QPointF(b / 2 + 1, 0), QSizeF(9, 7)));
    // The two corners cut by 5 are on the left, so the base shows the plus side as well.
    QPainterPath base;
    base.moveTo(-b / 2 + 5, -b / 2);
    base.lineTo(b / 2, -b / 2);
    base.lineTo(b / 2, b / 2);
    base.lineTo(-b / 2 + 5, b / 2);
    base.lineTo(-b / 2, b / 2 - 5);
    base.lineTo(-b / 2, -b / 2 + 5);
    base.closeSubpath();
    part.silhouette = base;
    part.silk = [b](QPainter& p) {
        p.setPen(QPen(palette::silk, 1.2));
        p.setBrush(Qt::NoBrush);
        const double e = b / 2 + 2;
        p.drawPolyline(QPolygonF{{-e + 3, -e}, {-e + 6, -e}});
        p.drawPolyline(QPolygonF{{e - 5, -e}, {e, -e}, {e, e}, {e - 5, e}});
        materials::drawText(p, QPointF(-e - 4, -e + 3), QStringLiteral("+"), 7, palette::silk);
    };
    part.body = [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        for (int side : {-1, 1}) {
            // Each lead reaches 4 past the base and 1 under it; the base, filled afterwards, hides
            // that overlap so no gap shows.
            const QRectF lead(side < 0 ? -b / 2 - 4 : b / 2 - 1, -1.6, 5, 3.2);
            p.fillRect(lead, materials::metal(lead.topLeft(), lead.bottomLeft(), palette::tin));
        }
        p.fillPath(base, materials::litSurface(base.boundingRect(), QColor(40, 40, 42), 125));
        QRadialGradient g(QPointF(-r * 0.35, -r * 0.4), r * 1.5);
        g.setColorAt(0, QColor(232, 234, 236));
        g.setColorAt(0.5, QColor(186, 189, 192));
        g.setColorAt(1, QColor(120, 122, 126));
        p.setBrush(g);
        p.drawEllipse(QPointF(), r, r);
        // Black polarity segment marks the minus side.
        QPainterPath segment;
        segment.addEllipse(QPointF(), r, r);
        QPainterPath keep;
        // Only the left edge of this rectangle cuts: its right edge lies at 1.45 r, outside the
        // can, so the segment follows the circle there.
        keep.addRect(QRectF(r * 0.45, -r, r, 2 * r));
        p.fillPath(segment.intersected(keep), QColor(26, 26, 28));
        materials::rim(p, materials::circle(QPointF(), r), 0.9, 60);
        materials::drawText(p, QPointF(-r * 0.15, 0), marking, r * 0.42, QColor(40, 40, 44), -90, true);
    };
    return part;
}

Part crystal(const QString& ref, QPointF centre, const QString& marking, double angle) {
    Part part = Part::at(ref, placed(centre, angle), 3.6);

    constexpr double l = 60, w = 25;
    part.pads.push_back(pads::round(QPointF(-13.4, 0), 9, 4.5));
    part.pads.push_back(pads::round(QPointF(13.4, 0), 9, 4.5));
    // A corner radius of half the width turns the short ends into semicircles. The silk outline
    // and the inner top change their radius along with their size, which keeps all three curves on
    // the same centres.
    const QPainterPath can = materials::roundedRect(l, w, w / 2);
    part.silhouette = can;
    part.silk = [](QPainter& p) {
        p.setPen(QPen(palette::silk, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(-l / 2 - 2.5, -w / 2 - 2.5, l + 5, w + 5), w / 2 + 2.5, w / 2 + 2.5);
    };
    part.body = [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.fillPath(can, materials::metal(QPointF(0, -w / 2), QPointF(0, w / 2), QColor(200, 202, 204)));
        const QPainterPath top = materials::roundedRect(l - 6, w - 6, (w - 6) / 2);
        p.fillPath(top,
                   materials::metal(QPointF(0, -w / 2 + 3), QPointF(0, w / 2 - 3), QColor(212, 214, 216)));
        materials::rim(p, top, 0.7, 70);
        materials::drawText(p, QPointF(0, -3), marking, 6.5, QColor(90, 92, 96), 0, true);
        materials::drawText(p, QPointF(0, 5), QStringLiteral("K21"), 5, QColor(100, 102, 106), 0, false);
    };
    return part;
}

} // namespace passive_parts
