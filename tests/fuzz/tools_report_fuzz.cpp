// libFuzzer target: what a login shell or a remote host prints when asked which tools it has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "provisioning/detection_line.hpp"
#include "provisioning/tool_detection.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view output(reinterpret_cast<const char*>(data), size);
  const auto line = vyre::provisioning::find_detection_line(output);
  const auto report = vyre::provisioning::report_from_detection_line(line.value_or(output));
  // The page receives the report as JSON; read back, it is the same report.
  const std::string written =
      vyre::provisioning::to_json(report).dump(-1, ' ', false, vyre::Json::error_handler_t::replace);
  if (vyre::provisioning::report_from_detection_line(written) != report) std::abort();
  return 0;
}
