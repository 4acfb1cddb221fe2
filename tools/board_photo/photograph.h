#pragma once

#include "board.h"

#include <QImage>

// The developed photograph of a board as the generator makes it, before JPEG compression: rendered
// at twice the size, then downsampled, lit and given grain with the photograph's seed.
QImage photograph(const Board& board);
