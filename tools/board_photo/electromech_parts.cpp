/*
 * Builds pin headers, with or without jumper caps, and relays as parts with pads, a silhouette and
 * callbacks for silk and body. A header is laid out on a grid centred on its origin, and pads,
 * housing cells, posts and caps take their positions from the same grid function, so they line up.
 * The caps' box is also available by itself, and the cap drawing uses it too. The callbacks keep
 * copies of the paths and lists, because they run after the builder has returned.
 */
#include "electromech_parts.h"

#include "materials.h"
#include "pads.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainter>

namespace electromech_parts {
namespace {

QPointF cellCentre(int col, int row, int cols, int rows) {
    // Subtracting half the span centres the grid: two columns lie at -7 and 7, and five rows start
    // at -28. The division must be by 2.0, since an integer division would put the two columns at
    // 0 and 14.
    return QPointF((col - (cols - 1) / 2.0) * kPitch, (row - (rows - 1) / 2.0) * kPitch);
}

// Square gold post seen end-on: a flat tip with four bevelled facets.
void drawPost(QPainter& p, QPointF c) {
    const double h = 2.3, t = 1.0;
    const QColor g = palette::gold;
    // The corners are given relative to the post's centre, from the outer square of 4.6 to the tip
    // of 2. The upper and left facets are lightened and the other two darkened, as if lit from the
    // upper left.
    auto facet = [&](QPointF a, QPointF b, QPointF d, QPointF e, const QColor& colour) {
        QPolygonF poly{c + a, c + b, c + d, c + e};
        p.setBrush(colour);
        p.drawPolygon(poly);
    };
    p.setPen(Qt::NoPen);
    facet({-h, -h}, {h, -h}, {t, -t}, {-t, -t}, g.lighter(130));
    facet({-h, -h}, {-t, -t}, {-t, t}, {-h, h}, g.lighter(112));
    facet({h, -h}, {h, h}, {t, t}, {t, -t}, g.darker(130));
    facet({-h, h}, {-t, t}, {t, t}, {h, h}, g.darker(150));
    p.setBrush(g.lighter(140));
    p.drawRect(QRectF(c.x() - t, c.y() - t, 2 * t, 2 * t));
}

// 27.4 by 13.6, slightly less than two cells by one, so caps on neighbouring pin pairs keep a gap
// of 0.4 along their long sides.
constexpr double kCapLength = 2 * kPitch - 0.6, kCapWidth = kPitch - 0.4;

void drawJumper(QPainter& p, const Jumper& j, int cols, int rows) {
    const QPointF a = cellCentre(j.first.x(), j.first.y(), cols, rows);
    const QPointF b = cellCentre(j.second.x(), j.second.y(), cols, rows);
    const bool vertical = j.first.x() == j.second.x();
    const QPointF mid = (a + b) / 2;
    const double wid = kCapWidth;
    const QRectF box = capBox(j, cols, rows);
    QPainterPath cap;
    cap.addRoundedRect(box, 2.0, 2.0);
    p.setPen(Qt::NoPen);
    // Glossy moulded top: bright along the lit edges, a flat face inside.
    p.fillPath(cap, j.colour.lighter(190));
    // The face is inset by 1.3, and the much lighter layer below shows around it as a bright edge.
    const QPainterPath face = [&] {
        QPainterPath f;
        f.addRoundedRect(box.adjusted(1.3, 1.3, -1.3, -1.3), 1.4, 1.4);
        return f;
    }();
    p.fillPath(face, materials::litSurface(face.boundingRect(), j.colour, 135));
    materials::rim(p, cap, 1.0, 120);
    QLinearGradient gloss(box.topLeft(), box.bottomRight());
    gloss.setColorAt(0, QColor(255, 255, 255, 60));
    gloss.setColorAt(0.45, QColor(255, 255, 255, 8));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(face, gloss);
    // Open top: each pin shows through a square hole.
    for (const QPointF& c : {a, b}) {
        const QRectF hole(c.x() - 2.4, c.y() - 2.4, 4.8, 4.8);
        p.fillRect(hole, QColor(6, 6, 6));
        p.setBrush(palette::gold.darker(170));
        p.drawRect(QRectF(c.x() - 1.1, c.y() - 1.1, 2.2, 2.2));
    }
    // Grip ridge across the middle.
    const QRectF ridge = vertical ? QRectF(mid.x() - wid / 2 + 2, mid.y() - 0.9, wid - 4, 1.8)
                                  : QRectF(mid.x() - 0.9, mid.y() - wid / 2 + 2, 1.8, wid - 4);
    p.fillRect(ridge, QColor(255, 255, 255, 55));
}

} // namespace

QRectF capBox(const Jumper& j, int cols, int rows) {
    const QPointF a = cellCentre(j.first.x(), j.first.y(), cols, rows);
    const QPointF b = cellCentre(j.second.x(), j.second.y(), cols, rows);
    // A shared column makes the cap upright; any other pair is taken as lying along a row, so the
    // two pins must be neighbours. In a header of 2 columns and 5 rows, the pins (0, 0) and (1, 0)
    // lie at (-7, -28) and (7, -28), and the box runs from (-13.7, -34.8) to (13.7, -21.2).
    const bool vertical = j.first.x() == j.second.x();
    const QPointF mid = (a + b) / 2;
    const QSizeF size = vertical ? QSizeF(kCapWidth, kCapLength) : QSizeF(kCapLength, kCapWidth);
    return QRectF(mid.x() - size.width() / 2, mid.y() - size.height() / 2, size.width(), size.height());
}

Part pinHeader(const QString& ref, QPointF centre, int cols, int rows, const std::vector<Jumper>& jumpers,
               bool outline) {
    Part part = Part::at(ref, QTransform::fromTranslate(centre.x(), centre.y()), jumpers.empty() ? 8.5 : 9.0);

    QPainterPath base;
    // Columns must be the outer loop, since the order of appending sets the pad numbers: the index
    // is c * rows + r. With two rows, the top pin of the second column has index 2, which is pin
    // 3.
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            const QPointF pos = cellCentre(c, r, cols, rows);
            part.pads.push_back(c == 0 && r == 0 ? pads::square(pos, 9.4, 5.5) : pads::round(pos, 9.4, 5.5));
            // Each cell is a square of 13.7 with its corners cut by 2.2. Neighbouring cells stay
            // 0.3 apart, and their notches give the housing its outline.
            const double h = kPitch / 2 - 0.15, k = 2.2;
            QPolygonF cell{pos + QPointF(-h + k, -h), pos + QPointF(h - k, -h), pos + QPointF(h, -h + k),
                           pos + QPointF(h, h - k),   pos + QPointF(h - k, h),  pos + QPointF(-h + k, h),
                           pos + QPointF(-h, h - k),  pos + QPointF(-h, -h + k)};
            QPainterPath cp;
            cp.addPolygon(cell);
            cp.closeSubpath();
            base = base.united(cp);
        }
    }
    part.silhouette = base;

    const double w = cols * kPitch, h = rows * kPitch;
    part.silk = [w, h, outline](QPainter& p) {
        if (!outline) {
            return;
        }
        p.setPen(QPen(palette::silk, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(-w / 2 - 2, -h / 2 - 2, w + 4, h + 4));
        // The triangle sits just outside the frame at the upper left and points at the corner
        // where pin 1 is.
        QPolygonF mark{QPointF(-w / 2 - 6, -h / 2 + 2), QPointF(-w / 2 - 3, -h / 2 + 4.5),
                       QPointF(-w / 2 - 6, -h / 2 + 7)};
        p.setPen(Qt::NoPen);
        p.setBrush(palette::silk);
        p.drawPolygon(mark);
    };

    // Caps are drawn after all the posts, because each one has to cover the posts it joins.
    part.body = [base, cols, rows, jumpers](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.fillPath(base, materials::litSurface(base.boundingRect(), QColor(26, 26, 28), 130));
        materials::rim(p, base, 0.9, 60);
        for (int c = 0; c < cols; ++c) {
            for (int r = 0; r < rows; ++r) {
                drawPost(p, cellCentre(c, r, cols, rows));
            }
        }
        for (const Jumper& j : jumpers) {
            drawJumper(p, j, cols, rows);
        }
    };
    return part;
}

Part relay(const QString& ref, QPointF centre, const QString& type) {
    Part part = Part::at(ref, QTransform::fromTranslate(centre.x(), centre.y()), 10);

    constexpr double w = 80, h = 44;
    // DPDT: coil at the left end, two changeover contacts along the right.
    const double xs[] = {-30, -10, 10, 30};
    // Pads alternate between the upper and the lower row, going from left to right: the pair at x
    // = 10 has indices 4 and 5.
    for (double x : xs) {
        part.pads.push_back(pads::round(QPointF(x, -15), 9, 5));
        part.pads.push_back(pads::round(QPointF(x, 15), 9, 5));
    }
    QPainterPath box = materials::roundedRect(w, h, 2.5);
    part.silhouette = box;

    part.silk = [](QPainter& p) {
        p.setPen(QPen(palette::silk, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(-w / 2 - 2.5, -h / 2 - 2.5, w + 5, h + 5));
    };

    part.body = [box, type](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.fillPath(box, materials::litSurface(box.boundingRect(), QColor(24, 26, 30), 140));
        materials::rim(p, box, 1.4, 70);
        const QPainterPath top = materials::roundedRect(w - 5, h - 5, 2);
        materials::rim(p, top, 0.6, 40);
        const QColor ink(214, 214, 206, 220);
        materials::drawText(p, QPointF(-12, -11), type, 7.5, ink, 0, true);
        materials::drawText(p, QPointF(-12, -1), QStringLiteral("5VDC"), 5.5, ink, 0, false);
        materials::drawText(p, QPointF(-12, 7), QStringLiteral("1A 30VDC"), 5, ink, 0, false);
        materials::drawText(p, QPointF(-12, 14), QStringLiteral("0.5A 125VAC"), 5, ink, 0, false);
        // Coil and contact symbol.
        p.setPen(QPen(ink, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(16, -12, 8, 12));
        p.drawLine(QPointF(16, 0), QPointF(24, -12));
        p.drawLine(QPointF(20, -16), QPointF(20, -12));
        p.drawLine(QPointF(20, 0), QPointF(20, 4));
        p.drawLine(QPointF(29, 12), QPointF(34, 4));
        p.drawLine(QPointF(29, 12), QPointF(29, 15));
        p.drawLine(QPointF(32, 4), QPointF(36, 4));
        p.setPen(QPen(ink, 0.8, Qt::DashLine));
        // The dashed line links the coil's right side to the middle of the slanted contact arm,
        // showing that the coil moves it.
        p.drawLine(QPointF(24, -6), QPointF(31, 8));
        // Mould gate mark.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(QPointF(32, -12), 2.4, 2.4);
    };
    return part;
}

} // namespace electromech_parts
