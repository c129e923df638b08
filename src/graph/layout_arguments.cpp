/*
 * Turns a JSON object into a LayoutRequest and finished positions back into JSON. The radii are
 * read first, because their number bounds the node indexes the edges may hold; the optional area
 * and seed follow. The first problem found ends the reading with a message, so a caller gets a
 * complete request or none.
 */
#include "graph/layout_arguments.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace vyre::graph {
namespace {

bool is_finite_number(const Json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

Result<std::vector<double>> radii_from(const Json& radii) {
  if (!radii.is_array()) return failure("`radii` must be an array of numbers");
  // Tested before the reserve, so an oversized list is refused without allocating for it.
  if (radii.size() > kMaxLayoutNodes) {
    return failure("`radii` has " + std::to_string(radii.size()) + " nodes; a layout takes at most " +
                   std::to_string(kMaxLayoutNodes));
  }
  std::vector<double> read;
  read.reserve(radii.size());
  for (const Json& radius : radii) {
    if (!is_finite_number(radius) || radius.get<double>() < 0) {
      // Every earlier item has been pushed, so the size read so far is this item's index: for [5,
      // -1] the message names item 1.
      return failure("`radii` item " + std::to_string(read.size()) + " must be a number of at least 0, not " +
                     radius.dump());
    }
    read.push_back(radius.get<double>());
  }
  return read;
}

Result<std::vector<Edge>> edges_from(const Json& edges, std::size_t node_count) {
  if (!edges.is_array()) return failure("`edges` must be an array of [source, target] pairs");
  std::vector<Edge> read;
  read.reserve(edges.size());
  const auto is_index = [node_count](const Json& end) {
    // The type test refuses -1 and 1.5, and comparing at 64 bits keeps 4294967296 from being cut
    // to 0 and passing. With no nodes, every index is refused.
    return end.is_number_unsigned() && end.get<std::uint64_t>() < node_count;
  };
  for (const Json& edge : edges) {
    const std::string where = "`edges` item " + std::to_string(read.size());
    if (!edge.is_array() || edge.size() != 2) return failure(where + " must be a [source, target] pair");
    for (const Json& end : edge) {
      if (!is_index(end)) {
        return failure(where + ": " + end.dump() + " is not a node index (0 to " + std::to_string(node_count) +
                       " - 1)");
      }
    }
    read.emplace_back(edge[0].get<std::uint32_t>(), edge[1].get<std::uint32_t>());
  }
  return read;
}

Result<double> optional_number(const Json& arguments, const char* key) {
  const auto found = arguments.find(key);
  // A missing key and an explicit null both count as 0.
  if (found == arguments.end() || found->is_null()) return 0.0;
  if (!is_finite_number(*found)) return failure("`" + std::string(key) + "` must be a finite number");
  return found->get<double>();
}

}  // namespace

Result<LayoutRequest> layout_request_from_json(const Json& arguments) {
  if (!arguments.is_object()) return failure("the arguments must be an object with `radii` and `edges`");
  LayoutRequest request;
  // A missing key is read as null, which the array test then refuses, so `radii` and `edges` are
  // both required even when empty.
  auto radii = radii_from(arguments.value("radii", Json()));
  if (!radii) return failure(radii.error());
  request.radii = std::move(*radii);
  auto edges = edges_from(arguments.value("edges", Json()), request.radii.size());
  if (!edges) return failure(edges.error());
  request.edges = std::move(*edges);

  auto width = optional_number(arguments, "width");
  if (!width) return failure(width.error());
  auto height = optional_number(arguments, "height");
  if (!height) return failure(height.error());
  // A width of 800 puts the centre at 400; without one it stays at 0.
  request.centre_x = *width / 2;
  request.centre_y = *height / 2;

  // Without a seed the request keeps its default of 1.
  if (const auto seed = arguments.find("seed"); seed != arguments.end() && !seed->is_null()) {
    if (!seed->is_number_unsigned() || seed->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
      return failure("`seed` must be a whole number from 0 to 4294967295");
    }
    request.seed = seed->get<std::uint32_t>();
  }
  return request;
}

Json to_json(const Positions& positions) { return Json{{"x", positions.x}, {"y", positions.y}}; }

}  // namespace vyre::graph
