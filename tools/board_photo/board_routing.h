#pragma once

#include "board.h"

#include <QRectF>

#include <vector>

// Copper for a placed board: the ground pour with its isolation gap, the traces between the parts'
// pins, and the vias. Stitching vias stay out of `keepOut`.
namespace board_routing {

void route(Board& board, const std::vector<QRectF>& keepOut);

} // namespace board_routing
