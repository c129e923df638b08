#pragma once

#include <vector>

#include "graph/bodies.hpp"
#include "graph/flat_quadtree.hpp"
#include "graph/layout_random.hpp"

namespace vyre::graph {

// Nodes kept apart as discs: two discs that would overlap after this step are pushed apart along the line between
// them, the smaller one more. It computes what d3's forceCollide computes with one iteration, pair by pair in the
// same order. Each push moves a node further on in the order, so it runs on one thread.
class CollideForce {
 public:
  CollideForce(std::vector<double> radii, double strength) : radii_(std::move(radii)), strength_(strength) {}

  void apply(Bodies& bodies, LayoutRandom& random);

 private:
  // The largest radius in each quadrant, in visiting order.
  void measure_quadrants();

  std::vector<double> radii_;
  double strength_;
  FlatQuadtree tree_;
  std::vector<double> ahead_x_, ahead_y_;
  std::vector<double> inner_reach_, quad_reach_;
};

}  // namespace vyre::graph
