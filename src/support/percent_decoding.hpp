#pragma once

#include <string>
#include <string_view>

namespace vyre::support {

// Decodes %XX escapes; a malformed escape stays as written. In form-encoded text ('+' for a space, as in
// query strings) pass `plus_is_space`.
std::string percent_decode(std::string_view text, bool plus_is_space = false);

// Whether some '%' is not followed by two hexadecimal digits.
bool has_malformed_escape(std::string_view text);

}  // namespace vyre::support
