#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "graph/parallel_loop.hpp"

namespace vyre::graph {

// A point quadtree in plain arrays, built exactly as d3-quadtree builds one from the same points (the same square
// extent with integer corners, the same splits, the same chains of coincident points), with its quadrants also laid
// out in the order of d3's depth-first visit, each beside the position just past its subtree. A force walks it as a
// loop that skips a subtree by jumping and still meets the quadrants in d3's order, so its sums come out the same.
class FlatQuadtree {
 public:
  // A quadrant: 0 is none, k > 0 the inner quadrant k - 1, -(p + 1) the leaf whose chain starts at point p.
  using Ref = std::int32_t;
  static constexpr Ref kNone = 0;
  static constexpr Ref inner_ref(std::int32_t quad) { return quad + 1; }
  static constexpr Ref leaf_ref(std::int32_t point) { return -point - 1; }
  static constexpr std::int32_t inner_of(Ref ref) { return ref - 1; }
  static constexpr std::int32_t leaf_point_of(Ref ref) { return -ref - 1; }

  // Rebuilds the tree from the points (xs[i], ys[i]); a point with a coordinate that is not a number is left out.
  // Large trees are built a few levels down in parts, one part per quadrant there, on the loop's threads: a quadrant
  // is split exactly when it holds two points in different places, whatever order they came in, so the parts put
  // together are the tree one thread makes; each part takes its points in node order, as the chains of coincident
  // points need.
  void build(const std::vector<double>& xs, const std::vector<double>& ys, ParallelLoop& loop);
  // The same, in 4^depth parts whatever the number of points.
  void build(const std::vector<double>& xs, const std::vector<double>& ys, ParallelLoop& loop, int depth);

  Ref root() const { return root_; }
  std::int32_t inner_count() const { return inner_count_; }
  // The four children of inner quadrant q at 4q to 4q + 3: top left, top right, bottom left, bottom right.
  const std::vector<Ref>& children() const { return children_; }
  // The next point of a leaf's chain of coincident points, or -1; the point added last heads the chain.
  const std::vector<std::int32_t>& next_point() const { return next_point_; }

  // The quadrants in visiting order: for position i, its reference walk[2i] and the position just past its subtree
  // walk[2i + 1]; its bounds x0, y0, x1, y1 at bounds[4i] to bounds[4i + 3].
  std::int32_t walk_length() const { return walk_length_; }
  const std::vector<std::int32_t>& walk() const { return walk_; }
  const std::vector<double>& bounds() const { return bounds_; }
  // Calls body(first, last) on ranges of inner quadrants [first, last) that together hold every inner quadrant and
  // in which a quadrant's children are in its own range or in a range called earlier (children first: the parts'
  // ranges side by side on the loop's threads, then the quadrants above them) or later (parents first: the other way
  // round). Within a range, a child's number is above its parent's.
  using Ranges = std::function<void(std::int32_t first, std::int32_t last)>;
  void for_inner_ranges_children_first(ParallelLoop& loop, const Ranges& body) const;
  void for_inner_ranges_parents_first(ParallelLoop& loop, const Ranges& body) const;
  // Every point in the tree, leaf by leaf in visiting order: points near each other come near each other.
  void points_in_walk_order(std::vector<std::int32_t>& order) const;

 private:
  // A tree of its own over one square, as a part is built: inner quadrants numbered from 0 in the order made.
  struct Part {
    double x0, y0, x1, y1;
    Ref root = kNone;
    std::int32_t inner_count = 0;
    std::vector<Ref> children;
    std::vector<std::int32_t> points;
  };

  void add(Part& part, std::int32_t point, double x, double y);
  // Sorts the points into the parts, `depth` levels below the whole square, and builds each part.
  void build_parts(int depth, ParallelLoop& loop);
  // Puts the parts together under the levels above them into one numbering, parents before children.
  void join_parts(int depth, ParallelLoop& loop);
  // Lays the quadrants out in visiting order from their subtrees' sizes, each part's on the loop's threads: a
  // quadrant's first child comes right after it, each next child after its elder sibling's subtree.
  void lay_out_walk(ParallelLoop& loop);
  void run_on_parts(ParallelLoop& loop, const Ranges& body) const;

  const std::vector<double>* xs_ = nullptr;
  const std::vector<double>* ys_ = nullptr;
  double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  Ref root_ = kNone;
  std::int32_t inner_count_ = 0;
  std::vector<Ref> children_;
  std::vector<std::int32_t> next_point_;
  std::int32_t walk_length_ = 0;
  std::vector<std::int32_t> walk_;
  std::vector<double> bounds_;
  std::vector<Part> parts_;
  std::vector<std::int32_t> part_of_;
  // The inner quadrants made above the parts are numbered first; then each part's, in its range of numbers.
  std::int32_t joined_count_ = 0;
  std::vector<std::int32_t> part_offsets_;
  std::vector<std::int32_t> sizes_;     // of each inner quadrant's subtree, itself included
  std::vector<std::int32_t> inner_at_;  // each inner quadrant's position in visiting order
};

}  // namespace vyre::graph
