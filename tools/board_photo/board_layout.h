#pragma once

#include "board.h"

// The Morvex I/O board: where every part sits and what the silkscreen says. The connectors,
// LEDs and jumper blocks sit exactly where the program highlights them on the photograph.
namespace board_layout {

Board build();

} // namespace board_layout
