// The native layout of the code graph: its arguments refused with the key and item named, its answer the same for
// the same graph on any number of threads. That it lands where the interface's own layout lands is checked in the
// browser (ui/e2e/graphLayoutParity.e2e.ts).

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "command_call.hpp"
#include "commands/dispatcher.hpp"
#include "graph/flat_quadtree.hpp"
#include "graph/graph_layout.hpp"
#include "graph/many_body_force.hpp"
#include "support/child_process.hpp"

namespace vyre::graph {
namespace {

// A graph with hubs, chains, repeated edges, a self-loop and isolated nodes, from a fixed generator.
LayoutRequest sample_graph(std::uint32_t nodes, std::uint32_t edges) {
  LayoutRequest request;
  request.radii.assign(nodes, 8);
  LayoutRandom random(7);
  for (std::uint32_t edge = 0; edge < edges; ++edge) {
    const auto pick = [&] { return static_cast<std::uint32_t>(random.next() * (nodes * 9 / 10)); };
    request.edges.emplace_back(pick(), edge % 5 == 0 ? edge % 17 : pick());
  }
  request.edges.emplace_back(3, 3);
  request.edges.push_back(request.edges.front());
  request.centre_x = 450;
  request.centre_y = 300;
  return request;
}

TEST(GraphLayout, GivesTheSamePositionsOnAnyNumberOfThreads) {
  const auto request = sample_graph(3000, 6000);
  const auto alone = lay_out_graph(request, 1);
  for (unsigned threads : {2U, 3U, 8U}) {
    const auto split = lay_out_graph(request, threads);
    EXPECT_EQ(split.x, alone.x) << threads << " threads";
    EXPECT_EQ(split.y, alone.y) << threads << " threads";
  }
}

TEST(GraphLayout, SettlesAroundTheMiddleOfTheArea) {
  const auto request = sample_graph(400, 600);
  const auto positions = lay_out_graph(request, 2);
  ASSERT_EQ(positions.x.size(), 400U);
  double sum_x = 0;
  double sum_y = 0;
  for (std::size_t node = 0; node < positions.x.size(); ++node) {
    ASSERT_TRUE(std::isfinite(positions.x[node]) && std::isfinite(positions.y[node])) << node;
    sum_x += positions.x[node];
    sum_y += positions.y[node];
  }
  EXPECT_NEAR(sum_x / 400, 450, 1);
  EXPECT_NEAR(sum_y / 400, 300, 1);
}

// Coincident points make the charge draw random nudges; drawn by several threads, they must still come from the
// source in node order, so the velocities and what the source gives next are those of one thread.
TEST(GraphLayout, ChargeDrawsItsNudgesInNodeOrderWhateverTheThreads) {
  Bodies start;
  LayoutRandom scatter(3);
  for (int node = 0; node < 2000; ++node) {
    const bool stacked = node % 50 < 3;  // three nodes on one spot every fifty
    start.x.push_back(stacked ? node / 50 : scatter.next() * 600);
    start.y.push_back(stacked ? 7 : scatter.next() * 600);
    start.vx.push_back(0);
    start.vy.push_back(0);
  }
  const auto run = [&](unsigned threads) {
    Bodies bodies = start;
    LayoutRandom random(1);
    ParallelLoop loop(threads);
    ManyBodyForce(-80, 0.9).apply(bodies, 0.5, random, loop);
    return std::tuple(bodies.vx, bodies.vy, random.next());
  };
  EXPECT_EQ(run(4), run(1));
  EXPECT_NE(std::get<2>(run(1)), LayoutRandom(1).next()) << "the sample made no nudge";
}

// What a walk meets at each position: a leaf's point or an inner quadrant (whose number depends on the order the
// quadrants were made in), the position after its subtree and its bounds.
std::vector<std::tuple<std::int32_t, std::int32_t, double, double, double, double>> walk_of(const FlatQuadtree& tree) {
  std::vector<std::tuple<std::int32_t, std::int32_t, double, double, double, double>> walk;
  for (std::int32_t at = 0; at < tree.walk_length(); ++at) {
    const FlatQuadtree::Ref ref = tree.walk()[2 * at];
    const auto* bounds = &tree.bounds()[4 * static_cast<std::size_t>(at)];
    walk.emplace_back(ref > 0 ? -1 : FlatQuadtree::leaf_point_of(ref), tree.walk()[2 * at + 1], bounds[0], bounds[1],
                      bounds[2], bounds[3]);
  }
  return walk;
}

// Built in parts on several threads, a tree must be the one made point by point: the same quadrants met in the same
// order, with the same chains of coincident points, also for points on the parts' borders, a part holding one point
// or one chain (no quadrant of its own then), empty parts and points that are not numbers.
TEST(FlatQuadtree, BuiltInPartsIsTheTreeBuiltPointByPoint) {
  std::vector<double> xs;
  std::vector<double> ys;
  LayoutRandom scatter(11);
  for (int point = 0; point < 3000; ++point) {
    switch (point % 10) {
      case 0:  // on the borders of the parts: the extent is [0, 1024), so multiples of 128
        xs.push_back(128.0 * (point % 9));
        ys.push_back(128.0 * (point % 7));
        break;
      case 1:  // chains of coincident points
        xs.push_back(300.5);
        ys.push_back(point % 3 == 0 ? 40.25 : 700.75);
        break;
      case 2:
        xs.push_back(point % 4 == 0 ? std::nan("") : 5.0 + point % 13);
        ys.push_back(5.0 + point % 11);
        break;
      default:  // the lower half only, so the upper parts stay empty
        xs.push_back(scatter.next() * 1000);
        ys.push_back(scatter.next() * 500);
    }
  }
  xs.push_back(1000);  // alone in its part, far from the rest
  ys.push_back(1000);
  ParallelLoop loop(3);
  FlatQuadtree whole;
  whole.build(xs, ys, loop, 0);
  for (int depth : {1, 3, 5}) {
    FlatQuadtree parts;
    parts.build(xs, ys, loop, depth);
    EXPECT_EQ(walk_of(parts), walk_of(whole)) << depth;
    EXPECT_EQ(parts.next_point(), whole.next_point()) << depth;
    EXPECT_EQ(parts.inner_count(), whole.inner_count()) << depth;
  }
}

TEST(GraphLayout, LaysOutNothingForNoNodes) {
  const auto positions = lay_out_graph({}, 2);
  EXPECT_TRUE(positions.x.empty());
  EXPECT_TRUE(positions.y.empty());
}

class LayoutGraphCommand : public ::testing::Test {
 protected:
  support::WorkerPool pool_{2};
  commands::Dispatcher dispatcher_{commands::Context{}, commands::command_table(), pool_};
};

struct RefusedCase {
  const char* name;
  const char* arguments;
  const char* error;
};

const RefusedCase kRefused[] = {
    {"no radii", R"({"edges": []})", "invalid args `radii` for command `layout_graph`: missing required key"},
    {"edges not an array", R"({"radii": [8], "edges": {}})",
     "invalid args `edges` for command `layout_graph`: expected an array"},
    {"a radius that is text", R"({"radii": [8, "8"], "edges": []})",
     "invalid args for command `layout_graph`: `radii` item 1 must be a number of at least 0, not \"8\""},
    {"a negative radius", R"({"radii": [8, 8, -1], "edges": []})",
     "invalid args for command `layout_graph`: `radii` item 2 must be a number of at least 0, not -1"},
    {"an edge with one end", R"({"radii": [8, 8], "edges": [[0, 1], [1]]})",
     "invalid args for command `layout_graph`: `edges` item 1 must be a [source, target] pair"},
    {"an edge to a node that does not exist", R"({"radii": [8, 8], "edges": [[0, 2]]})",
     "invalid args for command `layout_graph`: `edges` item 0: 2 is not a node index (0 to 2 - 1)"},
    {"a negative node index", R"({"radii": [8, 8], "edges": [[-1, 0]]})",
     "invalid args for command `layout_graph`: `edges` item 0: -1 is not a node index (0 to 2 - 1)"},
    {"a node index with a fraction", R"({"radii": [8, 8], "edges": [[0, 1.5]]})",
     "invalid args for command `layout_graph`: `edges` item 0: 1.5 is not a node index (0 to 2 - 1)"},
    {"a node given by name", R"({"radii": [8, 8], "edges": [["a", 1]]})",
     "invalid args for command `layout_graph`: `edges` item 0: \"a\" is not a node index (0 to 2 - 1)"},
    {"a width that is text", R"({"radii": [8], "edges": [], "width": "800"})",
     "invalid args `width` for command `layout_graph`: expected a number"},
    {"a seed beyond 32 bits", R"({"radii": [8], "edges": [], "seed": 4294967296})",
     "invalid args for command `layout_graph`: `seed` must be a whole number from 0 to 4294967295"},
};

class RefusedLayout : public LayoutGraphCommand, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLayout, NamesWhatIsWrong) {
  auto answer = testing::call_command(dispatcher_, "layout_graph", Json::parse(GetParam().arguments));
  ASSERT_FALSE(answer) << answer->dump();
  EXPECT_EQ(answer.error(), GetParam().error);
}

std::string case_name(const ::testing::TestParamInfo<RefusedCase>& refused) {
  std::string name = refused.param.name;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Arguments, RefusedLayout, ::testing::ValuesIn(kRefused), case_name);

TEST_F(LayoutGraphCommand, AnswersOnePositionPerNodeInNodeOrder) {
  auto answer = testing::call_command(dispatcher_, "layout_graph",
                                      Json::parse(R"({"radii": [8, 8, 8], "edges": [[0, 1], [1, 2]], "width": 800,
                                                      "height": 600, "seed": 1})"));
  ASSERT_TRUE(answer) << answer.error();
  LayoutRequest request{{8, 8, 8}, {{0, 1}, {1, 2}}, 400, 300, 1};
  const auto expected = lay_out_graph(request, 1);
  EXPECT_EQ(*answer, (Json{{"x", expected.x}, {"y", expected.y}}));
}

// A large graph's arguments do not fit on a command line; vyrectl takes them from standard input after "-".
TEST(Vyrectl, ReadsTheArgumentsFromStandardInputAfterADash) {
  // Few nodes, but edges enough to pass the 128 KiB that Linux allows one argument.
  Json edges = Json::array();
  for (int edge = 0; edge < 20000; ++edge) edges.push_back({edge % 100, (edge * 7 + 1) % 100});
  const Json arguments{{"radii", std::vector<double>(100, 8)}, {"edges", edges}};
  ASSERT_GT(arguments.dump().size(), 128U * 1024);
  support::ProcessOptions options;
  options.input = arguments.dump();
  auto ran = support::run_process({VYRECTL_PROGRAM, "layout_graph", "-"}, options);
  ASSERT_TRUE(ran) << ran.error();
  ASSERT_EQ(ran->exit_code, 0) << ran->errors;
  const auto answer = Json::parse(ran->output);
  EXPECT_EQ(answer["x"].size(), 100U);
  EXPECT_EQ(answer["y"].size(), 100U);

  options.input = "{\"radii\": [";
  ran = support::run_process({VYRECTL_PROGRAM, "layout_graph", "-"}, options);
  ASSERT_TRUE(ran) << ran.error();
  EXPECT_EQ(ran->exit_code, 2);
  EXPECT_EQ(ran->errors, "vyrectl: the arguments are not valid JSON\n");
}

}  // namespace
}  // namespace vyre::graph
