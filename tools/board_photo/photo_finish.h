#pragma once

#include <QImage>

#include <cstdint>

// Turns the sharp, oversized rendering into something that looks photographed: downsampled through
// a slightly soft lens, lit unevenly by one lamp, with the mottle of the solder mask and sensor grain.
// Seeded, so the same input always gives the same picture.
class PhotoFinish {
  public:
    explicit PhotoFinish(std::uint64_t seed) : seed_(seed) {}

    // Downsamples `rendering` by `scale`. `detail` is how many output pixels a board pixel gets:
    // 1 for the photograph, 2 for the same photograph with twice the pixels each way (rendered
    // at twice the scale), whose light, mottle and dust fall on the same places of the board.
    QImage develop(const QImage& rendering, int scale, int detail = 1) const;

  private:
    std::uint64_t seed_;
};
