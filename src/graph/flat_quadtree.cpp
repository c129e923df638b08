#include "graph/flat_quadtree.hpp"

#include <cmath>
#include <limits>

namespace vyre::graph {
namespace {

// The child slot of a point in a quadrant split at (xm, ym), in d3's order.
int slot_of(double x, double y, double xm, double ym) { return (y >= ym ? 2 : 0) | (x >= xm ? 1 : 0); }

}  // namespace

void FlatQuadtree::build(const std::vector<double>& xs, const std::vector<double>& ys) {
  const auto count = static_cast<std::int32_t>(xs.size());
  xs_ = &xs;
  ys_ = &ys;
  next_point_.assign(xs.size(), -1);
  root_ = kNone;
  inner_count_ = 0;
  walk_length_ = 0;

  double min_x = std::numeric_limits<double>::infinity();
  double min_y = min_x;
  double max_x = -min_x;
  double max_y = -min_x;
  for (std::int32_t point = 0; point < count; ++point) {
    const double x = xs[point];
    const double y = ys[point];
    if (std::isnan(x) || std::isnan(y)) continue;
    if (x < min_x) min_x = x;
    if (x > max_x) max_x = x;
    if (y < min_y) min_y = y;
    if (y > max_y) max_y = y;
  }
  if (min_x > max_x || min_y > max_y) return;

  // An extent with integer corners, doubled until it covers every point: doubling then never moves a boundary.
  const double x0 = std::floor(min_x);
  const double y0 = std::floor(min_y);
  double size = 1;
  while (x0 > max_x || max_x >= x0 + size || y0 > max_y || max_y >= y0 + size) size *= 2;
  x0_ = x0;
  y0_ = y0;
  x1_ = x0 + size;
  y1_ = y0 + size;

  for (std::int32_t point = 0; point < count; ++point) {
    if (!std::isnan(xs[point]) && !std::isnan(ys[point])) add(point, xs[point], ys[point]);
  }
  lay_out_walk();
}

void FlatQuadtree::add(std::int32_t point, double x, double y) {
  if (root_ == kNone) {
    root_ = leaf_ref(point);
    return;
  }
  double x0 = x0_;
  double y0 = y0_;
  double x1 = x1_;
  double y1 = y1_;
  // Narrows the bounds to the child quadrant the point falls in and answers its slot.
  const auto descend = [&](double px, double py, double& xm, double& ym) {
    xm = (x0 + x1) / 2;
    ym = (y0 + y1) / 2;
    if (px >= xm) x0 = xm;
    else x1 = xm;
    if (py >= ym) y0 = ym;
    else y1 = ym;
    return slot_of(px, py, xm, ym);
  };

  Ref node = root_;
  std::int32_t parent = -1;
  int slot = 0;
  double xm = 0;
  double ym = 0;
  while (node > 0) {
    parent = inner_of(node);
    slot = descend(x, y, xm, ym);
    node = children_[4 * parent + slot];
    if (node == kNone) {
      children_[4 * parent + slot] = leaf_ref(point);
      return;
    }
  }

  const std::int32_t existing = leaf_point_of(node);
  const double xp = (*xs_)[existing];
  const double yp = (*ys_)[existing];
  if (x == xp && y == yp) {
    next_point_[point] = existing;
    place(parent, slot, leaf_ref(point));
    return;
  }

  // Split the leaf until the old and the new point fall into different quadrants.
  int new_slot = 0;
  int old_slot = 0;
  do {
    const std::int32_t quad = new_inner();
    place(parent, slot, inner_ref(quad));
    parent = quad;
    new_slot = descend(x, y, xm, ym);
    old_slot = slot_of(xp, yp, xm, ym);
    slot = new_slot;
  } while (new_slot == old_slot);
  children_[4 * parent + old_slot] = node;
  children_[4 * parent + new_slot] = leaf_ref(point);
}

void FlatQuadtree::place(std::int32_t parent, int slot, Ref ref) {
  if (parent < 0) root_ = ref;
  else children_[4 * parent + slot] = ref;
}

std::int32_t FlatQuadtree::new_inner() {
  const std::int32_t quad = inner_count_++;
  if (children_.size() < 4 * static_cast<std::size_t>(inner_count_)) children_.resize(8 * inner_count_ + 64);
  for (int slot = 0; slot < 4; ++slot) children_[4 * quad + slot] = kNone;
  return quad;
}

void FlatQuadtree::lay_out_walk() {
  if (root_ == kNone) return;
  const std::size_t total = static_cast<std::size_t>(inner_count_) + xs_->size();
  if (walk_.size() < 2 * total) {
    walk_.resize(2 * total);
    bounds_.resize(4 * total);
  }

  // A quadrant waits on the stack with its bounds, computed from its parent's as d3 computes them, and the position
  // of its parent; children go on last to first so that the first comes off first.
  stack_.clear();
  const auto push = [this](Ref ref, std::int32_t parent, double x0, double y0, double x1, double y1) {
    if (ref != kNone) stack_.push_back({ref, parent, x0, y0, x1, y1});
  };
  push(root_, -1, x0_, y0_, x1_, y1_);
  std::int32_t length = 0;
  while (!stack_.empty()) {
    const Pending quad = stack_.back();
    stack_.pop_back();
    const std::int32_t at = length++;
    walk_[2 * at] = quad.ref;
    // The parent's position stands in for the end until the subtree sizes are summed below.
    walk_[2 * at + 1] = quad.parent;
    bounds_[4 * at] = quad.x0;
    bounds_[4 * at + 1] = quad.y0;
    bounds_[4 * at + 2] = quad.x1;
    bounds_[4 * at + 3] = quad.y1;
    if (quad.ref > 0) {
      const std::size_t base = 4 * static_cast<std::size_t>(inner_of(quad.ref));
      const double xm = (quad.x0 + quad.x1) / 2;
      const double ym = (quad.y0 + quad.y1) / 2;
      push(children_[base + 3], at, xm, ym, quad.x1, quad.y1);
      push(children_[base + 2], at, quad.x0, ym, xm, quad.y1);
      push(children_[base + 1], at, xm, quad.y0, quad.x1, ym);
      push(children_[base], at, quad.x0, quad.y0, xm, ym);
    }
  }
  walk_length_ = length;

  // A subtree directly follows its root, so adding sizes from the back reaches every parent after its children.
  sizes_.assign(length, 1);
  for (std::int32_t at = length - 1; at > 0; --at) sizes_[walk_[2 * at + 1]] += sizes_[at];
  for (std::int32_t at = 0; at < length; ++at) walk_[2 * at + 1] = at + sizes_[at];
}

void FlatQuadtree::points_in_walk_order(std::vector<std::int32_t>& order) const {
  order.clear();
  for (std::int32_t at = 0; at < walk_length_; ++at) {
    const Ref ref = walk_[2 * at];
    if (ref > 0) continue;
    for (std::int32_t point = leaf_point_of(ref); point >= 0; point = next_point_[point]) order.push_back(point);
  }
}

}  // namespace vyre::graph
