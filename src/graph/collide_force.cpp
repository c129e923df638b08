#include "graph/collide_force.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vyre::graph {

void CollideForce::measure_quadrants(ParallelLoop& loop) {
  const auto& children = tree_.children();
  const auto radius_of = [&](FlatQuadtree::Ref ref) {
    return ref > 0 ? inner_reach_[FlatQuadtree::inner_of(ref)] : radii_[FlatQuadtree::leaf_point_of(ref)];
  };
  inner_reach_.resize(tree_.inner_count());
  // Going backwards through a range meets every child before its parent.
  tree_.for_inner_ranges_children_first(loop, [&](std::int32_t first, std::int32_t last) {
    for (std::int32_t quad = last - 1; quad >= first; --quad) {
      double largest = 0;
      for (int slot = 0; slot < 4; ++slot) {
        const FlatQuadtree::Ref child = children[4 * quad + slot];
        if (child != FlatQuadtree::kNone) largest = std::max(largest, radius_of(child));
      }
      inner_reach_[quad] = largest;
    }
  });
  const auto& walk = tree_.walk();
  quad_reach_.resize(tree_.walk_length());
  loop.run(tree_.walk_length(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end; ++at) quad_reach_[at] = radius_of(walk[2 * at]);
  });
}

template <typename Reach>
void CollideForce::walk(std::int32_t node, double xi, double yi, Reach&& reach) const {
  const double ri = radii_[node];
  const std::int32_t length = tree_.walk_length();
  const auto& walk = tree_.walk();
  const auto& bounds = tree_.bounds();
  std::int32_t at = 0;
  while (at < length) {
    const FlatQuadtree::Ref ref = walk[2 * at];
    if (ref > 0) {
      // An inner quadrant out of reach is skipped with its subtree; one within reach is entered.
      const double within = ri + quad_reach_[at];
      const std::size_t b = 4 * static_cast<std::size_t>(at);
      const bool out_of_reach = bounds[b] > xi + within || bounds[b + 2] < xi - within || bounds[b + 1] > yi + within ||
                                bounds[b + 3] < yi - within;
      at = out_of_reach ? walk[2 * at + 1] : at + 1;
      continue;
    }
    ++at;
    // Only the point heading a leaf takes part, as in d3; each pair is handled once, by its lower index.
    const std::int32_t other = FlatQuadtree::leaf_point_of(ref);
    if (other > node) reach(other);
  }
}

// Each push changes a node after the one pushing, so the pushes must be made one after the other in node order. But
// a node's walk depends only on where the node stands (its position plus velocity) when its turn comes, and most
// nodes are pushed by no node before them: their walks are taken beforehand on every thread from where they stand
// at the start, and a node that stands elsewhere when its turn comes walks again. The pushes themselves are then
// the same pairs in the same order as one thread walking as it goes.
void CollideForce::apply(Bodies& bodies, LayoutRandom& random, ParallelLoop& loop) {
  auto& [x, y, vx, vy] = bodies;
  const auto count = static_cast<std::int32_t>(bodies.size());
  ahead_x_.resize(count);
  ahead_y_.resize(count);
  // Where each node will be after this step, before any push: the points the tree is built from.
  for (std::int32_t node = 0; node < count; ++node) {
    ahead_x_[node] = x[node] + vx[node];
    ahead_y_[node] = y[node] + vy[node];
  }
  tree_.build(ahead_x_, ahead_y_, loop);
  if (tree_.root() == FlatQuadtree::kNone) return;
  measure_quadrants(loop);

  // Each block of the loop keeps its nodes' lists side by side in a buffer of its own.
  reached_from_.assign(count, {});
  tree_.points_in_walk_order(tree_order_);
  reached_.resize((tree_order_.size() + ParallelLoop::kBlock - 1) / ParallelLoop::kBlock);
  loop.run(tree_order_.size(), [&](std::size_t begin, std::size_t end) {
    const auto block = static_cast<std::int32_t>(begin / ParallelLoop::kBlock);
    auto& reached = reached_[block];
    reached.clear();
    for (std::size_t at = begin; at < end; ++at) {
      const std::int32_t node = tree_order_[at];
      const auto first = static_cast<std::int32_t>(reached.size());
      walk(node, ahead_x_[node], ahead_y_[node], [&](std::int32_t other) { reached.push_back(other); });
      reached_from_[node] = {block, first, static_cast<std::int32_t>(reached.size()) - first};
    }
  });

  for (std::int32_t node = 0; node < count; ++node) {
    const double ri = radii_[node];
    const double ri2 = ri * ri;
    const double xi = x[node] + vx[node];
    const double yi = y[node] + vy[node];
    double node_vx = vx[node];
    double node_vy = vy[node];
    const auto push = [&](std::int32_t other) {
      const double rj = radii_[other];
      const double reach = ri + rj;
      double dx = xi - x[other] - vx[other];
      double dy = yi - y[other] - vy[other];
      double l = dx * dx + dy * dy;
      if (!(l < reach * reach)) return;
      if (dx == 0) {
        dx = random.jiggle();
        l += dx * dx;
      }
      if (dy == 0) {
        dy = random.jiggle();
        l += dy * dy;
      }
      l = std::sqrt(l);
      l = ((reach - l) / l) * strength_;
      dx *= l;
      dy *= l;
      const double rj2 = rj * rj;
      const double share = rj2 / (ri2 + rj2);
      const double other_share = 1 - share;
      node_vx += dx * share;
      node_vy += dy * share;
      vx[other] -= dx * other_share;
      vy[other] -= dy * other_share;
    };
    // Bit for bit where it stood at the start (a pushed node almost never lands back exactly), its walk is the same.
    if (std::bit_cast<std::uint64_t>(xi) == std::bit_cast<std::uint64_t>(ahead_x_[node]) &&
        std::bit_cast<std::uint64_t>(yi) == std::bit_cast<std::uint64_t>(ahead_y_[node])) {
      const Reached list = reached_from_[node];
      const std::int32_t* reached = reached_[list.block].data() + list.first;
      for (std::int32_t at = 0; at < list.count; ++at) push(reached[at]);
    } else {
      walk(node, xi, yi, push);
    }
    vx[node] = node_vx;
    vy[node] = node_vy;
  }
}

}  // namespace vyre::graph
