/*
 * Lays the copper of the board: a pour with an isolation gap, hand-placed traces and vias for each
 * functional block, and scattered stitching vias. Trace ends mostly come from pin lookups on the
 * placed parts, while the bends between them are fixed board coordinates, so moving a part
 * stretches its traces but leaves the bends behind. The block functions append to the board's
 * trace and via lists through a few small helpers that keep runs horizontal, vertical or diagonal.
 * Stitching comes last because it maps everything laid so far to find free spots.
 */
#include "board_routing.h"

#include "rng.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>
#include <initializer_list>

namespace board_routing {
namespace {

constexpr double kSignal = 2.0; // 0.36 mm
constexpr double kFine = 1.2;   // fan-out from the 0.5 mm pitch controller
// At the 0.18 mm per unit that kSignal's note implies, this is 0.72 mm. It serves supply runs and
// other heavy connections.
constexpr double kPower = 4.0;

// Indices start at 0, so a 16-pin package has 0 to 15. The result is in board coordinates and can
// be mixed freely with literal waypoints. The reference has to name a part already placed on the
// board.
QPointF pin(const Board& b, const char* ref, std::size_t index) {
    return b.part(QString::fromLatin1(ref)).pin(index);
}

// Adds a 45-degree corner between a and b unless they already lie on a horizontal, vertical or
// diagonal line. The straight run comes first, the diagonal last (or the other way round).
void appendOctilinear(QPolygonF& path, QPointF a, QPointF b, bool diagonalFirst) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double ax = std::abs(dx), ay = std::abs(dy);
    // The tolerance of 0.01 absorbs rounding in pin positions, which would otherwise add a
    // needless, tiny corner to a run that is straight for all practical purposes.
    if (ax > 0.01 && ay > 0.01 && std::abs(ax - ay) > 0.01) {
        // The shorter distance sets the length of the diagonal. From (0, 0) to (10, 4), d is 4:
        // the corner falls at (6, 0) with the straight run first, or at (4, 4) with the diagonal
        // first.
        const double d = std::min(ax, ay);
        const QPointF diag(std::copysign(d, dx), std::copysign(d, dy));
        path << (diagonalFirst ? a + diag : b - diag);
    }
    path << b;
}

void trace(Board& b, std::initializer_list<QPointF> points, double width = kSignal,
           bool diagonalFirst = false) {
    QPolygonF path;
    for (const QPointF& p : points) {
        if (path.isEmpty()) {
            path << p;
        } else {
            // The corner is worked out from the last point stored. It is passed by value, which
            // matters because appending to the path may move its storage. Waypoints that already
            // line up pass through without an extra corner.
            appendOctilinear(path, path.back(), p, diagonalFirst);
        }
    }
    b.traces.push_back({path, width});
}

// The drill is a fixed share of the diameter: the default of 6 gets a hole of 2.7.
void via(Board& b, QPointF at, double diameter = 6.0) {
    b.vias.push_back({at, diameter, diameter * 0.45});
}

// A trace from a pin to a via a short way off.
void stub(Board& b, QPointF from, QPointF to, double width = kSignal) {
    trace(b, {from, to}, width);
    via(b, to);
}

// The pour is inset by 4 from the board's edges and split by a channel, so the lower right area,
// with the relays and the I/O header, has copper of its own.
void addPour(Board& b) {
    QPainterPath pour;
    pour.addRect(QRectF(4, 4, b.size.width() - 8, b.size.height() - 8));
    QPainterPath barrier;
    // The line starts at x 610, runs left along y 405, cuts the corner diagonally and goes down to
    // y 630. The optocouplers are centred on y 405, so they bridge the channel with one row of
    // pins on either side.
    barrier.moveTo(610, 405);
    barrier.lineTo(290, 405);
    barrier.lineTo(262, 433);
    barrier.lineTo(262, 630);
    QPainterPathStroker gap;
    // A width of 12 takes 6 from each side of the line, which clears the horizontal part from y
    // 399 to 411.
    gap.setWidth(12);
    b.pour = pour.subtracted(gap.createStroke(barrier));
}

void routeLeftChannel(Board& b) {
    // DB9 pins down to the transceivers and the protection diodes.
    trace(b, {pin(b, "J1", 1), {141.5, 122}, {120, 143.5}, {120, 218}, {109.5, 228.5}, pin(b, "U2", 9)});
    trace(b, {pin(b, "J1", 2), {156.5, 126}, {127, 155.5}, {127, 221}, {116.5, 231.5}, pin(b, "U2", 8)});
    trace(b, {pin(b, "J1", 5), {134, 112}, {102.5, 143.5}, pin(b, "U3", 4)});
    trace(b, {pin(b, "J1", 0), {70, 90}, {40, 120}, pin(b, "D5", 2)});
    // Connector pins with no visible run on this side end in a via close to the connector.
    stub(b, pin(b, "J1", 6), {149, 120});
    stub(b, pin(b, "J1", 7), {164, 122});
    stub(b, pin(b, "J1", 3), {171.5, 130});
    stub(b, pin(b, "J1", 8), {186, 116});
    trace(b, {pin(b, "J1", 4), {200, 90}}, kPower);
    via(b, {200, 90}, 7);
    via(b, {208, 98}, 7);
    trace(b, {pin(b, "U3", 5), {95.5, 160}, {88.5, 153}, {60, 153}, {52, 145}, {52, 132}}, kSignal);
    via(b, {52, 132});
    stub(b, pin(b, "D5", 0), {28, 170});
    stub(b, pin(b, "D5", 1), {46, 170});
    stub(b, pin(b, "U3", 7), {70, 160});
    trace(b, {pin(b, "U3", 6), {88.5, 158}});
    for (int i = 0; i < 4; ++i) {
        const QPointF p = pin(b, "U3", static_cast<std::size_t>(i));
        // The lengths alternate between 9 and 16. With pins 7 apart, the via centres end up about
        // 9.9 from each other instead of 7, which leaves room between vias 6 across.
        stub(b, p, p + QPointF(0, i % 2 ? 16 : 9));
    }
    // Charge pump capacitors.
    trace(b, {pin(b, "U2", 15), {67.5, 222}, {48, 222}, pin(b, "C1", 0)});
    trace(b, {pin(b, "U2", 0), {67.5, 278}, {48, 278}, pin(b, "C2", 1)});
    // This joins the two capacitors to the left of U2, as the trace between C3 and C4 does on its
    // right.
    trace(b, {pin(b, "C1", 1), {42, 244}, {30, 250}, pin(b, "C2", 0)}, kSignal);
    trace(b, {pin(b, "U2", 14), {74.5, 226}, {78, 222}});
    via(b, {78, 222});
    trace(b, {pin(b, "C3", 1), {142, 244}, {150, 252}, {150, 262}, pin(b, "C4", 0)});
    trace(b, {pin(b, "C3", 0), {142, 216}}, kPower);
    via(b, {142, 216}, 7);
    // To the controller.
    trace(b, {pin(b, "U2", 7), {116.5, 272}, {240, 272}, {251, 283}, {258, 283}}, kSignal);
    trace(b, {pin(b, "U2", 6), {109.5, 278}, {188, 278}, {196, 286}, {196, 318}, {186, 328}, {150, 328}},
          kSignal);
    via(b, {150, 328});
    stub(b, pin(b, "U2", 5), {102.5, 290});
    stub(b, pin(b, "U2", 4), {95.5, 298});
    stub(b, pin(b, "U2", 2), {81.5, 290});
    trace(b, {pin(b, "U2", 1), {74.5, 276}});
    trace(b, {pin(b, "U2", 10), {102.5, 226}, {106, 222}});
    via(b, {106, 222});
}

void routeRightChannel(Board& b) {
    stub(b, pin(b, "J2", 1), {437.5, 132});
    // The last point is a fixed position beside D6, reached by passing under the connector and
    // along y 125.5.
    trace(b, {pin(b, "J2", 2),
              {452.5, 118},
              {470, 135.5},
              {510, 135.5},
              {520, 125.5},
              {560, 125.5},
              {575, 133.5}});
    trace(b, {pin(b, "J2", 3), {467.5, 122}, {482, 136}});
    trace(b, {pin(b, "J2", 0), {422.5, 112}, {400, 134.5}, {352, 134.5}, pin(b, "D7", 2)});
    stub(b, pin(b, "J2", 5), {430, 122});
    stub(b, pin(b, "J2", 6), {445, 124});
    stub(b, pin(b, "J2", 7), {460, 112});
    stub(b, pin(b, "J2", 8), {475, 116});
    trace(b, {pin(b, "J2", 4), {496, 90}}, kPower);
    via(b, {496, 90}, 7);
    via(b, {504, 98}, 7);
    stub(b, pin(b, "D7", 0), {318, 150});
    stub(b, pin(b, "D7", 1), {342, 150});
    stub(b, pin(b, "D6", 0), {562, 160});
    stub(b, pin(b, "D6", 1), {588, 160});
    trace(b, {pin(b, "R2", 0), {528, 138}, {520, 130}});
    trace(b, {pin(b, "R2", 1), {528, 170}, pin(b, "U6", 0)});
    for (int i = 4; i < 8; ++i) {
        const QPointF p = pin(b, "U6", static_cast<std::size_t>(i));
        // U6 is turned, so these pins leave to the right and the stagger is horizontal: 8 for even
        // indices, 14 for odd ones.
        stub(b, p, p + QPointF(i % 2 ? 14 : 8, 0));
    }
    trace(b, {pin(b, "U6", 1), {520, 208.5}, {512, 216}, {512, 232}});
    via(b, {512, 232});
    trace(b, {pin(b, "C12", 0), {536, 168}}, kPower);
    via(b, {536, 168}, 7);
    trace(b, {pin(b, "C12", 1), {536, 196}, {546, 201.5}});
    for (int i = 0; i < 8; ++i) {
        const QPointF p = pin(b, "U5", static_cast<std::size_t>(i));
        // Pins 2 and 5 have longer runs of their own below, one to the programming header and one
        // towards the controller. The others get a short lead to x 530.
        if (i == 2 || i == 5) {
            continue;
        }
        trace(b, {p, {530, p.y()}});
    }
    // This lies on the lead of pin 0, whose height is 275.5: pin 2 is at 289.5 and the pins are 7
    // apart.
    via(b, {528, 275.5});
    trace(b, {pin(b, "U5", 2), {518, 289.5}, {500, 271.5}, {470, 271.5}, {452, 253.5}, pin(b, "J5", 5)});
    trace(b, {pin(b, "U5", 5),
              {520, 310.5},
              {508, 322.5},
              {508, 352},
              {498, 362},
              {380, 362},
              {360, 342},
              {348, 342}});
    trace(b, {pin(b, "C9", 0), {510, 262}});
    via(b, {510, 262});
    trace(b, {pin(b, "C9", 1), pin(b, "U5", 0)});
    trace(b, {pin(b, "C10", 1), pin(b, "U5", 7)});
    for (int i = 8; i < 16; ++i) {
        const QPointF p = pin(b, "U5", static_cast<std::size_t>(i));
        // Indices 9, 12 and 15 are left without a trace. The remaining 8, 10, 11, 13 and 14 get
        // staggered stubs to the right.
        if (i % 3 == 0) {
            continue;
        }
        stub(b, p, p + QPointF(i % 2 ? 16 : 9, 0));
    }
    trace(b, {pin(b, "C11", 0), {584, 330}, {578, 324.5}});
    trace(b, {pin(b, "C11", 1), {584, 372}}, kPower);
    via(b, {584, 372}, 7);
}

// Fan-out of the controller: each side's pins leave at the package pitch and spread out.
void routeController(Board& b) {
    // Lines end 6 apart although the pins are only 2.75 apart, and each goes straight for 7 before
    // it turns, so the diagonals start clear of the pads.
    const double spread = 6.0, run = 7.0;
    for (int k = 0; k < 16; ++k) {
        // Offset from the middle of a side: k = 0 gives -45 and k = 15 gives +45. Whether it is
        // added to or subtracted from 300 depends on the direction in which that side's pins are
        // counted.
        const double off = (k - 7.5) * spread;
        // Left side: pins 0..15 from top to bottom.
        if (k != 0 && k != 7 && k != 9 && k != 15) {
            const QPointF p = pin(b, "U1", static_cast<std::size_t>(k));
            const QPointF out(p.x() - run, p.y());
            const double target = 300 + off;
            const double dy = target - p.y();
            // The diagonal covers |dy| in both directions, then 6 more run level. For k = 1 the
            // target is 261 and the pin is at about 282.15, so the line leaves 7 to the left,
            // climbs 21.15 at 45 degrees and levels out.
            trace(b, {p, out, {out.x() - std::abs(dy), target}, {out.x() - std::abs(dy) - 6, target}}, kFine);
            if (k >= 4 && k <= 11 && k % 2 == 0) {
                continue; // these reach the EEPROM below
            }
            via(b, {out.x() - std::abs(dy) - 6 - (k % 2 ? 0 : 7), target}, 5);
        }
        // Top side: pins 48..63 from right to left.
        if (k % 4 != 1) {
            const QPointF p = pin(b, "U1", static_cast<std::size_t>(48 + k));
            const QPointF out(p.x(), p.y() - run);
            // The count starts at the right end here, so the offset is subtracted: k = 0 aims for
            // x 345.
            const double target = 300 - off;
            const double dx = target - p.x();
            if (k % 3 == 0) {
                trace(b, {p, out, {target, out.y() - std::abs(dx)}}, kFine);
                via(b, {target, out.y() - std::abs(dx) - 4}, 5);
                // Extends the trace just added by 4 so that it reaches its via. This relies on
                // trace() appending to the end of the list, with no other trace added in between.
                b.traces.back().path << QPointF(target, out.y() - std::abs(dx) - 4);
            }
        }
        // Right side: pins 32..47 from bottom to top.
        if (k % 3 != 2) {
            const QPointF p = pin(b, "U1", static_cast<std::size_t>(32 + k));
            const QPointF out(p.x() + run, p.y());
            const double target = 300 - off;
            const double dy = target - p.y();
            // Lines of even k run 8 further than those of odd k. Targets are only 6 apart and the
            // vias 5 across, so the stagger gives them room.
            const QPointF end(out.x() + std::abs(dy) + 6 + (k % 2 ? 0 : 8), target);
            trace(b, {p, out, {out.x() + std::abs(dy), target}, end}, kFine);
            via(b, end, 5);
        }
        // Bottom side: pins 16..31 from left to right.
        if (k % 4 != 3 && k < 10) {
            // The bound on k leaves the right-hand end of this side, pins 26 to 31, without
            // traces.
            const QPointF p = pin(b, "U1", static_cast<std::size_t>(16 + k));
            const QPointF out(p.x(), p.y() + run);
            const double target = 300 + off;
            const double dx = target - p.x();
            const QPointF end(target, out.y() + std::abs(dx) + 6 + (k % 2 ? 0 : 8));
            trace(b, {p, out, {target, out.y() + std::abs(dx)}, end}, kFine);
            via(b, end, 5);
        }
    }
    // EEPROM on four of the left-side lines.
    for (int i = 0; i < 4; ++i) {
        // Same formula as the fan-out, for k = 4, 6, 8 and 10: the lines lie at y 279, 291, 303
        // and 315. U4's pins 7 down to 4 meet them in that order.
        const double y = 300 + (4 + 2 * i - 7.5) * 6.0;
        trace(b, {{234.0 + 3 * (i % 2), y}, pin(b, "U4", static_cast<std::size_t>(7 - i))}, kFine);
        // Runs from the joint at x 234 or 237 to the end of the matching fan-out line, worked out
        // again from U1's pin geometry: left pins at x 269, the first at y 279.4, 2.75 apart. For
        // i = 0 the pin is at 290.4, |dy| is 11.4 and the line ends at x 244.6. These numbers, and
        // the run of 7, must follow any change to U1 or its fan-out.
        trace(b, {{234.0 + 3 * (i % 2), y}, {269 - 7 - std::abs(y - (279.4 + 2.75 * (4 + 2 * i))) - 6, y}},
              kFine);
    }
    for (int i = 0; i < 4; ++i) {
        const QPointF p = pin(b, "U4", static_cast<std::size_t>(i));
        stub(b, p, p - QPointF(i % 2 ? 16 : 9, 0));
    }
    // Crystal and its load capacitors.
    trace(b, {pin(b, "Y1", 0), {286.6, 246}, {293.1, 252}, {293.1, 262}}, kSignal);
    trace(b, {pin(b, "Y1", 1), {313.4, 246}, {306.9, 252}, {306.9, 262}}, kSignal);
    trace(b, {pin(b, "C13", 1), {256, 240}, {270, 240}, {280, 250}, {290, 250}}, kSignal);
    trace(b, {pin(b, "C14", 1), {344, 240}, {330, 240}, {320, 250}, {310, 250}}, kSignal);
    trace(b, {pin(b, "C13", 0), {256, 206}}, kPower);
    via(b, {256, 206}, 7);
    trace(b, {pin(b, "C14", 0), {344, 206}}, kPower);
    via(b, {344, 206}, 7);
    // Decoupling capacitors at the corners.
    for (const char* c : {"C15", "C16", "C17", "C18"}) {
        const QPointF a = pin(b, c, 0), z = pin(b, c, 1);
        // A unit vector from pin 0 to pin 1. Both ends are extended along the capacitor's own
        // axis, by 9 to a via and by 6 without one, so no extra corner appears at 45 degrees. The
        // two pins must not coincide, or this divides by zero.
        const QPointF dir = (z - a) / std::hypot(z.x() - a.x(), z.y() - a.y());
        stub(b, z, z + dir * 9, kPower);
        trace(b, {a, a - dir * 6}, kPower);
    }
    // Serial LEDs from the controller's top side.
    trace(b, {pin(b, "R3", 1), {286, 190}, {280, 196}}, kSignal);
    via(b, {280, 196});
    trace(b, {pin(b, "R4", 1), {315, 126}, {339, 150}, {339, 196}, {326, 209}}, kSignal);
    via(b, {326, 209});
    trace(b, {pin(b, "R3", 0), pin(b, "D1", 0)}, kSignal);
    trace(b, {pin(b, "R4", 0), pin(b, "D2", 0)}, kSignal);
    // Links the second pins of both LEDs. The stub below taps it at x 300.5, midway between 293
    // and 308.
    trace(b, {pin(b, "D1", 1), {293, 30}, {308, 30}, pin(b, "D2", 1)}, kSignal);
    stub(b, {300.5, 30}, {300.5, 18}, kPower);
    // Programming header.
    trace(b, {pin(b, "J5", 0), {386, 226}, {372, 212}, {360, 212}});
    via(b, {360, 212});
    trace(b, {pin(b, "J5", 4), {430, 239}, {440, 229}, {470, 229}});
    via(b, {470, 229});
    trace(b, {pin(b, "J5", 1), {374, 253}, {362, 265}, {346, 265}});
    trace(b, {pin(b, "J5", 3), {400, 266}, {392, 274}, {350, 274}});
}

void routeJumpers(Board& b) {
    for (const char* ref : {"JP1", "JP2"}) {
        // A mode block has six columns of two pins, with even indices in the upper row and odd
        // ones in the lower.
        for (std::size_t i = 0; i < 12; ++i) {
            const QPointF p = pin(b, ref, i);
            const bool upper = i % 2 == 0;
            if (upper && i % 4 == 0) {
                // Only every second column gets a lead upwards: indices 0, 4 and 8.
                stub(b, p, p + QPointF(0, -28));
            } else if (!upper) {
                // Neighbouring columns lean away from each other, 1 to the left and 3 to the right
                // and so on. The run goes straight down for 26 and covers the last 6 diagonally.
                stub(b, p, p + QPointF(i % 4 == 1 ? -6 : 6, 32));
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        // The index pairs each filter jumper with its capacitor: i = 0 joins JP3 and C20, i = 3
        // joins JP6 and C23. The same names have to exist in the layout and in the jumper table.
        const std::string ref = "JP" + std::to_string(3 + i);
        const std::string cap = "C" + std::to_string(20 + i);
        trace(b, {pin(b, cap.c_str(), 1), pin(b, ref.c_str(), 0)});
        trace(b, {pin(b, ref.c_str(), 1), pin(b, ref.c_str(), 1) + QPointF(12, 0)});
        stub(b, pin(b, cap.c_str(), 0), pin(b, cap.c_str(), 0) + QPointF(-9, 0));
    }
}

void routePower(Board& b) {
    // USB data through the series resistors and the ESD array to the controller.
    trace(b, {pin(b, "J3", 2), {184.5, 514}, {176, 506}, {176, 490}, {172, 486}, pin(b, "R5", 1)});
    trace(b, {pin(b, "J3", 1), {192.5, 514}, {200, 507}, {200, 490}, {205, 485}, pin(b, "R6", 1)});
    trace(b, {pin(b, "R5", 0), {172, 440}, {188, 424}, {188, 360}, {230, 318}, {240, 318}});
    trace(b, {pin(b, "R6", 0), {205, 446}, {244, 446}, {252, 438}, {252, 350}, {258, 344}});
    trace(b, {pin(b, "U7", 2), {188, 480}});
    via(b, {188, 480});
    trace(b, {pin(b, "U7", 0), {182.8, 512}});
    trace(b, {pin(b, "U7", 1), {193.2, 512}});
    trace(b, {pin(b, "J3", 0), {210, 523}, {214, 519}, {214, 500}}, kPower);
    via(b, {214, 500}, 7);
    // VBUS through the fuse and ferrite to the regulator.
    stub(b, pin(b, "J3", 3), {164, 523}, kPower);
    trace(b, {{138, 534}, {130, 526}, {120, 526}, pin(b, "F1", 1)}, kPower);
    via(b, {138, 534}, 7);
    trace(b, {pin(b, "F1", 0), pin(b, "L1", 1)}, kPower);
    trace(b, {pin(b, "L1", 0), {120, 456}, {108, 444}, {108, 470}, {90.7, 470}, pin(b, "U8", 2)}, kPower);
    trace(b, {pin(b, "U8", 2), {90.7, 462}, {100, 462}}, kPower);
    // Ends on the vertical leg at x 108 of the trace above, which is how C8 joins the regulator's
    // input.
    trace(b, {pin(b, "C8", 1), {122, 452}, {108, 452}}, kPower);
    // Index 3 feeds C7 and C6. This run passes through (78, 400), the point from which the last
    // supply trace of this group sets off upwards and to the right, so the two must keep that
    // point in common.
    trace(b, {pin(b, "U8", 3), {78, 400}, {56, 400}, {34, 408}, pin(b, "C7", 0)}, kPower);
    trace(b, {pin(b, "U8", 3), {100, 415}, {110, 405}, pin(b, "C6", 0)}, kPower);
    trace(b, {pin(b, "C6", 1), {160, 392}, {170, 382}, {170, 370}}, kPower);
    via(b, {170, 370}, 7);
    trace(b, {pin(b, "U8", 0), {65.3, 462}, {50, 477}, pin(b, "C5", 0)}, kPower);
    trace(b, {pin(b, "C5", 1), {60, 492}, {80, 512}}, kPower);
    via(b, {80, 512}, 7);
    trace(b, {pin(b, "C7", 1), {34, 440}}, kPower);
    via(b, {34, 440}, 7);
    trace(b, {pin(b, "U8", 1), {78, 466}}, kPower);
    via(b, {78, 466}, 7);
    trace(b, {{78, 400}, {78, 372}, {100, 350}, {180, 350}}, kPower);
    // Power LED.
    trace(b, {pin(b, "D3", 0), {61.5, 566}, {68, 559}, pin(b, "R7", 1)});
    trace(b, {pin(b, "R7", 0), {68, 528}, {80, 516}});
    trace(b, {pin(b, "D3", 1), {90, 584}, {98, 576}, {98, 556}});
    via(b, {98, 556});
}

void routeIo(Board& b) {
    // Optocouplers: LED side to the input resistors and the header, transistor side to the controller.
    for (int i = 0; i < 4; ++i) {
        // The names follow the numbering in placeIo: channel 0 uses U10, R10 and R20, channel 3
        // uses U13, R13 and R23. The strings are kept as locals because pin() takes a plain
        // character pointer.
        const std::string u = "U" + std::to_string(10 + i);
        const std::string r = "R" + std::to_string(10 + i);
        const std::string pull = "R" + std::to_string(20 + i);
        const QPointF anode = pin(b, u.c_str(), 0), cathode = pin(b, u.c_str(), 1);
        trace(b, {anode, {anode.x(), 440}, pin(b, r.c_str(), 0)});
        const QPointF rOut = pin(b, r.c_str(), 1);
        // The sideways step grows with the channel, 10, 12, 14 and 16, before the trace drops to
        // its via at y 474.
        trace(b, {rOut, {rOut.x(), 462}, {rOut.x() - 10 - 2 * i, 472}, {rOut.x() - 10 - 2 * i, 474}});
        via(b, {rOut.x() - 10 - 2 * i, 474});
        trace(b, {cathode, {cathode.x() + 6, 432}, {cathode.x() + 12, 432}});
        via(b, {cathode.x() + 12, 432});
        const QPointF collector = pin(b, u.c_str(), 2), emitter = pin(b, u.c_str(), 3);
        trace(b, {collector, pin(b, pull.c_str(), 1)});
        // Each pull-up ends at y 356, the height of the shared supply rail drawn after the loop
        // from x 337 to 497.
        trace(b, {pin(b, pull.c_str(), 0), {collector.x() + 10, 356}}, kPower);
        trace(b, {emitter, {emitter.x(), 376}, {emitter.x() - 6, 370}});
        via(b, {emitter.x() - 6, 370});
    }
    trace(b, {{337, 356}, {497, 356}}, kPower);
    trace(b, {{347, 356}, {347, 348}, {340, 341}}, kPower);
    // Bottom-side lines from the controller to the collectors.
    trace(b, {pin(b, "R20", 1), {347, 380}, {352, 386}, {352, 392}});
    via(b, {352, 392});
    // Relays: coil driven by Q1/Q2 from the ULN driver, contacts to the header.
    for (int k = 0; k < 2; ++k) {
        const std::string relay = k == 0 ? "K1" : "K2";
        const std::string q = k == 0 ? "Q1" : "Q2";
        const QPointF coil = pin(b, relay.c_str(), 0);
        const QPointF drain = pin(b, q.c_str(), 2);
        // The offset keeps the two coil lines on different tracks: K1's approaches 10 above its
        // coil pin, K2's 20 below.
        trace(b, {drain,
                  {drain.x(), drain.y() - 4},
                  {coil.x() - 20, coil.y() - 10 + 30 * k},
                  {coil.x() - 8, coil.y() - 10 + 30 * k},
                  coil});
        trace(
            b,
            {pin(b, q.c_str(), 0), {250, pin(b, q.c_str(), 0).y() + 6}, {240, pin(b, q.c_str(), 0).y() + 6}});
        trace(b, {pin(b, q.c_str(), 1), {271.2, pin(b, q.c_str(), 1).y() + 8}}, kPower);
        via(b, {271.2, pin(b, q.c_str(), 1).y() + 8}, 6);
        for (int c = 2; c < 8; ++c) {
            const QPointF p = pin(b, relay.c_str(), static_cast<std::size_t>(c));
            if (c % 2 == 1) {
                // Contacts 3, 5 and 7 map to header indices 9, 11 and 13 for K1 and to 15, 17 and
                // 19 for K2, all within the 26 pins of J4.
                const QPointF h = pin(b, "J4", static_cast<std::size_t>(9 + 6 * k + (c - 3)));
                trace(b, {p, {p.x(), 536}, {h.x(), 536}, h}, 3.0);
            } else {
                // Contacts 2, 4 and 6 go up to a via instead.
                stub(b, p, p + QPointF(0, -14), 3.0);
            }
        }
    }
    // Driver inputs from the controller, outputs to the transistors.
    for (int i = 0; i < 8; ++i) {
        const QPointF p = pin(b, "U9", static_cast<std::size_t>(i));
        stub(b, p, p - QPointF(i % 2 ? 16 : 9, 0));
    }
    for (int i = 8; i < 16; ++i) {
        const QPointF p = pin(b, "U9", static_cast<std::size_t>(i));
        // Indices 8 and 9 drive the transistors: their lines run down at x 240 and 244 to y 478
        // and 508, beside Q1 and Q2. Of the rest, 10, 12 and 14 get a short stub and the odd ones
        // stay open.
        if (i == 8) {
            trace(b, {p, {240, 432.5}, {240, 478}});
        } else if (i == 9) {
            trace(b, {p, {244, 425.5}, {244, 508}});
        } else if (i % 2 == 0) {
            stub(b, p, p + QPointF(12, 0));
        }
    }
    // I/O LED.
    trace(b, {pin(b, "R8", 0), {520, 546}, {512, 538}, {512, 534}});
    via(b, {512, 534});
    trace(b, {pin(b, "R8", 1), {540, 560}, pin(b, "D4", 1)});
    trace(b, {pin(b, "D4", 0), {526, 592}, {516, 602}, {500, 602}});
    via(b, {500, 602});
}

// Stitching vias tie the two ground pours together wherever there is room.
void addStitching(Board& b, const std::vector<QRectF>& keepOut) {
    QImage blocked(static_cast<int>(b.size.width()), static_cast<int>(b.size.height()),
                   QImage::Format_Grayscale8);
    blocked.fill(0);
    {
        QPainter p(&blocked);
        // The test below accepts only pure black, so smoothed edges would count as taken and widen
        // each margin by uneven amounts.
        p.setRenderHint(QPainter::Antialiasing, false);
        // Half the pen falls outside the shape, which gives a margin of 7 around parts and pads.
        p.setPen(QPen(Qt::white, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        for (const Part& part : b.parts) {
            p.drawPath(part.placement.map(part.silhouette));
            for (const Pad& pad : part.pads) {
                p.drawPath(part.placement.map(pad.shape));
            }
        }
        for (const Trace& t : b.traces) {
            // Leaves 6 on each side of a trace. A stitching via has a radius of 2.5, so at least
            // about 3.5 remains, more than the gap the renderer paints around copper.
            p.setPen(QPen(Qt::white, t.width + 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(t.path);
        }
        // The margins from here on are part of the shapes themselves, so the pen must be off.
        p.setPen(Qt::NoPen);
        for (const Via& v : b.vias) {
            p.drawEllipse(v.at, 10, 10);
        }
        for (const MountingHole& h : b.holes) {
            p.drawEllipse(h.at, h.ring / 2 + 8, h.ring / 2 + 8);
        }
        for (const QRectF& r : keepOut) {
            p.drawRect(r.adjusted(-4, -4, 4, 4));
        }
        for (const QPainterPath& line : b.silkLines) {
            p.drawRect(line.boundingRect().adjusted(-6, -6, 6, 6));
        }
        for (const SilkLabel& l : b.labels) {
            // A rough cover for the text, growing with its length: six characters at size 24 give
            // a half width of 33.6 + 50.4 = 84 and a half height of 28.8.
            p.drawEllipse(l.at, l.size * 1.4 + l.text.size() * l.size * 0.35, l.size * 1.2);
        }
    }
    // The fixed seed is there to give the same pattern on each run.
    Rng rng(7);
    for (double y = 16; y < b.size.height() - 10; y += 28) {
        // Alternate rows are shifted by half the pitch: the row at y 16 starts at x 16, the one at
        // 44 starts at 30, the one at 72 at 16 again.
        for (double x = 16 + (static_cast<int>(y) / 28 % 2) * 14; x < b.size.width() - 10; x += 28) {
            const QPointF at(x, y);
            const bool free = qGray(blocked.pixel(static_cast<int>(x), static_cast<int>(y))) == 0;
            // The random number is drawn only for points that pass both tests. Blocking or freeing
            // a single point therefore shifts the sequence and can change the choice at later
            // points. The pour test keeps vias out of the isolation gap. New vias are not added to
            // the map, as the grid already holds them apart.
            if (free && b.pour.contains(at) && rng.uniform() < 0.55) {
                via(b, at, 5.0);
            }
        }
    }
}

} // namespace

// Needs the finished layout. The pour must exist and the traces and vias must be laid before the
// stitching pass, which reads them all. Traces and vias are appended, so calling this twice on one
// board would double them.
void route(Board& b, const std::vector<QRectF>& keepOut) {
    addPour(b);
    routeLeftChannel(b);
    routeRightChannel(b);
    routeController(b);
    routeJumpers(b);
    routePower(b);
    routeIo(b);
    addStitching(b, keepOut);
}

} // namespace board_routing
