#include "support/utf8_text.hpp"

namespace vyre::support {

std::string utf8_lossy(std::string_view bytes) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  auto byte = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
  std::string text;
  text.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      text.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    // Sequence length and the allowed range of the second byte, which rules out overlong forms, surrogates
    // and values past U+10FFFF.
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else if (lead == 0xF4) length = 4, high = 0x8F;

    size_t valid = 1;
    if (length > 0 && i + 1 < bytes.size() && byte(i + 1) >= low && byte(i + 1) <= high) {
      valid = 2;
      while (valid < length && i + valid < bytes.size() && (byte(i + valid) & 0xC0) == 0x80) ++valid;
    }
    if (length > 0 && valid == length) {
      text.append(bytes.substr(i, length));
    } else {
      text += kReplacement;  // one replacement for the longest broken start of a sequence
    }
    i += valid;
  }
  return text;
}

bool is_valid_utf8(std::string_view bytes) { return utf8_lossy(bytes) == bytes; }

}  // namespace vyre::support
