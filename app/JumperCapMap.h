#pragma once
// Which caps the board's jumper headers carry for the program's settings. The serial mode blocks
// (JP1 for port 1, JP2 for port 2) have six cap sites, one per column of two pins, labelled
// "232", "485" and "TRM" in pairs on the silkscreen; each input filter (JP3 to JP6, bits 0 to 3
// from the top) has one. Bit i of a header's mask is a cap on site i. The photograph's generator
// (tools/board_photo) draws the headers and renders the program's cap patches for these masks.
#include "app/ModeTable.h"

#include <array>

namespace jumper_caps {

enum ModeSite : unsigned {
    kSelect232 = 0,   // the mode jumper in its RS-232 place
    kSelect485 = 1,   // the mode jumper in its RS-422/RS-485 place
    kTxEnable = 2,    // "RS485 Mode TX"
    kRxEnable = 3,    // "RS485 Mode RX"
    kTermination = 4, // "RS485 TERM"
    kTwoWireLink = 5, // "RS 485 TxRx+" and "RS 485 TxRx-": one cap joins both lines' pairs
};

inline constexpr std::array<const char*, 2> kModeHeaders{"JP1", "JP2"};
inline constexpr std::array<const char*, 4> kFilterHeaders{"JP3", "JP4", "JP5", "JP6"};

constexpr unsigned bit(ModeSite site) {
    return 1u << site;
}

// The mode block's caps for the on-screen mode jumpers. The board has one cap for the two-wire
// link where the screen shows TxRx+ and TxRx- apart; the program only ever closes them together.
constexpr unsigned modeMask(const ModeRow& row) {
    unsigned mask = 0;
    if (row.modeJMP == TJumperState::jsLeft)
        mask |= bit(kSelect232);
    if (row.modeJMP == TJumperState::jsRight)
        mask |= bit(kSelect485);
    if (row.ModeTx)
        mask |= bit(kTxEnable);
    if (row.ModeRx)
        mask |= bit(kRxEnable);
    if (row.Term)
        mask |= bit(kTermination);
    if (row.TxRxPlus && row.TxRxMinus)
        mask |= bit(kTwoWireLink);
    return mask;
}

constexpr unsigned filterMask(bool closed) {
    return closed ? 1u : 0u;
}

} // namespace jumper_caps
