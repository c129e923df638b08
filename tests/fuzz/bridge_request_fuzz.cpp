// libFuzzer target: every message the page posts to the bridge is parsed, then checked against a command's
// argument schema before any handler sees it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "commands/arguments.hpp"
#include "commands/bridge_request.hpp"

namespace {

using vyre::commands::ArgSpec;
using vyre::commands::ArgType;

// Schemas of the shapes the command table uses: required and optional keys of every type.
constexpr ArgSpec kSchema[] = {
    {"host", ArgType::String},           {"port", ArgType::Number, true}, {"force", ArgType::Boolean, true},
    {"settings", ArgType::Object, true}, {"items", ArgType::Array, true}, {"sshHost", ArgType::String, true},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto request = vyre::commands::parse_bridge_request(text);
  if (!request) return 0;
  for (std::span<const ArgSpec> schema : {std::span<const ArgSpec>(kSchema), std::span<const ArgSpec>()}) {
    const auto arguments = vyre::commands::decode_arguments(request->command, schema, request->args);
    if (!arguments) continue;
    // Once decoded, the typed getters of the declared keys cannot fail.
    for (const ArgSpec& spec : schema) {
      if (spec.type == ArgType::String) {
        if (spec.optional) (void)arguments->optional_string(spec.key);
        else (void)arguments->string(spec.key);
      } else if (arguments->has(spec.key)) {
        (void)arguments->json(spec.key);
      }
    }
  }
  return 0;
}
