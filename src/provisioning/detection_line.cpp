#include "provisioning/detection_line.hpp"

namespace vyre::provisioning {

std::optional<std::string_view> find_detection_line(std::string_view output) {
  // A final line feed ends the last line; it does not start an empty one after it.
  if (output.ends_with('\n')) output.remove_suffix(1);
  for (;;) {
    auto start = output.rfind('\n');
    std::string_view line = start == std::string_view::npos ? output : output.substr(start + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('{')) return line;
    if (start == std::string_view::npos) return std::nullopt;
    output.remove_suffix(output.size() - start);
  }
}

}  // namespace vyre::provisioning
