/*
 * Turns a board description into one opaque picture. The stages run in a fixed order on one image:
 * flat layers first, then shadows that darken what is already there, then the part bodies, which
 * so stay unshaded. Drawing is done in board pixels, and each painter scales up to image pixels.
 * Parts bring their pads, silhouette and drawing callbacks in their own coordinates, and the
 * stages apply the placement.
 */
#include "board_renderer.h"

#include "materials.h"
#include "palette.h"
#include "shadow_map.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

constexpr double kClearance = 1.7; // gap between the pour and anything else on the copper layer

void drawVia(QPainter& p, const Via& via) {
    const double r = via.diameter / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(materials::tinBrush(QRectF(via.at.x() - r, via.at.y() - r, 2 * r, 2 * r)));
    p.drawEllipse(via.at, r, r);
    p.setBrush(palette::hole);
    p.drawEllipse(via.at, via.drill / 2, via.drill / 2);
}

void drawMountingHole(QPainter& p, const MountingHole& h) {
    const double r = h.ring / 2, d = h.drill / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(materials::tinBrush(QRectF(h.at.x() - r, h.at.y() - r, 2 * r, 2 * r)));
    p.drawEllipse(h.at, r, r);
    // The plated barrel catches light on the far side of the hole.
    QRadialGradient wall(h.at - QPointF(d * 0.25, d * 0.3), d * 1.05);
    // The gradient's centre sits 0.39 d up and left of the hole's. The upper left edge is then
    // 0.61 d away, 58% of the radius, and shows the table; the lower right edge, 1.39 d away, lies
    // past the last stop and shows the darkest tin.
    wall.setColorAt(0, palette::table);
    wall.setColorAt(0.8, palette::table.darker(120));
    wall.setColorAt(0.9, palette::tin.darker(120));
    wall.setColorAt(1, palette::tin.darker(170));
    p.setBrush(wall);
    p.drawEllipse(h.at, d, d);
    // Ring of small vias that ties the plating to the ground pour on both sides.
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        const QPointF c = h.at + QPointF(std::cos(a), std::sin(a)) * ((r + d) / 2);
        p.setBrush(palette::hole);
        p.drawEllipse(c, 1.1, 1.1);
    }
}

} // namespace

// Call once per painter: scale() multiplies into the current transform, so a second call would
// enlarge twice.
QPainter& BoardRenderer::begin(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale_, scale_);
    return painter;
}

QImage BoardRenderer::render(const Board& board) const {
    // The fraction is cut before scaling, so doubling the scale exactly doubles the picture: a
    // width of 300.5 gives 600 at scale 2 and 1200 at 4.
    QImage image(static_cast<int>(board.size.width()) * scale_,
                 static_cast<int>(board.size.height()) * scale_, QImage::Format_RGB32);
    image.fill(palette::laminate);
    {
        QPainter painter(&image);
        begin(painter);
        paintCopper(painter, board);
        paintOpenings(painter, board);
        paintSilk(painter, board);
    }
    paintShadows(image, board);
    {
        QPainter painter(&image);
        begin(painter);
        paintBodies(painter, board);
    }
    return image;
}

void BoardRenderer::paintCopper(QPainter& p, const Board& board) const {
    p.fillPath(board.pour, palette::copper);

    // Clearances cut into the pour around everything that is not part of it.
    const QColor gap = palette::laminate;
    p.setBrush(gap);
    // Half of a pen lies outside the outline it strokes, so twice the clearance leaves 1.7 free
    // around a pad while the brush clears its inside.
    p.setPen(QPen(gap, 2 * kClearance, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const Part& part : board.parts) {
        p.save();
        p.setTransform(part.placement, true);
        for (const Pad& pad : part.pads) {
            p.drawPath(pad.shape);
        }
        p.restore();
    }
    for (const Via& via : board.vias) {
        p.drawEllipse(via.at, via.diameter / 2, via.diameter / 2);
    }
    for (const MountingHole& h : board.holes) {
        // The 1.5 adds to the pen's 1.7, leaving 3.2 free around the ring.
        p.drawEllipse(h.at, h.ring / 2 + 1.5, h.ring / 2 + 1.5);
    }
    p.setBrush(Qt::NoBrush);
    // All gaps are cut before any trace is painted; otherwise a later trace's gap could cut into a
    // close neighbour already drawn.
    for (const Trace& t : board.traces) {
        p.setPen(QPen(gap, t.width + 2 * kClearance, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(t.path);
    }

    // Traces stand a little proud of the board: a shaded edge below right, a lit edge above left.
    for (const Trace& t : board.traces) {
        p.setPen(QPen(palette::copper.darker(125), t.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(t.path.translated(0.35, 0.45));
    }
    for (const Trace& t : board.traces) {
        p.setPen(QPen(palette::copper, t.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(t.path);
    }
    for (const Trace& t : board.traces) {
        p.setPen(
            QPen(palette::copper.lighter(118), t.width * 0.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The shift is 0.31 of the width along the diagonal and the highlight reaches 0.15
        // further, so it stays within the trace's half width of 0.5.
        p.drawPolyline(t.path.translated(-t.width * 0.22, -t.width * 0.22));
    }
}

void BoardRenderer::paintOpenings(QPainter& p, const Board& board) const {
    p.setPen(Qt::NoPen);
    for (const Part& part : board.parts) {
        p.save();
        p.setTransform(part.placement, true);
        for (const Pad& pad : part.pads) {
            const QRectF box = pad.shape.boundingRect();
            p.fillPath(pad.shape, materials::tinBrush(box));
            if (pad.drill > 0) {
                // A soldered lead fills the hole; its solder dome shines.
                const QPointF c = box.center();
                QRadialGradient g(c - QPointF(pad.drill * 0.15, pad.drill * 0.2), pad.drill * 0.6);
                g.setColorAt(0, QColor(242, 242, 238));
                g.setColorAt(0.6, palette::tin.darker(108));
                g.setColorAt(1, palette::tin.darker(140));
                p.setBrush(g);
                p.drawEllipse(c, pad.drill / 2, pad.drill / 2);
            }
        }
        p.restore();
    }
    for (const Via& via : board.vias) {
        drawVia(p, via);
    }
    for (const MountingHole& h : board.holes) {
        drawMountingHole(p, h);
    }
}

void BoardRenderer::paintSilk(QPainter& p, const Board& board) const {
    for (const Part& part : board.parts) {
        p.save();
        p.setTransform(part.placement, true);
        // Both silk and body must be set on a part: Part::at() leaves them empty, and calling an
        // empty std::function throws.
        part.silk(p);
        p.restore();
    }
    p.setPen(QPen(palette::silk, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (const QPainterPath& line : board.silkLines) {
        p.drawPath(line);
    }
    for (const QPainterPath& fill : board.silkFills) {
        p.fillPath(fill, palette::silk);
    }
    for (const SilkLabel& label : board.labels) {
        materials::drawText(p, label.at, label.text, label.size, palette::silk, label.angle, label.bold);
    }
}

void BoardRenderer::paintShadows(QImage& image, const Board& board) const {
    QImage far(image.size(), QImage::Format_ARGB32_Premultiplied);
    QImage near(image.size(), QImage::Format_ARGB32_Premultiplied);
    far.fill(Qt::transparent);
    near.fill(Qt::transparent);
    {
        QPainter pf(&far);
        QPainter pn(&near);
        begin(pf);
        begin(pn);
        for (const Part& part : board.parts) {
            // Mapping to board coordinates comes before the shift, so a turned part's shadow still
            // falls the same way. A height of 10 moves it by 4.5 and 6.2.
            const QPainterPath outline = part.placement.map(part.silhouette);
            // The lamp stands high to the top left: shadows fall down and to the right.
            pf.fillPath(outline.translated(part.height * 0.45, part.height * 0.62), Qt::black);
            pn.fillPath(outline.translated(0.6, 0.8), Qt::black);
        }
    }
    ShadowMap soft(far);
    // The maps are in image pixels, so the blur grows with the scale to look equally soft: 12 at
    // scale 2, 24 at 4.
    soft.blur(6 * scale_);
    soft.darken(image, 0.5);
    ShadowMap contact(near);
    contact.blur(scale_);
    contact.darken(image, 0.5);
}

void BoardRenderer::paintBodies(QPainter& p, const Board& board) const {
    // Later parts cover earlier ones where they overlap, so the order of board.parts matters.
    for (const Part& part : board.parts) {
        p.save();
        p.setTransform(part.placement, true);
        part.body(p);
        p.restore();
    }
}
