#include "provisioning/detection_line.hpp"

namespace vyre::provisioning {

std::optional<std::string_view> find_detection_line(std::string_view output) {
  // A final line feed ends the last line; it does not start an empty one after it.
  bool ended_by_line_feed = output.ends_with('\n');
  if (ended_by_line_feed) output.remove_suffix(1);
  for (;;) {
    auto start = output.rfind('\n');
    std::string_view line = start == std::string_view::npos ? output : output.substr(start + 1);
    // Only a carriage return right before a line feed belongs to the line ending.
    if (ended_by_line_feed && line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('{')) return line;
    if (start == std::string_view::npos) return std::nullopt;
    output.remove_suffix(output.size() - start);
    ended_by_line_feed = true;
  }
}

}  // namespace vyre::provisioning
