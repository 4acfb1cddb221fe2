#pragma once

#include <QImage>

#include <cstdint>

// Turns the sharp, oversized rendering into something that looks photographed: downsampled through
// a slightly soft lens, lit unevenly by one lamp, with the mottle of the solder mask and sensor grain.
// Seeded, so the same input always gives the same picture.
class PhotoFinish {
  public:
    explicit PhotoFinish(std::uint64_t seed) : seed_(seed) {}

    QImage develop(const QImage& rendering, int scale) const;

  private:
    std::uint64_t seed_;
};
