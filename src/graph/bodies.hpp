#pragma once

#include <vector>

namespace vyre::graph {

// The simulation's nodes: positions and velocities, one entry per node in node order.
struct Bodies {
  std::vector<double> x, y, vx, vy;

  std::size_t size() const { return x.size(); }
};

}  // namespace vyre::graph
