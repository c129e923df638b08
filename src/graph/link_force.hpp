#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "graph/bodies.hpp"
#include "graph/layout_random.hpp"

namespace vyre::graph {

using Edge = std::pair<std::uint32_t, std::uint32_t>;

// Springs along the edges: each pulls its two ends toward a fixed distance, the end with fewer edges moving more.
// It computes what d3's forceLink computes with one iteration, its default strength (1 over the smaller number of
// edges at either end) and its default bias, edge by edge in the same order.
class LinkForce {
 public:
  LinkForce(std::vector<Edge> edges, std::size_t node_count, double distance);

  void apply(Bodies& bodies, double alpha, LayoutRandom& random) const;

 private:
  std::vector<Edge> edges_;
  double distance_;
  std::vector<double> strengths_, bias_;
};

}  // namespace vyre::graph
