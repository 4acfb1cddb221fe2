/*
 * Builds two cable connectors as parts made of pads, a silhouette and two paint callbacks, one for
 * the silk print and one for the body. Each part has its origin at the middle of the connector's
 * front on the board edge, and the part's transform only shifts it into place. The callbacks run
 * after the builder has returned, so they hold copies of the paths they need. Inside a body the
 * painting order does the layering: pin tails and other low pieces come first, and the housing or
 * shell then covers their inner ends. The helpers at the top draw posts, dimples and pin tails in
 * the same local coordinates.
 */
#include "connector_parts.h"

#include "materials.h"
#include "pads.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <array>

namespace connector_parts {
namespace {

// A hexagonal screw post lying on its side, axis along y, three faces visible from above.
void drawHexPost(QPainter& p, double x, double top, double bottom, double width) {
    // With a width of 24 the faces are 6, 12 and 6 wide. The left one is the darkest and the top
    // one carries the metal gradient.
    const double f = width / 4; // outer faces appear half as wide as the top face
    const QColor nickel(196, 196, 190);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(x - width / 2, top, f, bottom - top), nickel.darker(160));
    p.fillRect(
        QRectF(x - width / 2 + f, top, width - 2 * f, bottom - top),
        materials::metal(QPointF(x - width / 2 + f, 0), QPointF(x + width / 2 - f, 0), nickel.lighter(106)));
    p.fillRect(QRectF(x + width / 2 - f, top, f, bottom - top), nickel.darker(125));
    p.setPen(QPen(QColor(0, 0, 0, 90), 0.6));
    p.drawLine(QPointF(x - width / 2 + f, top), QPointF(x - width / 2 + f, bottom));
    p.drawLine(QPointF(x + width / 2 - f, top), QPointF(x + width / 2 - f, bottom));
    // The nut that holds the post against the flange.
    const QRectF nut(x - width / 2 - 1, bottom - 6, width + 2, 6);
    p.setPen(Qt::NoPen);
    p.fillRect(nut, materials::metal(nut.topLeft(), nut.topRight(), nickel.darker(108)));
    p.setPen(QPen(QColor(0, 0, 0, 110), 0.6));
    p.drawLine(nut.topLeft(), nut.topRight());
}

void drawDimple(QPainter& p, QPointF c) {
    // The gradient's centre sits right of and below the dimple's, so the white spot moves that
    // way. At the height of the dimple's centre the dark ring crosses about 2.2 to the left,
    // inside the ellipse, but about 4.6 to the right, outside its 4.2 radius. The shade therefore
    // shows on the upper left only, which makes the spot read as a dent.
    QRadialGradient g(c + QPointF(1.2, 1.0), 4.2);
    g.setColorAt(0.0, QColor(255, 255, 255, 150));
    g.setColorAt(0.6, QColor(255, 255, 255, 0));
    g.setColorAt(0.85, QColor(0, 0, 0, 70));
    g.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, 4.2, 3.2);
}

// Tin-plated pin tail bent down into its plated hole.
void drawPinTail(QPainter& p, QPointF from, QPointF to, double width) {
    // The shadow is wider than the pin and shifted right and down, so a dark edge stays visible
    // there once the pin is drawn over it.
    p.setPen(QPen(QColor(0, 0, 0, 80), width + 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from + QPointF(0.6, 0.8), to + QPointF(0.6, 0.8));
    // The shading runs along x only, across the pin. That suits tails that run straight along y,
    // as both connectors pass them; a slanted tail would leave the gradient's span and turn flat
    // dark.
    QLinearGradient g(from - QPointF(width / 2, 0), from + QPointF(width / 2, 0));
    g.setColorAt(0, palette::tin.darker(140));
    g.setColorAt(0.35, palette::tin.lighter(125));
    g.setColorAt(1, palette::tin.darker(150));
    p.setPen(QPen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // Solder fillet around the bend where it enters the hole.
    QRadialGradient s(to - QPointF(1, 1), width * 1.6);
    s.setColorAt(0, QColor(245, 245, 240));
    s.setColorAt(0.5, palette::tin);
    s.setColorAt(1, palette::tin.darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(s);
    // The fillet goes on last to hide the round end of the tail: for a width of 3.2 its radius is
    // 3.68 against 1.6 for the line's cap.
    p.drawEllipse(to, width * 1.15, width * 1.15);
}

} // namespace

Part db9(const QString& ref, QPointF top) {
    Part part = Part::at(ref, QTransform::fromTranslate(top.x(), top.y()), 12.5);

    // Local coordinates, with y growing into the board. Each post spans 57 to 81 from the middle,
    // which leaves it clear of the shell's side at 46 and inside the flange's end at 86.
    constexpr double shellHalf = 46, flangeHalf = 86, postX = 69, postWidth = 24;
    constexpr double shellBottom = 22, flangeBottom = 28, bodyBottom = 76, rowA = 90, rowB = 104;

    // The pads must be appended in pin order, the row of five before the row of four, because a
    // pad's index is its pin number less one. Pin 1, the square one, lies at x = -30 and pin 5 at
    // 30.
    for (int i = 0; i < 5; ++i) {
        const QPointF c((i - 2) * 15.0, rowA);
        part.pads.push_back(i == 0 ? pads::square(c, 10, 5.5) : pads::round(c, 10, 5.5));
    }
    for (int i = 0; i < 4; ++i) {
        // The second row is shifted by half a pitch: pins 6 to 9 lie at -22.5, -7.5, 7.5 and 22.5,
        // between the pins of the first row.
        part.pads.push_back(pads::round(QPointF((i - 1.5) * 15.0, rowB), 10, 5.5));
    }

    QPainterPath body;
    // The housing starts 2 above the flange's lower edge, so it runs under the flange, which is
    // painted later, and no gap opens between them.
    body.addRoundedRect(QRectF(-79, flangeBottom - 2, 158, bodyBottom - flangeBottom + 2), 4, 4);
    QPainterPath outline = body;
    outline.addRect(QRectF(-flangeHalf, shellBottom, 2 * flangeHalf, flangeBottom - shellBottom));
    outline.addRect(QRectF(-shellHalf, -4, 2 * shellHalf, shellBottom + 4));
    outline.addRect(QRectF(-postX - postWidth / 2, -4, postWidth, shellBottom + 4));
    outline.addRect(QRectF(postX - postWidth / 2, -4, postWidth, shellBottom + 4));
    part.silhouette = outline.simplified();

    // The dimensions are constexpr, so the callback can read them without capturing them. An
    // ordinary local variable would have to be captured by value.
    part.silk = [](QPainter& p) {
        p.setPen(QPen(palette::silk, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(-90, flangeBottom, 180, bodyBottom - flangeBottom + 4));
        materials::drawText(p, QPointF(-45, rowA), QStringLiteral("1"), 7, palette::silk);
        materials::drawText(p, QPointF(45, rowA), QStringLiteral("5"), 7, palette::silk);
        materials::drawText(p, QPointF(-37, rowB), QStringLiteral("6"), 7, palette::silk);
        materials::drawText(p, QPointF(37, rowB), QStringLiteral("9"), 7, palette::silk);
    };

    part.body = [body](QPainter& p) {
        // Pin tails first: they leave the back of the housing and bend down into the board.
        for (int i = 0; i < 5; ++i) {
            // Each tail starts 2 inside the housing, which then covers the round start of the
            // line. The tails of the second row pass midway between the pads of the first.
            drawPinTail(p, QPointF((i - 2) * 15.0, bodyBottom - 2), QPointF((i - 2) * 15.0, rowA), 3.2);
        }
        for (int i = 0; i < 4; ++i) {
            drawPinTail(p, QPointF((i - 1.5) * 15.0, bodyBottom - 2), QPointF((i - 1.5) * 15.0, rowB), 3.2);
        }

        // Plastic housing.
        p.setPen(Qt::NoPen);
        p.fillPath(body, materials::litSurface(body.boundingRect(), palette::plastic, 135));
        materials::rim(p, body, 1.2, 60);
        QPainterPath recess = materials::roundedRect(104, 30, 3).translated(0, 53);
        p.fillPath(recess, QColor(0, 0, 0, 40));
        materials::rim(p, recess, -0.9, 55);

        // Metal bracket ends with their rivets.
        const QColor bracket = palette::steel.darker(106);
        for (int side : {-1, 1}) {
            QPainterPath b;
            // The two brackets mirror each other, from -84 to -64 and from 64 to 84. They begin 1
            // above the flange's lower edge, which the flange then covers.
            b.addRoundedRect(QRectF(side < 0 ? -84 : 64, flangeBottom - 1, 20, 36), 2, 2);
            p.fillPath(b, materials::litSurface(b.boundingRect(), bracket, 125));
            materials::rim(p, b, 0.8, 80);
            const QPointF rivet(side * 74, 46);
            QRadialGradient g(rivet - QPointF(1.5, 1.5), 5.5);
            g.setColorAt(0, QColor(240, 240, 236));
            g.setColorAt(0.7, bracket);
            g.setColorAt(1, bracket.darker(160));
            p.setBrush(g);
            p.drawEllipse(rivet, 5, 5);
            p.setBrush(QColor(0, 0, 0, 120));
            p.drawEllipse(rivet, 1.6, 1.6);
        }

        // Flange: the edge of the steel plate.
        QPainterPath flange;
        flange.addRoundedRect(QRectF(-flangeHalf, shellBottom, 2 * flangeHalf, flangeBottom - shellBottom),
                              2.5, 2.5);
        // The gradient runs along y here, across the narrow plate; on the shell below it runs
        // along x, from side to side.
        p.fillPath(flange,
                   materials::metal(QPointF(0, shellBottom), QPointF(0, flangeBottom), palette::steel));

        // D-shell: top face with sloping sides and two grounding dimples.
        QPainterPath shell;
        shell.moveTo(-shellHalf, -1);
        shell.lineTo(shellHalf, -1);
        shell.lineTo(shellHalf, shellBottom);
        shell.lineTo(-shellHalf, shellBottom);
        shell.closeSubpath();
        p.fillPath(shell, materials::metal(QPointF(-shellHalf, 0), QPointF(shellHalf, 0), palette::steel));
        QLinearGradient face(QPointF(0, 0), QPointF(0, shellBottom));
        face.setColorAt(0, QColor(255, 255, 255, 30));
        face.setColorAt(1, QColor(0, 0, 0, 40));
        // This shading leaves out 6 on either side. The top face from -40 to 40 gets it, the
        // strips beyond keep the bare metal colour, and the two lines drawn next mark the folds
        // between them.
        p.fillRect(QRectF(-shellHalf + 6, -1, 2 * shellHalf - 12, shellBottom + 1), face);
        p.setPen(QPen(QColor(0, 0, 0, 70), 0.7));
        p.drawLine(QPointF(-shellHalf + 6, -1), QPointF(-shellHalf + 6, shellBottom));
        p.drawLine(QPointF(shellHalf - 6, -1), QPointF(shellHalf - 6, shellBottom));
        p.setPen(QPen(QColor(0, 0, 0, 60), 0.6));
        p.drawLine(QPointF(5, -1), QPointF(5, 6));
        p.drawLine(QPointF(5, 6), QPointF(8, 9));
        p.drawLine(QPointF(8, 9), QPointF(8, shellBottom));
        drawDimple(p, QPointF(-24, 10));
        drawDimple(p, QPointF(24, 10));

        // The posts end at the flange's upper edge, so each nut fills the last 6 before it, from y
        // = 16 to 22.
        drawHexPost(p, -postX, -1, shellBottom, postWidth);
        drawHexPost(p, postX, -1, shellBottom, postWidth);
    };
    return part;
}

Part usbB(const QString& ref, QPointF bottom) {
    Part part = Part::at(ref, QTransform::fromTranslate(bottom.x(), bottom.y()), 11);

    // The body lies at negative y, from the front at 0 to the back at -80. The signal pins at -88
    // and -99 are therefore behind the shell and stay visible.
    constexpr double half = 33, back = -80;
    // Pins 1..4: two inner pins on the front row, two outer ones behind them.
    const std::array<QPointF, 4> pins{QPointF(12, -99), QPointF(4, -88), QPointF(-4, -88), QPointF(-12, -99)};
    part.pads.push_back(pads::square(pins[0], 6.8, 4));
    for (std::size_t i = 1; i < pins.size(); ++i) {
        part.pads.push_back(pads::round(pins[i], 6.8, 4));
    }
    // The legs' pads follow the four pins to keep indices 4 and 5, left before right.
    part.pads.push_back(pads::round(QPointF(-half, -48), 15, 9));
    part.pads.push_back(pads::round(QPointF(half, -48), 15, 9));

    QPainterPath shell;
    // The shell reaches from -80 to 2, so its front overhangs the board edge by 2, while the silk
    // frame stops at the edge.
    shell.addRoundedRect(QRectF(-half, back, 2 * half, -back + 2), 1.5, 1.5);
    part.silhouette = shell;

    part.silk = [](QPainter& p) {
        p.setPen(QPen(palette::silk, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(-36, back - 6, 72, -back + 6));
    };

    part.body = [shell, pins](QPainter& p) {
        // Rear of the white insulator and the four pin tails.
        p.setPen(Qt::NoPen);
        // The insulator spans y from -85 to -78. The shell covers its last 2, and the tails, drawn
        // over it, start at -84.
        const QRectF insulator(-26, back - 5, 52, 7);
        p.fillRect(insulator, materials::litSurface(insulator, QColor(222, 218, 206), 118));
        for (const QPointF& pin : pins) {
            drawPinTail(p, QPointF(pin.x(), back - 4), pin, 2.6);
        }
        // Shell legs soldered into the big holes at the sides.
        for (int side : {-1, 1}) {
            // Each leg is centred on the shell's side, so the shell painted next hides its inner
            // half and 2.5 remains visible outside.
            const QRectF leg(side * half - 2.5, -54, 5, 12);
            p.fillRect(leg, materials::metal(leg.topLeft(), leg.topRight(), palette::steel));
        }

        // Tin-plated steel reflects the lamp as a broad diagonal band.
        QLinearGradient sheet(QPointF(-half, back), QPointF(half, 0));
        sheet.setColorAt(0.0, palette::steel.darker(112));
        sheet.setColorAt(0.28, palette::steel.lighter(112));
        sheet.setColorAt(0.42, palette::steel.lighter(104));
        sheet.setColorAt(0.7, palette::steel.darker(118));
        sheet.setColorAt(1.0, palette::steel.darker(132));
        p.fillPath(shell, sheet);
        // Brushed look: faint streaks along the stamping direction.
        p.setPen(QPen(QColor(255, 255, 255, 18), 0.5));
        // The streaks run from x = -28 to 27.5. Even with their slant of 0.8 they stay off the
        // folds, which begin at 29 on the right.
        for (double x = -half + 5; x < half - 4; x += 3.7) {
            p.drawLine(QPointF(x, back + 4), QPointF(x + 0.8, -2));
        }
        // Folded side walls.
        for (int side : {-1, 1}) {
            const QRectF fold(side < 0 ? -half : half - 4, back, 4, -back);
            p.fillRect(fold, materials::metal(fold.topLeft(), fold.topRight(), palette::steel.darker(104)));
        }
        // Rear lip and the raised panel.
        p.fillRect(QRectF(-half + 4, back, 2 * half - 8, 3), QColor(0, 0, 0, 45));
        QPainterPath panel = materials::roundedRect(40, 40, 2).translated(0, -52);
        materials::rim(p, panel, 1.0, 55);
        // Two spring tabs cut into the top near the front.
        for (int side : {-1, 1}) {
            QPainterPath tab;
            const double x = side * 14;
            tab.moveTo(x - 4, -6);
            // The tab's outline is left open at the front: the fill closes it, but no line is
            // drawn across there. The curve's control point at -26 puts its rear end at -24.
            tab.lineTo(x - 4, -22);
            tab.quadTo(x, -26, x + 4, -22);
            tab.lineTo(x + 4, -6);
            p.setPen(QPen(QColor(20, 20, 20, 170), 0.9));
            p.setBrush(QColor(0, 0, 0, 25));
            p.drawPath(tab);
            p.setPen(QPen(QColor(255, 255, 255, 90), 0.6));
            p.drawLine(QPointF(x - 3, -7), QPointF(x - 3, -20));
        }
        // The shell's rim comes last so that the folds and the lip do not paint over it.
        materials::rim(p, shell, 1.1, 70);
    };
    return part;
}

} // namespace connector_parts
