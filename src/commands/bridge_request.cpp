/*
 * Parses the page's message without exceptions: malformed text, a non-object and a missing or
 * non-string command all give nullopt, and members besides the two are ignored.
 */
#include "commands/bridge_request.hpp"

namespace vyre::commands {

std::optional<BridgeRequest> parse_bridge_request(std::string_view text) {
  Json request = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!request.is_object() || !request.contains("command") || !request["command"].is_string()) return std::nullopt;
  const auto args = request.find("args");
  return BridgeRequest{request["command"].get<std::string>(), args != request.end() ? std::move(*args) : Json(nullptr)};
}

}  // namespace vyre::commands
