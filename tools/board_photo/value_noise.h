#pragma once

#include <vector>

class Rng;

// Smooth random field with features about `cell` pixels across, values in [-1, 1]: random values on
// a coarse grid, blended with a smoothstep in between.
class ValueNoise {
  public:
    ValueNoise(Rng& rng, int width, int height, double cell);

    double at(double x, double y) const;

  private:
    double value(int x, int y) const;

    double cell_;
    int cols_;
    int rows_;
    std::vector<double> grid_;
};
