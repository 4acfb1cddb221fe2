#pragma once

#include "board.h"

#include <QImage>

class QPainter;

// Paints a board layer by layer, as it is made and then lit: laminate and copper under the solder
// mask, exposed pads, silkscreen, the shadows the parts cast, and the parts themselves.
// The picture comes out `scale` times larger than the board (in board pixels), for a photo-like
// downsampling later: kScale for the photograph, twice that for the one with twice the pixels.
class BoardRenderer {
  public:
    static constexpr int kScale = 2;

    explicit BoardRenderer(int scale = kScale) : scale_(scale) {}
    int scale() const { return scale_; }

    QImage render(const Board& board) const;

  private:
    void paintCopper(QPainter& painter, const Board& board) const;
    void paintOpenings(QPainter& painter, const Board& board) const;
    void paintSilk(QPainter& painter, const Board& board) const;
    void paintShadows(QImage& image, const Board& board) const;
    void paintBodies(QPainter& painter, const Board& board) const;
    QPainter& begin(QPainter& painter) const;

    int scale_;
};
