#pragma once

#include "board.h"

#include <QImage>

// The developed photograph of a board as the generator makes it, before JPEG compression: rendered
// at twice the size, then downsampled, lit and given grain with the photograph's seed. With
// `detail` 2 the same photograph with twice the pixels each way (for screens that have them).
QImage photograph(const Board& board, int detail = 1);
