#pragma once

#include <string>
#include <string_view>

#include "support/json.hpp"

namespace vyre::commands {

// The JSON text an answer travels as (compact, or indented by `indent` spaces). Strings and keys that are not
// valid UTF-8 (a row another program wrote, a file name, a child's output) have their ill-formed bytes
// replaced by U+FFFD, so writing an answer never fails whatever the outside world handed over.
std::string answer_text(const Json& value, int indent = -1);

// An error text as the page shows it: the same text, made valid UTF-8 in the same way.
std::string error_text(std::string_view text);

}  // namespace vyre::commands
