// libFuzzer target: the code graph's layout arguments as the page sends them are read into a layout request or
// refused; a small request that is read is laid out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "graph/layout_arguments.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto arguments = vyre::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (arguments.is_discarded()) return 0;
  const auto request = vyre::graph::layout_request_from_json(arguments);
  // A large request is only read: laying it out would take the fuzzer's time, not find more.
  if (request && request->radii.size() <= 64 && request->edges.size() <= 256) {
    const auto positions = vyre::graph::lay_out_graph(*request, 2);
    if (positions.x.size() != request->radii.size() || positions.y.size() != request->radii.size()) __builtin_trap();
  }
  return 0;
}
