/*
 * Builds a point quadtree into flat arrays and numbers its quadrants so that later passes can run
 * over ranges of them on several threads. `build` finds the enclosing square, `build_parts` sorts
 * the points into sub-squares and grows a small tree in each, `join_parts` merges those into one
 * numbering, and `lay_out_walk` turns that into the depth-first order. The steps must run in this
 * sequence: the layout iterates over the ranges that joining leaves in `joined_count_` and
 * `part_offsets_`. The arrays are reused from one build to the next, so the counts, not the vector
 * lengths, say how much of them is valid.
 */
#include "graph/flat_quadtree.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vyre::graph {
namespace {

// The child slot of a point in a quadrant split at (xm, ym), in d3's order.
int slot_of(double x, double y, double xm, double ym) { return (y >= ym ? 2 : 0) | (x >= xm ? 1 : 0); }

// From this many points a tree is built in 64 parts, three levels down (below it, the parts are not worth it).
constexpr std::size_t kPartsFrom = 2048;
constexpr int kPartDepth = 3;

}  // namespace

void FlatQuadtree::build(const std::vector<double>& xs, const std::vector<double>& ys, ParallelLoop& loop) {
  // Depth 0 gives a single part covering the whole square, so small trees take the same path with
  // nothing to join above it.
  build(xs, ys, loop, xs.size() >= kPartsFrom ? kPartDepth : 0);
}

void FlatQuadtree::build(const std::vector<double>& xs, const std::vector<double>& ys, ParallelLoop& loop, int depth) {
  const auto count = static_cast<std::int32_t>(xs.size());
  // The coordinates are not copied: the build steps read them through these pointers, so both
  // vectors must stay alive and unchanged until the build ends.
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
    // The whole point is skipped, so a valid y beside an x that is not a number doesn't stretch
    // the square.
    if (std::isnan(x) || std::isnan(y)) continue;
    if (x < min_x) min_x = x;
    if (x > max_x) max_x = x;
    if (y < min_y) min_y = y;
    if (y > max_y) max_y = y;
  }
  // With no usable point the minimums are still above the maximums, and the tree stays empty: no
  // root and a walk of length 0.
  if (min_x > max_x || min_y > max_y) return;

  // An extent with integer corners, doubled until it covers every point: doubling then never moves a boundary.
  const double x0 = std::floor(min_x);
  const double y0 = std::floor(min_y);
  // The far edges lie outside the square, so a point on one forces another doubling: with x0 = 0,
  // max_x = 4 and no larger extent in y, the size goes 1, 2, 4, 8, because 4 >= 0 + 4 still holds.
  double size = 1;
  while (x0 > max_x || max_x >= x0 + size || y0 > max_y || max_y >= y0 + size) size *= 2;
  x0_ = x0;
  y0_ = y0;
  x1_ = x0 + size;
  y1_ = y0 + size;

  build_parts(depth, loop);
  join_parts(depth, loop);
  lay_out_walk(loop);
}

void FlatQuadtree::build_parts(int depth, ParallelLoop& loop) {
  const std::size_t part_count = std::size_t{1} << (2 * depth);
  parts_.resize(part_count);
  // A part's number is its path of child slots from the top, the first slot the most significant.
  for (std::size_t number = 0; number < part_count; ++number) {
    Part& part = parts_[number];
    part.x0 = x0_;
    part.y0 = y0_;
    part.x1 = x1_;
    part.y1 = y1_;
    for (int level = depth - 1; level >= 0; --level) {
      // With depth 3, part 27 (binary 01 10 11) is reached through slots 1, 2 and 3.
      const auto slot = static_cast<int>((number >> (2 * level)) & 3);
      const double xm = (part.x0 + part.x1) / 2;
      const double ym = (part.y0 + part.y1) / 2;
      ((slot & 1) != 0 ? part.x0 : part.x1) = xm;
      ((slot & 2) != 0 ? part.y0 : part.y1) = ym;
    }
    // Parts are kept between builds, so the points of the previous one have to go.
    part.points.clear();
  }
  const auto& xs = *xs_;
  const auto& ys = *ys_;
  // Which part each point falls in, on every thread; then each part's points in node order.
  part_of_.resize(xs.size());
  loop.run(xs.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t point = begin; point < end; ++point) {
      const double x = xs[point];
      const double y = ys[point];
      if (std::isnan(x) || std::isnan(y)) {
        part_of_[point] = -1;
        continue;
      }
      double x0 = x0_;
      double y0 = y0_;
      double x1 = x1_;
      double y1 = y1_;
      std::int32_t number = 0;
      for (int level = 0; level < depth; ++level) {
        const double xm = (x0 + x1) / 2;
        const double ym = (y0 + y1) / 2;
        // This is the reverse of the path decoding above: slots 1, 2, 3 give 1, then 6, then 27.
        // The halving and the >= tests must match those of `slot_of` and the part bounds, or a
        // point would be added to a part whose square doesn't hold it.
        number = 4 * number + slot_of(x, y, xm, ym);
        (x >= xm ? x0 : x1) = xm;
        (y >= ym ? y0 : y1) = ym;
      }
      part_of_[point] = number;
    }
  });
  // This runs on one thread in ascending order because the order of adding decides which of
  // several coincident points heads their chain.
  for (std::size_t point = 0; point < xs.size(); ++point) {
    if (part_of_[point] >= 0) parts_[part_of_[point]].points.push_back(static_cast<std::int32_t>(point));
  }
  loop.run(
      part_count,
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t number = begin; number < end; ++number) {
          Part& part = parts_[number];
          part.root = kNone;
          part.inner_count = 0;
          // Parts can be built side by side although `next_point_` is shared: coincident points
          // always fall in the same part, so no two parts write the same entry.
          for (const std::int32_t point : part.points) add(part, point, xs[point], ys[point]);
        }
      },
      1);
}

void FlatQuadtree::join_parts(int depth, ParallelLoop& loop) {
  // A quadrant above the parts, as the levels are put together from the bottom: a reference within part `part`,
  // or within the quadrants made here (kJoined), or a leaf or none (kOwnerless).
  constexpr std::int32_t kJoined = -1;
  constexpr std::int32_t kOwnerless = -2;
  struct Joined {
    Ref ref;
    std::int32_t part;
  };
  std::vector<Joined> level(parts_.size());
  for (std::size_t number = 0; number < parts_.size(); ++number) {
    const Ref root = parts_[number].root;
    // Only an inner reference needs its part remembered. A leaf reference names a point by its
    // global index and means the same everywhere.
    level[number] = {root, root > 0 ? static_cast<std::int32_t>(number) : kOwnerless};
  }
  std::vector<std::array<Joined, 4>> made;
  // Each pass folds four siblings into one quadrant, so 64 parts become 16, 4 and then 1. Siblings
  // are adjacent because the last base-4 digit of a number is its slot.
  for (int rise = 0; rise < depth; ++rise) {
    std::vector<Joined> above(level.size() / 4);
    for (std::size_t quad = 0; quad < above.size(); ++quad) {
      std::array<Joined, 4> children{};
      int held = 0;
      for (std::size_t slot = 0; slot < 4; ++slot) {
        children[slot] = level[4 * quad + slot];
        if (children[slot].ref != kNone) ++held;
      }
      const Joined& only =
          *std::find_if(children.begin(), children.end(), [](const Joined& c) { return c.ref != kNone; });
      // A quadrant with one point (or one chain of coincident points) in it is that leaf; with more, it is split.
      if (held == 0) above[quad] = {kNone, kOwnerless};
      else if (held == 1 && only.ref < 0) above[quad] = only;
      else {
        // A lone child that is an inner quadrant also ends up here: it holds points in different
        // places, so the quadrant above it does too and must be split. The index is read before
        // `push_back` and is the place the children are about to take.
        above[quad] = {inner_ref(static_cast<std::int32_t>(made.size())), kJoined};
        made.push_back(children);
      }
    }
    level = std::move(above);
  }

  // The quadrants made here come first, the last made (the highest) first; then each part's, in its own order.
  const auto made_count = static_cast<std::int32_t>(made.size());
  joined_count_ = made_count;
  auto& offsets = part_offsets_;
  offsets.resize(parts_.size());
  std::int32_t total = made_count;
  for (std::size_t number = 0; number < parts_.size(); ++number) {
    // With 5 quadrants made above and parts holding 3, 0 and 2, the offsets are 5, 8 and 8 and the
    // total is 10. A part without inner quadrants gets an empty range.
    offsets[number] = total;
    total += parts_[number].inner_count;
  }
  const auto global = [&](const Joined& joined) {
    if (joined.ref <= 0) return joined.ref;
    const std::int32_t quad = inner_of(joined.ref);
    // Counting `made` backwards puts parents before children: of 5, index 4, the top one, becomes
    // quadrant 0.
    return inner_ref(joined.part == kJoined ? made_count - 1 - quad : offsets[joined.part] + quad);
  };
  inner_count_ = total;
  // The array only grows, so it can be longer than this tree needs; all entries below 4 *
  // `inner_count_` are rewritten here.
  if (children_.size() < 4 * static_cast<std::size_t>(total)) children_.resize(4 * static_cast<std::size_t>(total));
  for (std::int32_t quad = 0; quad < made_count; ++quad) {
    for (std::size_t slot = 0; slot < 4; ++slot) {
      children_[4 * (made_count - 1 - quad) + slot] = global(made[quad][slot]);
    }
  }
  loop.run(
      parts_.size(),
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t number = begin; number < end; ++number) {
          const Part& part = parts_[number];
          const std::size_t base = 4 * static_cast<std::size_t>(offsets[number]);
          for (std::size_t at = 0; at < 4 * static_cast<std::size_t>(part.inner_count); ++at) {
            // Inner numbers shift by the part's offset: with offset 8, reference 2 (quadrant 1 of
            // the part) becomes reference 10 (quadrant 9). Leaves and empty slots are copied as
            // they are.
            const Ref ref = part.children[at];
            children_[base + at] = ref > 0 ? inner_ref(offsets[number] + inner_of(ref)) : ref;
          }
        }
      },
      1);
  // One entry is left after the last pass, the whole square.
  root_ = global(level.front());
}

// Walks down from the part's root to the slot the point belongs in. An empty slot takes it as a
// new leaf, a leaf at the same place is chained behind it, and any other leaf is split until the
// two points part.
void FlatQuadtree::add(Part& part, std::int32_t point, double x, double y) {
  if (part.root == kNone) {
    part.root = leaf_ref(point);
    return;
  }
  // Quadrants don't store their bounds during the build, so each add narrows them again from the
  // part's square.
  double x0 = part.x0;
  double y0 = part.y0;
  double x1 = part.x1;
  double y1 = part.y1;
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
  const auto place = [&](std::int32_t parent, int slot, Ref ref) {
    // A negative parent means the leaf being replaced is the root itself, and the slot has no
    // meaning.
    if (parent < 0) part.root = ref;
    else part.children[4 * parent + slot] = ref;
  };
  const auto new_inner = [&] {
    const std::int32_t quad = part.inner_count++;
    // Growing ahead keeps resizes rare: the first quadrant makes room for 72 entries, enough for
    // 18 quadrants. A resize can move the array, so quadrants are held by number, not by pointer.
    if (part.children.size() < 4 * static_cast<std::size_t>(part.inner_count)) {
      part.children.resize(8 * static_cast<std::size_t>(part.inner_count) + 64);
    }
    // The storage may still hold references from an earlier build, so the new slots are emptied
    // explicitly.
    for (int slot = 0; slot < 4; ++slot) part.children[4 * quad + slot] = kNone;
    return quad;
  };

  Ref node = part.root;
  std::int32_t parent = -1;
  int slot = 0;
  double xm = 0;
  double ym = 0;
  while (node > 0) {
    // Parent and slot are remembered so that whatever replaces the leaf found below can be hung in
    // its place.
    parent = inner_of(node);
    slot = descend(x, y, xm, ym);
    node = part.children[4 * parent + slot];
    if (node == kNone) {
      part.children[4 * parent + slot] = leaf_ref(point);
      return;
    }
  }

  const std::int32_t existing = leaf_point_of(node);
  const double xp = (*xs_)[existing];
  const double yp = (*ys_)[existing];
  // If points 3 and 7 coincide, 7 becomes the leaf and its next point is 3, whose own next stays
  // -1. This test must come before the split, which would never end for two points that always
  // share a slot.
  if (x == xp && y == yp) {
    next_point_[point] = existing;
    place(parent, slot, leaf_ref(point));
    return;
  }

  // Split the leaf until the old and the new point fall into different quadrants.
  int new_slot = 0;
  int old_slot = 0;
  // Each round adds one quadrant where the leaf hung. Following the new point's bounds is right
  // for the old one too, as both have shared every slot so far.
  do {
    const std::int32_t quad = new_inner();
    place(parent, slot, inner_ref(quad));
    parent = quad;
    new_slot = descend(x, y, xm, ym);
    old_slot = slot_of(xp, yp, xm, ym);
    slot = new_slot;
  } while (new_slot == old_slot);
  // The old leaf moves as a reference, so its whole chain of coincident points goes with it.
  part.children[4 * parent + old_slot] = node;
  part.children[4 * parent + new_slot] = leaf_ref(point);
}

void FlatQuadtree::lay_out_walk(ParallelLoop& loop) {
  if (root_ == kNone) return;
  sizes_.resize(inner_count_);
  inner_at_.resize(inner_count_);
  // A leaf takes one position in the walk however many points its chain holds.
  const auto size_of = [this](Ref ref) { return ref > 0 ? sizes_[inner_of(ref)] : 1; };
  // A child is always numbered after its parent, so going backwards sums every child's size before its parent's.
  const auto sum_sizes = [&](std::int32_t first, std::int32_t last) {
    for (std::int32_t quad = last - 1; quad >= first; --quad) {
      std::int32_t size = 1;
      for (int slot = 0; slot < 4; ++slot) {
        const Ref child = children_[4 * quad + slot];
        if (child != kNone) size += size_of(child);
      }
      sizes_[quad] = size;
    }
  };
  for_inner_ranges_children_first(loop, sum_sizes);

  walk_length_ = size_of(root_);
  if (walk_.size() < 2 * static_cast<std::size_t>(walk_length_)) {
    walk_.resize(2 * static_cast<std::size_t>(walk_length_));
    bounds_.resize(4 * static_cast<std::size_t>(walk_length_));
  }
  const auto put = [this, &size_of](std::int32_t at, Ref ref, double x0, double y0, double x1, double y1) {
    walk_[2 * at] = ref;
    // For a root whose children are a leaf, an inner quadrant with two leaves, and a leaf, the
    // sizes are 1, 3 and 1. The children stand at positions 1, 2 and 5, and their subtrees end at
    // 2, 5 and 6.
    walk_[2 * at + 1] = at + size_of(ref);
    double* bounds = &bounds_[4 * static_cast<std::size_t>(at)];
    bounds[0] = x0;
    bounds[1] = y0;
    bounds[2] = x1;
    bounds[3] = y1;
    // The quadrant's own turn comes later, perhaps on another thread, and finds its position and
    // bounds through this entry.
    if (ref > 0) inner_at_[inner_of(ref)] = at;
  };
  put(0, root_, x0_, y0_, x1_, y1_);
  // Going forwards, each quadrant has its place before it places its children.
  const auto place_children = [&](std::int32_t first, std::int32_t last) {
    for (std::int32_t quad = first; quad < last; ++quad) {
      const std::int32_t at = inner_at_[quad];
      const double* bounds = &bounds_[4 * static_cast<std::size_t>(at)];
      const double x0 = bounds[0];
      const double y0 = bounds[1];
      const double x1 = bounds[2];
      const double y1 = bounds[3];
      const double xm = (x0 + x1) / 2;
      const double ym = (y0 + y1) / 2;
      std::int32_t next = at + 1;
      for (int slot = 0; slot < 4; ++slot) {
        const Ref child = children_[4 * quad + slot];
        if (child == kNone) continue;
        // Bit 1 of the slot picks the right half and bit 2 the lower half: slot 2 spans x0 to xm
        // and ym to y1.
        put(next, child, (slot & 1) != 0 ? xm : x0, (slot & 2) != 0 ? ym : y0, (slot & 1) != 0 ? x1 : xm,
            (slot & 2) != 0 ? y1 : ym);
        next += size_of(child);
      }
    }
  };
  // Different parts write to separate stretches of the walk, since each subtree fills its own run
  // of positions, so they can be placed side by side once the quadrants above them have been.
  for_inner_ranges_parents_first(loop, place_children);
}

void FlatQuadtree::for_inner_ranges_children_first(ParallelLoop& loop, const Ranges& body) const {
  run_on_parts(loop, body);
  body(0, joined_count_);
}

void FlatQuadtree::for_inner_ranges_parents_first(ParallelLoop& loop, const Ranges& body) const {
  body(0, joined_count_);
  run_on_parts(loop, body);
}

void FlatQuadtree::run_on_parts(ParallelLoop& loop, const Ranges& body) const {
  loop.run(
      part_offsets_.size(),
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t part = begin; part < end; ++part) {
          // Offsets 5, 8, 8 with 10 inner quadrants give the ranges [5, 8), [8, 8) and [8, 10);
          // the last part has no next offset and ends at the total.
          body(part_offsets_[part], part + 1 < part_offsets_.size() ? part_offsets_[part + 1] : inner_count_);
        }
      },
      1);
}

void FlatQuadtree::points_in_walk_order(std::vector<std::int32_t>& order) const {
  order.clear();
  for (std::int32_t at = 0; at < walk_length_; ++at) {
    const Ref ref = walk_[2 * at];
    if (ref > 0) continue;
    // A chain is listed from the point added last to the first. Points left out of the tree are in
    // no leaf, so the list can be shorter than the input.
    for (std::int32_t point = leaf_point_of(ref); point >= 0; point = next_point_[point]) order.push_back(point);
  }
}

}  // namespace vyre::graph
