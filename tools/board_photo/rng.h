#pragma once

#include <cstdint>

// Small deterministic random generator (SplitMix64), so that every run draws the same picture
// whatever the standard library's distributions do.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    double uniform(); // in [0, 1)
    double uniform(double low, double high);
    double gauss(); // standard normal

  private:
    std::uint64_t state_;
};
