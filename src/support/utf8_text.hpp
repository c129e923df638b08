#pragma once

#include <string>
#include <string_view>

namespace vyre::support {

// Text as UTF-8, with every ill-formed sequence replaced by U+FFFD. Whatever the outside world hands over
// (child output, file names, rows another program wrote) becomes text the page and the JSON writer accept.
std::string utf8_lossy(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

}  // namespace vyre::support
