#include "graph/many_body_force.hpp"

#include <cmath>

namespace vyre::graph {
namespace {

constexpr double kDistanceMin2 = 1;
// A walk is long (a hundred quadrants and more), so the walks are handed out a few at a time, which shares them out
// evenly over many cores.
constexpr std::size_t kWalkBlock = 32;

}  // namespace

void ManyBodyForce::accumulate(const Bodies& bodies, ParallelLoop& loop) {
  const auto& children = tree_.children();
  const auto& next_point = tree_.next_point();
  const std::int32_t inner_count = tree_.inner_count();
  inner_value_.resize(inner_count);
  inner_x_.resize(inner_count);
  inner_y_.resize(inner_count);
  leaf_value_.resize(bodies.size());
  const auto leaf_charge = [&](std::int32_t head) {
    double sum = 0;
    for (std::int32_t member = head; member >= 0; member = next_point[member]) sum += strength_;
    return leaf_value_[head] = sum;
  };

  if (tree_.root() < 0) leaf_charge(FlatQuadtree::leaf_point_of(tree_.root()));
  // Going backwards through a range sums every child before its parent.
  tree_.for_inner_ranges_children_first(loop, [&](std::int32_t first, std::int32_t last) {
    for (std::int32_t quad = last - 1; quad >= first; --quad) {
      double value = 0;
      double weight = 0;
      double sum_x = 0;
      double sum_y = 0;
      for (int slot = 0; slot < 4; ++slot) {
        const FlatQuadtree::Ref child = children[4 * quad + slot];
        if (child == FlatQuadtree::kNone) continue;
        const bool inner = child > 0;
        const std::int32_t at = inner ? FlatQuadtree::inner_of(child) : FlatQuadtree::leaf_point_of(child);
        const double child_value = inner ? inner_value_[at] : leaf_charge(at);
        const double charge = std::abs(child_value);
        if (charge == 0) continue;
        value += child_value;
        weight += charge;
        sum_x += charge * (inner ? inner_x_[at] : bodies.x[at]);
        sum_y += charge * (inner ? inner_y_[at] : bodies.y[at]);
      }
      inner_x_[quad] = sum_x / weight;
      inner_y_[quad] = sum_y / weight;
      inner_value_[quad] = value;
    }
  });

  const std::int32_t length = tree_.walk_length();
  const auto& walk = tree_.walk();
  const auto& bounds = tree_.bounds();
  quads_.resize(length);
  loop.run(length, [&](std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end; ++at) {
      const FlatQuadtree::Ref ref = walk[2 * at];
      const bool inner = ref > 0;
      const std::int32_t index = inner ? FlatQuadtree::inner_of(ref) : FlatQuadtree::leaf_point_of(ref);
      const double width = bounds[4 * at + 2] - bounds[4 * at];
      quads_[at] = {inner ? inner_value_[index] : leaf_value_[index],
                    inner ? inner_x_[index] : bodies.x[index],
                    inner ? inner_y_[index] : bodies.y[index],
                    (width * width) / theta2_,
                    walk[2 * at + 1],
                    ref};
    }
  });
}

bool ManyBodyForce::walk(Bodies& bodies, std::int32_t node, double alpha, LayoutRandom* random) const {
  const auto length = static_cast<std::int32_t>(quads_.size());
  const auto& next_point = tree_.next_point();
  const double node_x = bodies.x[node];
  const double node_y = bodies.y[node];
  double node_vx = bodies.vx[node];
  double node_vy = bodies.vy[node];
  // Parts coincident coordinates with a random nudge, as d3 does; false when there is no random source to draw from.
  const auto part = [random](double& dx, double& dy, double& l) {
    if ((dx == 0 || dy == 0) && random == nullptr) return false;
    if (dx == 0) {
      dx = random->jiggle();
      l += dx * dx;
    }
    if (dy == 0) {
      dy = random->jiggle();
      l += dy * dy;
    }
    if (l < kDistanceMin2) l = std::sqrt(kDistanceMin2 * l);
    return true;
  };

  std::int32_t at = 0;
  while (at < length) {
    const Quadrant& quad = quads_[at];
    if (quad.value == 0) {
      at = quad.end;
      continue;
    }
    double dx = quad.x - node_x;
    double dy = quad.y - node_y;
    double l = dx * dx + dy * dy;

    // Far enough away: the whole quadrant acts as one body, and its subtree is skipped.
    if (quad.near2 < l) {
      if (!part(dx, dy, l)) return false;
      node_vx += (dx * quad.value * alpha) / l;
      node_vy += (dy * quad.value * alpha) / l;
      at = quad.end;
      continue;
    }
    ++at;
    // An inner quadrant too near: its children follow it.
    if (quad.ref > 0) continue;
    std::int32_t member = FlatQuadtree::leaf_point_of(quad.ref);

    // A near leaf: each of its points acts on its own.
    if ((member != node || next_point[member] >= 0) && !part(dx, dy, l)) return false;
    for (; member >= 0; member = next_point[member]) {
      if (member == node) continue;
      const double pull = (strength_ * alpha) / l;
      node_vx += dx * pull;
      node_vy += dy * pull;
    }
  }
  bodies.vx[node] = node_vx;
  bodies.vy[node] = node_vy;
  return true;
}

void ManyBodyForce::apply(Bodies& bodies, double alpha, LayoutRandom& random, ParallelLoop& loop) {
  tree_.build(bodies.x, bodies.y, loop);
  if (tree_.root() == FlatQuadtree::kNone) return;
  accumulate(bodies, loop);
  needs_random_.assign(bodies.size(), 0);
  // Nodes near each other take nearly the same path through the tree, so walking them one after the other, in the
  // tree's own order, keeps the processor's branch predictions and caches right; the order changes no result.
  tree_.points_in_walk_order(tree_order_);
  loop.run(
      tree_order_.size(),
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t at = begin; at < end; ++at) {
          const std::int32_t node = tree_order_[at];
          if (!walk(bodies, node, alpha, nullptr)) needs_random_[node] = 1;
        }
      },
      kWalkBlock);
  for (std::size_t node = 0; node < bodies.size(); ++node) {
    if (needs_random_[node] != 0) walk(bodies, static_cast<std::int32_t>(node), alpha, &random);
  }
}

}  // namespace vyre::graph
