#pragma once

#include <cstdint>
#include <vector>

#include "graph/link_force.hpp"

namespace vyre::graph {

// A graph to lay out: one collision radius per node, edges by node index, the point the layout centres on and the
// seed of the jitter that parts coincident points.
struct LayoutRequest {
  std::vector<double> radii;
  std::vector<Edge> edges;
  double centre_x = 0;
  double centre_y = 0;
  std::uint32_t seed = 1;
};

struct Positions {
  std::vector<double> x, y;
};

// The still layout of the code graph view: d3-force's simulation run for a fixed 300 steps from d3's spiral start,
// with the view's forces and constants (centring, charge -80 with theta 0.9, links of length 40, collision), so the
// same request always gives the same positions, and the positions the interface's own layout gives in the browser.
// The charge is split over `threads` threads (the calling one included) without changing any result.
Positions lay_out_graph(const LayoutRequest& request, unsigned threads);

}  // namespace vyre::graph
