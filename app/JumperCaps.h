#pragma once
// The settings a technician copies onto the board, the caps they put on the board's jumper
// headers, and the patches that show those caps on the photograph.
#include "app/ModeTable.h"
#include "components/board/BoardOverlay.h"

#include <QString>
#include <array>
#include <vector>

struct JumperSettings {
    ModeRow mode = kModeTable[kRs232];
    std::array<bool, 4> filters{}; // input filter bits 0 to 3; true: cap on (the filter enabled)
};

// The list entry whose row the mode jumpers show, or -1 when they show none.
int modeIndexOf(const ModeRow& row);
// The list entry's text, or a note that the jumpers match no mode.
QString modeName(const JumperSettings& settings);

// One cap site of the board and whether the settings put a cap on it, for the sheet's table and
// the screen reader: what the site is for (the on-screen jumper's label), where it is.
struct CapSiteState {
    QString what;
    QString where;
    bool capOn = false;
};
std::vector<CapSiteState> modeSiteStates(const JumperSettings& settings);
std::vector<CapSiteState> filterSiteStates(const JumperSettings& settings);

// The patches that show the settings' caps on both mode blocks and the four input filters. A mode
// block whose jumpers match none of the modes keeps the photograph's own picture.
BoardOverlay capOverlay(const JumperSettings& settings);

// Which caps are on, in words, for the board's accessible description.
QString capsDescription(const JumperSettings& settings);

// Registers the program's compiled-in resources (the photograph and the cap patches).
void initAppResources();
