#pragma once
// The settings a technician copies onto the board, the caps they put on the board's jumper
// headers, and the patches that show those caps on the photograph.
#include "app/ModeTable.h"
#include "components/board/BoardOverlay.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

struct JumperSettings {
    ModeRow mode = kModeTable[kRs232]; // port 1's mode, and port 2's unless it has its own
    std::optional<ModeRow> port2;      // port 2's own mode; none: the same as port 1
    std::array<bool, 4> filters{};     // input filter bits 0 to 3; true: cap on (the filter enabled)

    // The mode of a mode block: 0 is JP1 (port 1), 1 is JP2 (port 2).
    const ModeRow& blockMode(size_t block) const { return block == 1 && port2 ? *port2 : mode; }
    // Whether the two ports are set differently.
    bool portsDiffer() const;
};

// The list entry whose row the mode jumpers show, or -1 when they show none.
int modeIndexOf(const ModeRow& row);
// The list entry's text, or a note that the jumpers match no mode: of a mode row, of port 1.
QString modeName(const ModeRow& row);
QString modeName(const JumperSettings& settings);

// One cap site of the board and whether the settings put a cap on it, for the sheet's table and
// the screen reader: what the site is for (the on-screen jumper's label), where it is.
struct CapSiteState {
    QString what;
    QString where;
    bool capOn = false;
};
// The cap sites of a mode block (0: JP1, 1: JP2), from column 1 to 6.
std::vector<CapSiteState> modeSiteStates(const JumperSettings& settings, size_t block = 0);
std::vector<CapSiteState> filterSiteStates(const JumperSettings& settings);

// The patches that show the settings' caps on both mode blocks and the four input filters. A mode
// block whose jumpers match none of the modes keeps the photograph's own picture.
BoardOverlay capOverlay(const JumperSettings& settings);

// Which caps are on, in words, for the board's accessible description.
QString capsDescription(const JumperSettings& settings);
