/*
 * Cuts between the first and last characters to keep; text that is all white space gives an empty
 * view.
 */
#include "support/text_trim.hpp"

namespace vyre::support {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kAsciiWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kAsciiWhiteSpace) - first + 1);
}

}  // namespace vyre::support
