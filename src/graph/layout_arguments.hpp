#pragma once

#include "graph/graph_layout.hpp"
#include "support/json.hpp"
#include "support/result.hpp"

namespace vyre::graph {

// The most nodes a layout takes: quadrant references are 32-bit.
constexpr std::size_t kMaxLayoutNodes = std::size_t{1} << 24;

// Reads a layout request from its arguments: `radii` (one non-negative number per node), `edges` (pairs of node
// indexes), optionally `width` and `height` of the area whose middle the layout centres on, and `seed`. The error
// names the key and the item that is wrong.
Result<LayoutRequest> layout_request_from_json(const Json& arguments);

// The positions as the page reads them: {"x": [...], "y": [...]} in node order.
Json to_json(const Positions& positions);

}  // namespace vyre::graph
