#pragma once

#include <cstdint>
#include <vector>

#include "graph/bodies.hpp"
#include "graph/flat_quadtree.hpp"
#include "graph/layout_random.hpp"
#include "graph/parallel_loop.hpp"

namespace vyre::graph {

// Nodes kept apart as discs: two discs that would overlap after this step are pushed apart along the line between
// them, the smaller one more. It computes what d3's forceCollide computes with one iteration, pair by pair in the
// same order. Each push moves a node further on in the order, so the pushes are made on one thread; finding which
// nodes are near enough to push, most of the work, is done beforehand on every thread (see apply).
class CollideForce {
 public:
  CollideForce(std::vector<double> radii, double strength) : radii_(std::move(radii)), strength_(strength) {}

  void apply(Bodies& bodies, LayoutRandom& random, ParallelLoop& loop);

 private:
  // The largest radius in each quadrant, in visiting order.
  void measure_quadrants(ParallelLoop& loop);
  // Calls reach(other) for each node after `node` in node order whose leaf the node's walk from (xi, yi) reaches,
  // in d3's visiting order.
  template <typename Reach>
  void walk(std::int32_t node, double xi, double yi, Reach&& reach) const;

  std::vector<double> radii_;
  double strength_;
  FlatQuadtree tree_;
  std::vector<double> ahead_x_, ahead_y_;
  std::vector<double> inner_reach_, quad_reach_;
  std::vector<std::int32_t> tree_order_;
  // For each node, what its walk reaches from where it stands before any push of this step: the nodes at
  // reached_[block][first] to [first + count - 1].
  struct Reached {
    std::int32_t block = 0, first = 0, count = 0;
  };
  std::vector<std::vector<std::int32_t>> reached_;
  std::vector<Reached> reached_from_;
};

}  // namespace vyre::graph
