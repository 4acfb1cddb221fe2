#pragma once

#include "electromech_parts.h"

#include <QRect>

#include <vector>

// The pin headers a technician sets by hand: the two serial mode blocks and the four input-filter
// jumpers. Each knows where it sits, its pins, the caps the photograph shows on it and the places
// where a cap can go (its sites), so the same header can be drawn with any caps.
struct JumperHeader {
    QString ref;
    QPointF centre;
    int cols;
    int rows;
    bool outline;
    std::vector<electromech_parts::Jumper> photographed; // the caps the photograph shows
    std::vector<electromech_parts::Jumper> sites;        // bit i of a cap mask puts a cap on site i
    double height;                                       // the body height its shadow is cast from

    // The header with the caps of `mask`. It keeps one body height whatever caps it carries, so
    // the shadow it casts, which spreads well beyond the header, is the photograph's.
    Part part(unsigned mask) const;
    Part part(const std::vector<electromech_parts::Jumper>& caps) const;
    std::vector<electromech_parts::Jumper> caps(unsigned mask) const;
    // The pixels of the developed photograph that a cap on any site can change: the caps' boxes
    // in whole pixels, and one more pixel around them for the lens blur.
    QRect patchRect() const;
};

// The headers in the order the board places them: JP1 and JP2 (the serial mode blocks of port 1
// and port 2, six columns of two pins), then JP3 to JP6 (the input filters of bits 0 to 3, top to
// bottom, two pins side by side). The photograph shows them as the program starts: the caps of
// "RS 232 Mode" on both mode blocks, no filter cap.
const std::vector<JumperHeader>& jumperHeaders();
const JumperHeader& jumperHeader(const QString& ref);
