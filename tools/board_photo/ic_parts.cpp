/*
 * Builds moulded chip packages as Part values that are painted later. Each builder fixes a
 * placement and a height, appends the pads in pin order, sets the silhouette and stores two
 * callbacks, one for the silkscreen and one for the body. Coordinates are local to the package,
 * with the origin at its centre and y growing downwards; the placement moves and turns them.
 * Within a body callback the order is fillets, then leads, then epoxy, so each layer covers the
 * inner edge of the one before. Pads and leads are computed separately from the same pitch
 * formulas or constants, so a change to one must be repeated in the other.
 */
#include "ic_parts.h"

#include "materials.h"
#include "pads.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace ic_parts {
namespace {

// A tin-plated lead from the body edge out to its tip, with a solder fillet at the tip.
void drawLead(QPainter& p, const QRectF& lead, bool alongY) {
    // The gradient runs across the lead's width, not its length, which makes it look rounded. A
    // linear gradient is constant at right angles to its axis, so the other coordinate can simply
    // be 0.
    const QPointF a = alongY ? QPointF(lead.left(), 0) : QPointF(0, lead.top());
    const QPointF b = alongY ? QPointF(lead.right(), 0) : QPointF(0, lead.bottom());
    QLinearGradient g(a, b);
    g.setColorAt(0, palette::tin.darker(150));
    g.setColorAt(0.4, palette::tin.lighter(120));
    g.setColorAt(1, palette::tin.darker(140));
    p.fillRect(lead, g);
}

void drawFillet(QPainter& p, const QRectF& area) {
    // The highlight sits up and left of the middle, to match light from the top left. A 3.6 by 5.0
    // fillet has its centre shifted by 0.54 and 0.75 and a radius of 3.5.
    QRadialGradient g(area.center() - QPointF(area.width() * 0.15, area.height() * 0.15),
                      std::max(area.width(), area.height()) * 0.7);
    g.setColorAt(0, QColor(238, 238, 232));
    g.setColorAt(0.5, palette::tin.darker(105));
    g.setColorAt(1, palette::tin.darker(145));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(area, 1.0, 1.0);
}

// Black epoxy body with its rim, marking and pin-1 dimple.
void drawEpoxy(QPainter& p, const QPainterPath& body, const QStringList& marking, double textSize,
               QPointF dimple, double dimpleRadius) {
    // Turning the pen off also serves the dimple below, which would otherwise get an outline. The
    // pen and brush set here stay on the painter afterwards.
    p.setPen(Qt::NoPen);
    p.fillPath(body, materials::litSurface(body.boundingRect(), palette::epoxy, 128));
    materials::rim(p, body, 0.9, 55);
    // A radius of 0 means the package has no dimple; the small SOT and SOD bodies use that.
    if (dimpleRadius > 0) {
        QRadialGradient g(dimple + QPointF(0.5, 0.5), dimpleRadius);
        g.setColorAt(0, QColor(60, 60, 64));
        g.setColorAt(0.8, QColor(20, 20, 22));
        g.setColorAt(1, QColor(70, 70, 74));
        p.setBrush(g);
        p.drawEllipse(dimple, dimpleRadius, dimpleRadius);
    }
    const double lineGap = textSize * 1.3;
    // Centres the block of lines on the origin. Two lines at size 4.6 have a gap of 5.98 and land
    // at -2.99 and +2.99; a single line lands at 0, and an empty list draws nothing.
    double y = -(marking.size() - 1) * lineGap / 2;
    for (const QString& line : marking) {
        materials::drawText(p, QPointF(0, y), line, textSize, palette::marking, 0, false, true);
        y += lineGap;
    }
}

} // namespace

Part soic(const QString& ref, QPointF centre, int pins, const QStringList& marking, double angle) {
    Part part = Part::at(ref, placed(centre, angle), 1.6);

    // Expects an even pin count, because the body callback draws perSide leads on both sides while
    // the pad loop runs over all pins.
    const int perSide = pins / 2;
    constexpr double pitch = 7.0, bodyW = 21.5, tip = 16.5;
    // The body grows with the pin count: 8 pins give 3 * 7 + 6.5 = 27.5.
    const double bodyL = (perSide - 1) * pitch + 6.5;
    for (int i = 0; i < pins; ++i) {
        const bool bottom = i < perSide;
        // The bottom row runs left to right and the top row comes back right to left. With 8 pins,
        // pin index 3 is at x = 10.5 on the bottom, index 4 is directly above it, and index 7 ends
        // at x = -10.5 above pin 1.
        const int k = bottom ? i : pins - 1 - i;
        const double x = (k - (perSide - 1) / 2.0) * pitch;
        part.pads.push_back(pads::smd(QPointF(x, bottom ? 14 : -14), QSizeF(3.8, 8.5)));
    }
    const QPainterPath body = materials::roundedRect(bodyL, bodyW, 0.8);
    part.silhouette = body;
    // Captures by value, as the callback runs after this function has returned. The dot lies left
    // of the bottom row, beside pin 1.
    part.silk = [bodyL](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(palette::silk);
        p.drawEllipse(QPointF(-bodyL / 2 - 4, 17), 1.6, 1.6);
    };
    part.body = [=](QPainter& p) {
        for (int k = 0; k < perSide; ++k) {
            const double x = (k - (perSide - 1) / 2.0) * pitch;
            for (int side : {-1, 1}) {
                // The fillet reaches half a unit past the tip (12 to 17 on the bottom side), while
                // the lead runs from 10.25 to 16. Its first half unit is under the body edge at
                // 10.75, so no gap shows once the epoxy is painted.
                drawFillet(p, QRectF(x - 1.8, side > 0 ? tip - 4.5 : -tip - 0.5, 3.6, 5.0));
                drawLead(p, QRectF(x - 1.2, side > 0 ? bodyW / 2 - 0.5 : -tip + 0.5, 2.4, tip - bodyW / 2),
                         true);
            }
        }
        drawEpoxy(p, body, marking, 4.6, QPointF(-bodyL / 2 + 4, bodyW / 2 - 4.5), 1.8);
    };
    return part;
}

Part qfp(const QString& ref, QPointF centre, int pins, const QStringList& marking, double angle) {
    Part part = Part::at(ref, placed(centre, angle), 1.4);

    // Needs a multiple of 4, and at least 4, since perSide is a divisor in the loop below.
    const int perSide = pins / 4;
    // The tip distance is fixed while the body grows with the pin count, so leads get shorter as
    // pins are added. With 64 pins the body is 55 and a lead is 34 - 27 = 7 long; beyond 84 pins
    // the length would turn negative.
    constexpr double pitch = 2.75, tip = 34.0;
    const double body = perSide * pitch + 11;
    // Counter-clockwise from pin 1 at the top of the left side.
    for (int i = 0; i < pins; ++i) {
        const int side = i / perSide, k = i % perSide;
        // Offset along the side, symmetric about 0. With 44 pins there are 11 a side and o runs
        // from -13.75 to 13.75.
        const double o = (k - (perSide - 1) / 2.0) * pitch;
        const QSizeF along(8, 1.6), across(1.6, 8);
        switch (side) {
        case 0:
            part.pads.push_back(pads::smd(QPointF(-tip + 3, o), along, 0.3));
            break;
        case 1:
            part.pads.push_back(pads::smd(QPointF(o, tip - 3), across, 0.3));
            break;
        case 2:
            // The right side is numbered bottom to top and the top side right to left, hence the
            // negated offset here and in the default case. With 44 pins, index 22 gets y = +13.75,
            // next to the end of the bottom row.
            part.pads.push_back(pads::smd(QPointF(tip - 3, -o), along, 0.3));
            break;
        default:
            part.pads.push_back(pads::smd(QPointF(-o, -tip + 3), across, 0.3));
            break;
        }
    }
    const QPainterPath shape = materials::roundedRect(body, body, 1.0);
    part.silhouette = shape;
    part.silk = [body](QPainter& p) {
        const double e = body / 2 + 3, l = 6;
        p.setPen(QPen(palette::silk, 1.2));
        // Draws an L at each corner: two strokes of length l that start at the corner and run back
        // towards the middle of the sides, leaving the pad rows free.
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                p.drawLine(QPointF(sx * e, sy * e), QPointF(sx * (e - l), sy * e));
                p.drawLine(QPointF(sx * e, sy * e), QPointF(sx * e, sy * (e - l)));
            }
        }
        p.setPen(Qt::NoPen);
        p.setBrush(palette::silk);
        // Lies diagonally outside the top left corner, where pin 1 is.
        p.drawEllipse(QPointF(-e - 3, -e - 3), 1.8, 1.8);
    };
    part.body = [=](QPainter& p) {
        for (int k = 0; k < perSide; ++k) {
            const double o = (k - (perSide - 1) / 2.0) * pitch;
            const double inner = body / 2 - 0.5, len = tip - inner;
            drawFillet(p, QRectF(-tip - 0.5, o - 1.0, 4.5, 2.0));
            drawFillet(p, QRectF(tip - 4, o - 1.0, 4.5, 2.0));
            drawFillet(p, QRectF(o - 1.0, -tip - 0.5, 2.0, 4.5));
            drawFillet(p, QRectF(o - 1.0, tip - 4, 2.0, 4.5));
            drawLead(p, QRectF(-tip + 0.5, o - 0.65, len, 1.3), false);
            drawLead(p, QRectF(inner, o - 0.65, len, 1.3), false);
            drawLead(p, QRectF(o - 0.65, -tip + 0.5, 1.3, len), true);
            drawLead(p, QRectF(o - 0.65, inner, 1.3, len), true);
        }
        drawEpoxy(p, shape, marking, 5.2, QPointF(-body / 2 + 6, -body / 2 + 6), 2.6);
        // Ejector pin mark in the opposite corner.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 10));
        p.drawEllipse(QPointF(body / 2 - 9, body / 2 - 9), 5, 5);
        materials::rim(p, materials::circle(QPointF(body / 2 - 9, body / 2 - 9), 5), -0.6, 35);
    };
    return part;
}

Part dip4(const QString& ref, QPointF centre, const QStringList& marking, double angle) {
    Part part = Part::at(ref, placed(centre, angle), 3.6);

    constexpr double rowY = 21, pinX = 7, bodyW = 25, bodyH = 36;
    // Pads follow the pin order counter-clockwise from the bottom left, and the square one marks
    // pad 0.
    part.pads.push_back(pads::square(QPointF(-pinX, rowY), 9, 5));
    part.pads.push_back(pads::round(QPointF(pinX, rowY), 9, 5));
    part.pads.push_back(pads::round(QPointF(pinX, -rowY), 9, 5));
    part.pads.push_back(pads::round(QPointF(-pinX, -rowY), 9, 5));
    const QPainterPath body = materials::roundedRect(bodyW, bodyH, 1.2);
    part.silhouette = body;
    part.silk = [](QPainter& p) {
        p.setPen(QPen(palette::silk, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(-bodyW / 2 - 2, -bodyH / 2 + 3, bodyW + 4, bodyH - 6));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right.
        // Starting at the top and sweeping -180 degrees goes round the right side, so the half
        // circle is a notch cut into the left edge of the outline at x = -14.5.
        p.drawArc(QRectF(-bodyW / 2 - 6, -4, 8, 8), 90 * 16, -180 * 16);
    };
    part.body = [=](QPainter& p) {
        for (double x : {-pinX, pinX}) {
            for (int side : {-1, 1}) {
                drawFillet(p, QRectF(x - 2.8, side * rowY - 2.8, 5.6, 5.6));
                drawLead(p, QRectF(x - 1.6, side > 0 ? bodyH / 2 - 1 : -rowY, 3.2, rowY - bodyH / 2 + 1),
                         true);
            }
        }
        p.save();
        // The frame is turned a quarter, so the body is passed with its sides swapped: 36 by 25
        // here covers the same area as the 25 by 36 silhouette. The restore keeps the turn from
        // affecting later drawing.
        p.rotate(-90);
        drawEpoxy(p, materials::roundedRect(bodyH, bodyW, 1.2), marking, 4.6,
                  QPointF(-bodyH / 2 + 5, bodyW / 2 - 5), 2.0);
        p.restore();
    };
    return part;
}

Part sot223(const QString& ref, QPointF centre, const QString& marking, double angle) {
    Part part = Part::at(ref, placed(centre, angle), 1.7);

    constexpr double bodyW = 36, bodyH = 19.5, pitch = 12.65;
    for (int i = -1; i <= 1; ++i) {
        part.pads.push_back(pads::smd(QPointF(i * pitch, 17), QSizeF(6.5, 11)));
    }
    part.pads.push_back(pads::smd(QPointF(0, -17), QSizeF(19, 11)));
    const QPainterPath body = materials::roundedRect(bodyW, bodyH, 0.8);
    part.silhouette = body;
    part.silk = [](QPainter&) {};
    part.body = [=](QPainter& p) {
        for (int i = -1; i <= 1; ++i) {
            drawFillet(p, QRectF(i * pitch - 2.6, 17, 5.2, 5.5));
            drawLead(p, QRectF(i * pitch - 1.9, bodyH / 2 - 0.5, 3.8, 11), true);
        }
        drawFillet(p, QRectF(-9, -22.5, 18, 6));
        // The tab ends at y = -9, slightly below the body's top edge at -9.75, so the epoxy
        // painted next hides the joint.
        const QRectF tab(-8.2, -22, 16.4, 13);
        p.fillRect(tab, materials::metal(tab.topLeft(), tab.bottomLeft(), palette::tin));
        drawEpoxy(p, body, {marking}, 4.8, QPointF(), 0);
    };
    return part;
}

Part sot23(const QString& ref, QPointF centre, const QString& marking, double angle) {
    Part part = Part::at(ref, placed(centre, angle), 1.1);

    part.pads.push_back(pads::smd(QPointF(-5.2, 6.5), QSizeF(4.8, 5.5)));
    part.pads.push_back(pads::smd(QPointF(5.2, 6.5), QSizeF(4.8, 5.5)));
    part.pads.push_back(pads::smd(QPointF(0, -6.5), QSizeF(4.8, 5.5)));
    const QPainterPath body = materials::roundedRect(16, 7.5, 0.6);
    part.silhouette = body;
    part.silk = [](QPainter&) {};
    part.body = [=](QPainter& p) {
        // These centres repeat the pad positions above and must move with them.
        for (const QPointF& c : {QPointF(-5.2, 6.5), QPointF(5.2, 6.5), QPointF(0, -6.5)}) {
            drawFillet(p, QRectF(c.x() - 2, c.y() - 2.2, 4, 4.4));
            // Both branches give leads between 3 and 7.5 from the centre line, with the first 0.75
            // under the body, whose edge is at 3.75.
            drawLead(p, QRectF(c.x() - 1.1, c.y() > 0 ? 3 : c.y() - 1, 2.2, 4.5), true);
        }
        drawEpoxy(p, body, {marking}, 4.0, QPointF(), 0);
    };
    return part;
}

Part sod123(const QString& ref, QPointF centre, double angle) {
    Part part = Part::at(ref, placed(centre, angle), 1.1);

    part.pads.push_back(pads::smd(QPointF(-9, 0), QSizeF(5.5, 6.5)));
    part.pads.push_back(pads::smd(QPointF(9, 0), QSizeF(5.5, 6.5)));
    const QPainterPath body = materials::roundedRect(15, 9, 0.8);
    part.silhouette = body;
    part.silk = [](QPainter& p) {
        p.setPen(QPen(palette::silk, 1.1));
        p.drawLine(QPointF(14, -5), QPointF(14, 5));
    };
    part.body = [=](QPainter& p) {
        for (int side : {-1, 1}) {
            drawFillet(p, QRectF(side * 9 - 3, -2.6, 6, 5.2));
            drawLead(p, QRectF(side > 0 ? 7 : -10.5, -1.6, 3.5, 3.2), false);
        }
        drawEpoxy(p, body, {}, 4, QPointF(), 0);
        // The band has to come after the epoxy, which would cover it. It spans the full body
        // height on the side of pad 1.
        p.fillRect(QRectF(3.5, -4.5, 2.2, 9), QColor(150, 150, 150));
    };
    return part;
}

} // namespace ic_parts
