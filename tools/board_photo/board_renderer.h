#pragma once

#include "board.h"

#include <QImage>

class QPainter;

// Paints a board layer by layer, as it is made and then lit: laminate and copper under the solder
// mask, exposed pads, silkscreen, the shadows the parts cast, and the parts themselves.
// The picture comes out `kScale` times larger than the board, for a photo-like downsampling later.
class BoardRenderer {
  public:
    static constexpr int kScale = 2;

    QImage render(const Board& board) const;

  private:
    void paintCopper(QPainter& painter, const Board& board) const;
    void paintOpenings(QPainter& painter, const Board& board) const;
    void paintSilk(QPainter& painter, const Board& board) const;
    void paintShadows(QImage& image, const Board& board) const;
    void paintBodies(QPainter& painter, const Board& board) const;
};
