// libFuzzer target: the detection line is looked for in whatever a login shell or a remote host printed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "provisioning/detection_line.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view output(reinterpret_cast<const char*>(data), size);
  const auto line = vyre::provisioning::find_detection_line(output);
  if (!line) return 0;
  // The answer is one whole line of the output, starting with a brace, without its line ending (a line feed,
  // or a carriage return and a line feed).
  const char* begin = output.data();
  const char* end = output.data() + output.size();
  const char* first = line->data();
  const char* after = first + line->size();
  if (first < begin || after > end || !line->starts_with('{') || line->find('\n') != std::string_view::npos) {
    std::abort();
  }
  if (first != begin && first[-1] != '\n') std::abort();
  const bool line_feed_next = after != end && *after == '\n';
  const bool crlf_next = after + 1 < end && after[0] == '\r' && after[1] == '\n';
  if (after != end && !line_feed_next && !crlf_next) std::abort();
  if (line_feed_next && line->ends_with('\r')) std::abort();
  return 0;
}
