#pragma once

#include "board.h"

#include <map>

// The Morvex I/O board: where every part sits and what the silkscreen says. The connectors,
// LEDs and jumper blocks sit exactly where the program highlights them on the photograph.
namespace board_layout {

Board build();
// The same board with other caps on some jumper headers: each header named in `masks` carries the
// caps of its mask (jumper_headers.h). Everything else, shadows included, is the photograph's.
Board buildWithCaps(const std::map<QString, unsigned>& masks);

} // namespace board_layout
