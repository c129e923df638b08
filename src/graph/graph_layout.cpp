#include "graph/graph_layout.hpp"

#include <cmath>
#include <numbers>

#include "graph/collide_force.hpp"
#include "graph/many_body_force.hpp"
#include "graph/parallel_loop.hpp"

namespace vyre::graph {
namespace {

constexpr int kSteps = 300;
constexpr double kChargeStrength = -80;
constexpr double kChargeTheta = 0.9;
constexpr double kLinkDistance = 40;
constexpr double kCollideStrength = 1;
constexpr double kVelocityDecay = 0.4;

// d3's start: node i on a sunflower spiral, at radius 10 √(0.5 + i) and angle i π (3 − √5), at rest.
Bodies spiral_start(std::size_t count) {
  const double angle_step = std::numbers::pi * (3 - std::sqrt(5.0));
  Bodies bodies{std::vector<double>(count), std::vector<double>(count), std::vector<double>(count, 0),
                std::vector<double>(count, 0)};
  for (std::size_t node = 0; node < count; ++node) {
    const auto index = static_cast<double>(node);
    const double radius = 10 * std::sqrt(0.5 + index);
    const double angle = index * angle_step;
    bodies.x[node] = radius * std::cos(angle);
    bodies.y[node] = radius * std::sin(angle);
  }
  return bodies;
}

// Moves every node by the same amount so that their mean lies on the centre (d3's forceCenter, strength 1).
void centre(Bodies& bodies, double centre_x, double centre_y) {
  double sum_x = 0;
  double sum_y = 0;
  for (std::size_t node = 0; node < bodies.size(); ++node) {
    sum_x += bodies.x[node];
    sum_y += bodies.y[node];
  }
  const auto count = static_cast<double>(bodies.size());
  const double shift_x = sum_x / count - centre_x;
  const double shift_y = sum_y / count - centre_y;
  for (std::size_t node = 0; node < bodies.size(); ++node) {
    bodies.x[node] -= shift_x;
    bodies.y[node] -= shift_y;
  }
}

}  // namespace

Positions lay_out_graph(const LayoutRequest& request, unsigned threads) {
  const std::size_t count = request.radii.size();
  Bodies bodies = spiral_start(count);
  if (count == 0) return {};
  LayoutRandom random(request.seed);
  ParallelLoop loop(threads);
  ManyBodyForce charge(kChargeStrength, kChargeTheta);
  LinkForce links(request.edges, count, kLinkDistance);
  CollideForce collide(request.radii, kCollideStrength);

  // d3's alpha schedule: from 1 toward 0, by the factor that would bring it to 0.001 in exactly this many steps.
  const double alpha_decay = 1 - std::pow(0.001, 1.0 / kSteps);
  const double keep_velocity = 1 - kVelocityDecay;
  double alpha = 1;
  for (int step = 0; step < kSteps; ++step) {
    alpha += (0 - alpha) * alpha_decay;
    centre(bodies, request.centre_x, request.centre_y);
    charge.apply(bodies, alpha, random, loop);
    links.apply(bodies, alpha, random);
    collide.apply(bodies, random, loop);
    for (std::size_t node = 0; node < count; ++node) {
      bodies.x[node] += bodies.vx[node] *= keep_velocity;
      bodies.y[node] += bodies.vy[node] *= keep_velocity;
    }
  }
  return {std::move(bodies.x), std::move(bodies.y)};
}

}  // namespace vyre::graph
