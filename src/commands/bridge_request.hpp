#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/json.hpp"

namespace vyre::commands {

// One request of the page as it crosses the bridge: `{"command": NAME, "args": ARGUMENTS}`.
struct BridgeRequest {
  std::string command;
  Json args;  // null when the page sent none
};

// The request in the page's message text, parsed once; nothing for text that is not such a request.
std::optional<BridgeRequest> parse_bridge_request(std::string_view text);

}  // namespace vyre::commands
