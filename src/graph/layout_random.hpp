#pragma once

#include <cstdint>

namespace vyre::graph {

// The source of the layout's jitter: a linear congruential generator (multiplier 1664525, increment 1013904223,
// modulo 2^32) giving numbers in [0, 1), the same sequence the interface's layout draws from the same seed.
class LayoutRandom {
 public:
  explicit LayoutRandom(std::uint32_t seed) : state_(seed) {}

  double next() {
    state_ = static_cast<std::uint32_t>((std::uint64_t{1664525} * state_ + 1013904223U) % (std::uint64_t{1} << 32));
    return static_cast<double>(state_) / 4294967296.0;
  }

  // A nudge of at most half a millionth, to part two points that lie exactly on top of each other.
  double jiggle() { return (next() - 0.5) * 1e-6; }

 private:
  std::uint32_t state_;
};

}  // namespace vyre::graph
