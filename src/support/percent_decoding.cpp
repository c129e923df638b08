/*
 * Decodes percent escapes in one pass and detects malformed ones; both functions rely on
 * escape_at, so they agree on what counts as an escape.
 */
#include "support/percent_decoding.hpp"

namespace vyre::support {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool escape_at(std::string_view text, size_t i) {
  // The length test comes first, so a cut-off "%4" at the end is never read past.
  return text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0;
}

}  // namespace

bool has_malformed_escape(std::string_view text) {
  for (size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 1)) {
    if (!escape_at(text, i)) return true;
  }
  return false;
}

std::string percent_decode(std::string_view text, bool plus_is_space) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (plus_is_space && text[i] == '+') {
      decoded.push_back(' ');
    } else if (escape_at(text, i)) {
      // "%41" gives 4 * 16 + 1 = 65, "A". Output is not scanned again, so "%2541" becomes "%41".
      decoded.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      decoded.push_back(text[i]);
    }
  }
  return decoded;
}

}  // namespace vyre::support
