#pragma once

#include <cstdint>
#include <vector>

#include "graph/bodies.hpp"
#include "graph/flat_quadtree.hpp"
#include "graph/layout_random.hpp"
#include "graph/parallel_loop.hpp"

namespace vyre::graph {

// Every node pushing (or pulling) every other, approximated by Barnes–Hut: a quadrant far enough away acts as one
// body at its centre of charge. It computes what d3's forceManyBody computes for equal strengths, a minimum
// distance of 1 and no maximum distance, in the same order of operations, so its velocities match to the last bit.
class ManyBodyForce {
 public:
  ManyBodyForce(double strength, double theta) : strength_(strength), theta2_(theta * theta) {}

  // Each node's walk reads only the tree, so the walks are split over the loop's threads. The rare node that needs
  // a random nudge (a point exactly on a quadrant's centre) is walked again afterwards, in node order, with the
  // random source, so the draws come in the order a single thread makes them.
  void apply(Bodies& bodies, double alpha, LayoutRandom& random, ParallelLoop& loop);

 private:
  void accumulate(const Bodies& bodies, ParallelLoop& loop);
  // Adds the node's pull to its velocity. Without a random source, a walk that would draw leaves the velocity as it
  // was and answers false.
  bool walk(Bodies& bodies, std::int32_t node, double alpha, LayoutRandom* random) const;

  double strength_;
  double theta2_;
  FlatQuadtree tree_;
  std::vector<double> inner_value_, inner_x_, inner_y_, leaf_value_;
  // What a walk reads of a quadrant, side by side, in visiting order.
  struct Quadrant {
    double value;      // the total charge
    double x, y;       // the centre of charge
    double near2;      // the squared width over theta squared: within this squared distance it is too near for one body
    std::int32_t end;  // the position just past its subtree
    FlatQuadtree::Ref ref;
  };
  std::vector<Quadrant> quads_;
  std::vector<std::int32_t> tree_order_;
  std::vector<char> needs_random_;
};

}  // namespace vyre::graph
