#pragma once

// Kept free of the project's other headers so that the fuzz target can build it with a different compiler.
#include <optional>
#include <string_view>

namespace vyre::provisioning {

// The line that the tool detection script prints: the last line of `output` that starts with an opening brace,
// without its line ending. Login profiles may print banners before it.
std::optional<std::string_view> find_detection_line(std::string_view output);

}  // namespace vyre::provisioning
