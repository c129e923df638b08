#pragma once

#include <string_view>

namespace vyre::support {

// The ASCII white space of C's isspace: space, tab, line feed, vertical tab, form feed, carriage return.
inline constexpr std::string_view kAsciiWhiteSpace = " \t\n\v\f\r";

// `text` without the ASCII white space at either end; a view into `text`.
std::string_view trimmed(std::string_view text);

}  // namespace vyre::support
