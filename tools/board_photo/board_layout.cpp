/*
 * Composes the picture of the board as plain data, in picture coordinates with y growing
 * downwards. The placing functions each append parts and silkscreen labels for one area to the
 * same Board, and none of them reads what another has added. Routing comes last and gets the
 * filled board together with the highlight rectangles. A second entry point builds the same board
 * and then swaps jumper headers for ones with other caps, looking them up by part reference, so
 * references tie the pieces together and have to stay unique.
 */
#include "board_layout.h"

#include "board_routing.h"
#include "connector_parts.h"
#include "electromech_parts.h"
#include "ic_parts.h"
#include "jumper_headers.h"
#include "led_parts.h"
#include "passive_parts.h"

namespace board_layout {
namespace {

using passive_parts::ChipKind;
using passive_parts::ChipSize;

const QColor kAmber(236, 160, 28);
const QColor kGreen(70, 206, 90);
const QColor kRed(222, 40, 30);

// The braces fill SilkLabel in its field order, so reordering that struct would silently change
// what the numbers mean. The default size here is 6.5, not the 7.0 of the struct, which never
// takes effect through this helper. A caller that wants thin text has to spell out the angle as
// well, as the "MODE" captions do.
void label(Board& b, QPointF at, const QString& text, double size = 6.5, double angle = 0, bool bold = true) {
    b.labels.push_back({at, text, size, angle, bold});
}

// The parts the program points at; each is centred in its highlight rectangle.
void placeFeatures(Board& b) {
    // DB9s on the top edge: rectangles (56,0,201,121) and (344,0,217,121).
    b.parts.push_back(connector_parts::db9("J1", QPointF(156.5, 0)));
    // Only x comes from the middle of the rectangle: 344 + 217 / 2 = 452.5. y is 0, the top edge
    // of the board, rather than the rectangle's middle at 60.5.
    b.parts.push_back(connector_parts::db9("J2", QPointF(452.5, 0)));
    label(b, QPointF(72, 112), "J1", 7);
    label(b, QPointF(368, 112), "J2", 7);

    // Serial activity LEDs between the connectors: (264,24,73,57).
    b.parts.push_back(led_parts::led3mm("D1", QPointF(286, 46), kAmber, false));
    b.parts.push_back(led_parts::led3mm("D2", QPointF(315, 46), kAmber, false));
    label(b, QPointF(286, 67), "S1", 6);
    label(b, QPointF(315, 67), "S2", 6);

    // Mode jumper blocks: (152,136,121,63) and (379,143,129,57).
    for (const JumperHeader& h : jumperHeaders()) {
        // One table holds both kinds of header, and the column count tells them apart: 6 for the
        // mode blocks, 2 for the filter jumpers further down. A header with any other count would
        // be placed by neither loop. The mask h.photographed gives the caps that build() shows.
        if (h.cols == 6) {
            b.parts.push_back(h.part(h.photographed));
        }
    }
    // These are the middles of the two rectangles, 152 + 121 / 2 = 212.5 and 136 + 63 / 2 = 167.5
    // for the first. They are written out rather than taken from the header table, so moving a
    // mode block means changing them too. The captions go 28 to either side and 22 below, which
    // puts the first "232" at (184.5, 189.5).
    for (const QPointF c : {QPointF(212.5, 167.5), QPointF(443.5, 171.5)}) {
        label(b, c + QPointF(-28, 22), "232", 5.5);
        label(b, c + QPointF(0, 22), "485", 5.5);
        label(b, c + QPointF(28, 22), "TRM", 5.5);
    }
    label(b, QPointF(138, 162), "JP1", 6.5);
    label(b, QPointF(138, 172), "MODE", 5, 0, false);
    label(b, QPointF(372, 166), "JP2", 6.5, 0);
    label(b, QPointF(362, 176), "MODE", 5, 0, false);

    // Power LED (52,560,33,64) and I/O LED (516,558,34,57).
    b.parts.push_back(led_parts::led3mm("D3", QPointF(68.5, 584), kGreen, true));
    // The LED sits 8 above the middle of its rectangle (584 against 592), which leaves room for
    // this caption inside the 560 to 624 span.
    label(b, QPointF(68.5, 605), "PWR", 6.5);
    b.parts.push_back(led_parts::led3mm("D4", QPointF(533, 579), kRed, false));
    label(b, QPointF(533, 600), "I/O", 6.5);

    // USB socket on the bottom edge: (148,520,81,104).
    b.parts.push_back(connector_parts::usbB("J3", QPointF(188.5, 622)));
    label(b, QPointF(132, 585), "USB", 7, -90);

    // 26-pin I/O header on the bottom edge: (264,552,249,49).
    b.parts.push_back(electromech_parts::pinHeader("J4", QPointF(388.5, 576.5), 13, 2));
    // Two rows of 13 pins make 26, and the captions mark the ends of the odd-numbered row: 1 and 2
    // * 13 - 1 = 25.
    label(b, QPointF(296, 604), "1", 6);
    label(b, QPointF(480, 604), "25", 6);
    label(b, QPointF(388.5, 610), "J4  DIGITAL I/O", 6.5);

    // Input filter jumpers on the right edge: (544,455,51,84).
    for (const JumperHeader& h : jumperHeaders()) {
        if (h.cols == 2) {
            b.parts.push_back(h.part(h.photographed));
        }
    }
    label(b, QPointF(569.5, 450), "FILTER", 5.5);
    // Each filter header's name to its right, as the jumper sheet names them.
    for (const JumperHeader& h : jumperHeaders()) {
        if (h.cols == 2) {
            // Taken from the table's centre and reference, so these names follow a header that
            // moves, unlike the fixed JP1 and JP2 captions.
            label(b, h.centre + QPointF(21.5, 0), h.ref, 5.5);
        }
    }
}

void placeSerialChannels(Board& b) {
    using namespace ic_parts;
    using namespace passive_parts;
    b.parts.push_back(soic("U2", QPointF(92, 250), 16, {"MV3232E", "2318 A"}));
    b.parts.push_back(soic("U3", QPointF(92, 182), 8, {"MV485", "E 21K"}));
    // The four capacitors flank U2 at 50 to either side of its x and 18 above and below its y, so
    // they have to move with it.
    b.parts.push_back(chip("C1", QPointF(42, 232), ChipSize::C0805, ChipKind::Capacitor, 90));
    b.parts.push_back(chip("C2", QPointF(42, 268), ChipSize::C0805, ChipKind::Capacitor, 90));
    b.parts.push_back(chip("C3", QPointF(142, 232), ChipSize::C0805, ChipKind::Capacitor, 90));
    b.parts.push_back(chip("C4", QPointF(142, 268), ChipSize::C0805, ChipKind::Capacitor, 90));
    b.parts.push_back(sot23("D5", QPointF(36, 150), "E4"));
    b.parts.push_back(chip("R1", QPointF(140, 200), ChipSize::C0805, ChipKind::Resistor, 90, "121"));
    label(b, QPointF(92, 280), "U2", 6.5);
    label(b, QPointF(92, 158), "U3", 6.5);

    // The second channel repeats the chips of the first, turned by a quarter, and its captions are
    // turned to match.
    b.parts.push_back(soic("U5", QPointF(560, 300), 16, {"MV3232E", "2318 A"}, 90));
    b.parts.push_back(soic("U6", QPointF(560, 212), 8, {"MV485", "E 21K"}, 90));
    b.parts.push_back(chip("C9", QPointF(528, 262), ChipSize::C0805, ChipKind::Capacitor));
    b.parts.push_back(chip("C10", QPointF(528, 340), ChipSize::C0805, ChipKind::Capacitor));
    b.parts.push_back(chip("C11", QPointF(584, 352), ChipSize::C0805, ChipKind::Capacitor, 90));
    b.parts.push_back(chip("C12", QPointF(536, 180), ChipSize::C0805, ChipKind::Capacitor, 90));
    b.parts.push_back(sot23("D6", QPointF(575, 140), "E4"));
    b.parts.push_back(sot23("D7", QPointF(330, 132), "E4"));
    b.parts.push_back(chip("R2", QPointF(528, 150), ChipSize::C0805, ChipKind::Resistor, 90, "121"));
    label(b, QPointF(588, 300), "U5", 6.5, -90);
    label(b, QPointF(588, 212), "U6", 6.5, -90);

    // LED series resistors.
    b.parts.push_back(chip("R3", QPointF(286, 102), ChipSize::C0603, ChipKind::Resistor, 90, "471"));
    // R3 and R4 share their x with D1 and D2 (286 and 315), which keeps each resistor directly
    // below its LED.
    b.parts.push_back(chip("R4", QPointF(315, 102), ChipSize::C0603, ChipKind::Resistor, 90, "471"));
}

void placeLogic(Board& b) {
    using namespace ic_parts;
    using namespace passive_parts;
    b.parts.push_back(qfp("U1", QPointF(300, 300), 64, {"MVC32F072", "CBT6", "GH2 2140"}));
    b.parts.push_back(crystal("Y1", QPointF(300, 226), "16.000"));
    b.parts.push_back(chip("C13", QPointF(256, 226), ChipSize::C0603, ChipKind::Capacitor, 90));
    b.parts.push_back(chip("C14", QPointF(344, 226), ChipSize::C0603, ChipKind::Capacitor, 90));
    // C15 to C18 sit at the corners of U1, 48 across and 42 down from its centre at (300, 300).
    // Diagonally opposite corners share an angle, 45 for C15 and C16, -45 for C17 and C18.
    b.parts.push_back(chip("C15", QPointF(252, 258), ChipSize::C0603, ChipKind::Capacitor, 45));
    b.parts.push_back(chip("C16", QPointF(348, 342), ChipSize::C0603, ChipKind::Capacitor, 45));
    b.parts.push_back(chip("C17", QPointF(252, 342), ChipSize::C0603, ChipKind::Capacitor, -45));
    b.parts.push_back(chip("C18", QPointF(348, 258), ChipSize::C0603, ChipKind::Capacitor, -45));
    b.parts.push_back(soic("U4", QPointF(218, 300), 8, {"MV24K6", "419"}, 90));
    b.parts.push_back(electromech_parts::pinHeader("J5", QPointF(400, 246), 3, 2));
    label(b, QPointF(300, 255), "Y1", 6.5);
    label(b, QPointF(300, 345), "U1", 7);
    label(b, QPointF(196, 300), "U4", 6.5, -90);
    label(b, QPointF(400, 228), "PROG", 6.5);
    label(b, QPointF(371, 246), "J5", 6.5);
}

void placePower(Board& b) {
    using namespace ic_parts;
    using namespace passive_parts;
    b.parts.push_back(sot223("U8", QPointF(78, 432), "MV1117-33"));
    b.parts.push_back(radialCap("C5", QPointF(42, 492), 34, QColor(26, 26, 30)));
    b.parts.push_back(canCap("C6", QPointF(132, 392), 26, "47"));
    b.parts.push_back(chip("C7", QPointF(34, 420), ChipSize::C0805, ChipKind::Capacitor, 90));
    b.parts.push_back(chip("C8", QPointF(122, 440), ChipSize::C0805, ChipKind::Capacitor, 90));
    b.parts.push_back(chip("F1", QPointF(120, 508), ChipSize::C1206, ChipKind::Fuse, 90));
    b.parts.push_back(chip("L1", QPointF(120, 474), ChipSize::C0805, ChipKind::Ferrite, 90));
    b.parts.push_back(sot23("U7", QPointF(188, 497), "E6"));
    // R5 and R6 stand 16.5 to either side of x = 188.5, the centre line of the USB socket, and
    // above its rectangle, which starts at y = 520.
    b.parts.push_back(chip("R5", QPointF(172, 468), ChipSize::C0603, ChipKind::Resistor, 90, "220"));
    b.parts.push_back(chip("R6", QPointF(205, 468), ChipSize::C0603, ChipKind::Resistor, 90, "220"));
    b.parts.push_back(chip("R7", QPointF(68, 546), ChipSize::C0805, ChipKind::Resistor, 90, "102"));
    label(b, QPointF(104, 428), "U8", 6.5);
    label(b, QPointF(42, 520), "C5", 6.5);
    label(b, QPointF(104, 508), "F1", 6.5, -90);
}

void placeIo(Board& b) {
    using namespace ic_parts;
    using namespace passive_parts;
    b.parts.push_back(soic("U9", QPointF(218, 408), 16, {"MV2803A", "2251"}, 90));
    for (int i = 0; i < 4; ++i) {
        // Four equal columns, 50 apart. For i = 2, x is 430 and the column holds U12, R12 and, 17
        // to the right, R22. The two resistor series start ten apart, so more than ten columns
        // would give two parts the same reference.
        const double x = 330 + 50 * i;
        b.parts.push_back(dip4(QStringLiteral("U%1").arg(10 + i), QPointF(x, 405), {"OK17C", "231"}));
        b.parts.push_back(chip(QStringLiteral("R%1").arg(10 + i), QPointF(x, 450), ChipSize::C1206,
                               ChipKind::Resistor, 90, "332"));
        b.parts.push_back(chip(QStringLiteral("R%1").arg(20 + i), QPointF(x + 17, 368), ChipSize::C0603,
                               ChipKind::Resistor, 90, "103"));
        label(b, QPointF(x + 19, 405), QStringLiteral("U%1").arg(10 + i), 6, -90);
    }
    b.parts.push_back(electromech_parts::relay("K1", QPointF(330, 496), "MVR-S2"));
    b.parts.push_back(electromech_parts::relay("K2", QPointF(440, 496), "MVR-S2"));
    label(b, QPointF(330, 526), "K1", 6.5);
    label(b, QPointF(440, 526), "K2", 6.5);
    b.parts.push_back(sot23("Q1", QPointF(266, 472), "1AM"));
    b.parts.push_back(sot23("Q2", QPointF(266, 502), "1AM"));
    b.parts.push_back(sod123("D8", QPointF(500, 520), 90));
    for (int i = 0; i < 4; ++i) {
        // The rows run from y = 471.5 to 522.5, centred on 497, the middle of the filter jumper
        // rectangle (455 + 84 / 2), just left of its edge at x = 544.
        b.parts.push_back(chip(QStringLiteral("C%1").arg(20 + i), QPointF(524, 471.5 + 17 * i),
                               ChipSize::C0805, ChipKind::Capacitor));
    }
    b.parts.push_back(chip("R8", QPointF(533, 546), ChipSize::C0805, ChipKind::Resistor, 0, "102"));
}

void addBoardMarkings(Board& b) {
    label(b, QPointF(440, 300), "MORVEX", 24);
    label(b, QPointF(440, 322), "IO-2S4R  REV 1.2", 7.5);
    label(b, QPointF(440, 334), "2021-06", 6.5, 0, false);
    label(b, QPointF(40, 340), "94V-0", 6.5);
    label(b, QPointF(526, 381), "ISOLATED", 5.5);
    label(b, QPointF(526, 390), "INPUTS", 5.5);
    QPainterPath box;
    box.addRect(QRectF(24, 350, 32, 14));
    // Stored as a line path, so the box is drawn as an outline; in silkFills it would become a
    // solid block of ink.
    b.silkLines.push_back(box);
}

// The ten highlight rectangles of the program.
std::vector<QRectF> featureAreas() {
    // Each entry is x, y, width, height. The same numbers underlie the positions in placeFeatures,
    // so a rectangle that changes here needs its part moved there as well.
    return {{152, 136, 121, 63}, {379, 143, 129, 57}, {52, 560, 33, 64},   {148, 520, 81, 104},
            {516, 558, 34, 57},  {264, 24, 73, 57},   {264, 552, 249, 49}, {56, 0, 201, 121},
            {344, 0, 217, 121},  {544, 455, 51, 84}};
}

void addHoles(Board& b) {
    for (const QPointF c : {QPointF(20, 22), QPointF(580, 22), QPointF(22, 600), QPointF(578, 600)}) {
        // The drill of 17 replaces the struct's default of 18; the ring of 30 equals its default.
        b.holes.push_back({c, 17, 30});
    }
}

} // namespace

Board build() {
    Board b;
    addHoles(b);
    placeFeatures(b);
    placeSerialChannels(b);
    placeLogic(b);
    placePower(b);
    placeIo(b);
    addBoardMarkings(b);
    // Kept after all the placing calls, so that the router is handed every part, label and hole.
    board_routing::route(b, featureAreas());
    return b;
}

// Masks are keyed by part reference. A header left out of the map keeps its photographed caps, a
// key that matches no part has no effect, and an empty map gives the same board as build(). Keys
// should name jumper headers only, since any matching part is looked up as one.
Board buildWithCaps(const std::map<QString, unsigned>& masks) {
    Board b = build();
    for (Part& part : b.parts) {
        const auto found = masks.find(part.ref);
        if (found != masks.end()) {
            // Overwrites the part in its slot, so the order of b.parts stays as it was. Routing
            // has already run, so the traces do not depend on the masks.
            part = jumperHeader(part.ref).part(found->second);
        }
    }
    return b;
}

} // namespace board_layout
