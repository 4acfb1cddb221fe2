#pragma once
// The serial modes: the list's entries and the jumper states each one stands for.
#include "components/jumpers/JumperTypes.h"

#include <array>

struct ModeRow {
    TJumperState modeJMP;
    bool ModeTx, ModeRx, Term, TxRxPlus, TxRxMinus; // true: cap placed
};

enum ModeIndex : int {
    kRs232 = 0,
    kRs422 = 1,
    kRs485TwoWire = 2,
    kRs485TwoWireTerm = 3,
    kRs485FourWire = 4,
    kRs485FourWireTerm = 5,
    kChannelDisabled = 6,
};

inline constexpr std::array<ModeRow, 7> kModeTable{{
    {TJumperState::jsLeft, false, false, false, false, false},
    {TJumperState::jsRight, false, false, false, false, false},
    {TJumperState::jsRight, true, true, false, true, true},
    {TJumperState::jsRight, true, true, true, true, true},
    {TJumperState::jsRight, true, false, false, false, false},
    {TJumperState::jsRight, true, false, true, false, false},
    {TJumperState::jsOpen, false, false, false, false, false},
}};
