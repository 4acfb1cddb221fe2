#pragma once
// Enumerations shared by the two-pin and the three-pin jumper.
#include <cstdint>

// Which way the jumper's row of pins points. otUp and otDown lie along the control's
// width (the upright pair); otLeft and otRight lie along its height (the sideways pair).
enum class TOrientationType : std::uint8_t { otUp = 0, otDown = 1, otLeft = 2, otRight = 3 };

// Where a three-pin jumper's cap sits: off, over the left two pins or over the right two.
enum class TJumperState : std::uint8_t { jsOpen = 0, jsLeft = 1, jsRight = 2 };

// True for otUp and otDown, whose pin row runs along the control's width.
constexpr bool isUpright(TOrientationType o) {
    return o == TOrientationType::otUp || o == TOrientationType::otDown;
}
