/*
 * Draws the whole grid of random values once at construction, so at() is a pure lookup that blends
 * the four grid corners around a point.
 */
#include "value_noise.h"

#include "rng.h"

namespace {

double smooth(double t) {
    return t * t * (3 - 2 * t);
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

} // namespace

// The spare columns and rows let at() read the far corner of the last cell: width 100 and cell 9
// give 14 columns, and x = 99 reads columns 11 and 12.
ValueNoise::ValueNoise(Rng& rng, int width, int height, double cell)
    : cell_(cell), cols_(static_cast<int>(width / cell) + 3), rows_(static_cast<int>(height / cell) + 3) {
    grid_.resize(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_));
    for (double& v : grid_) {
        v = rng.uniform(-1, 1);
    }
}

double ValueNoise::at(double x, double y) const {
    const double gx = x / cell_, gy = y / cell_;
    // The cast truncates towards zero, so x and y must not be negative.
    const int ix = static_cast<int>(gx), iy = static_cast<int>(gy);
    const double fx = smooth(gx - ix), fy = smooth(gy - iy);
    const double top = lerp(value(ix, iy), value(ix + 1, iy), fx);
    const double bottom = lerp(value(ix, iy + 1), value(ix + 1, iy + 1), fx);
    return lerp(top, bottom, fy);
}

double ValueNoise::value(int x, int y) const {
    return grid_[static_cast<std::size_t>(y) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(x)];
}
