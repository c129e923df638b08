/*
 * Weighs each edge once by how many edges meet at its ends, then on every apply turns its stretch
 * into velocity changes. Positions are only read, but each edge sees the velocities earlier edges
 * have changed, so edge order affects the result.
 */
#include "graph/link_force.hpp"

#include <algorithm>
#include <cmath>

namespace vyre::graph {

LinkForce::LinkForce(std::vector<Edge> edges, std::size_t node_count, double distance)
    : edges_(std::move(edges)), distance_(distance) {
  // Both ends of an edge from a node to itself count, as in d3.
  std::vector<double> ends(node_count, 0);
  for (const auto& [source, target] : edges_) {
    ends[source] += 1;
    ends[target] += 1;
  }
  strengths_.reserve(edges_.size());
  bias_.reserve(edges_.size());
  for (const auto& [source, target] : edges_) {
    // With 1 edge at the source and 3 at the target, the bias is 0.25 and the strength 1: the
    // target takes a quarter of the change, the source three quarters.
    bias_.push_back(ends[source] / (ends[source] + ends[target]));
    strengths_.push_back(1 / std::min(ends[source], ends[target]));
  }
}

void LinkForce::apply(Bodies& bodies, double alpha, LayoutRandom& random) const {
  auto& [x, y, vx, vy] = bodies;
  for (std::size_t edge = 0; edge < edges_.size(); ++edge) {
    const auto [source, target] = edges_[edge];
    double dx = x[target] + vx[target] - x[source] - vx[source];
    if (dx == 0 || std::isnan(dx)) dx = random.jiggle();
    double dy = y[target] + vy[target] - y[source] - vy[source];
    if (dy == 0 || std::isnan(dy)) dy = random.jiggle();
    double l = std::sqrt(dx * dx + dy * dy);
    // Negative when the ends are closer than the distance, which turns the pull into a push.
    l = (l - distance_) / l * alpha * strengths_[edge];
    dx *= l;
    dy *= l;
    const double bias = bias_[edge];
    vx[target] -= dx * bias;
    vy[target] -= dy * bias;
    vx[source] += dx * (1 - bias);
    vy[source] += dy * (1 - bias);
  }
}

}  // namespace vyre::graph
