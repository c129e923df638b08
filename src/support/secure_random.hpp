#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "support/result.hpp"

namespace vyre::support {

// `length` characters drawn independently from `alphabet` (at most 256 characters), each equally likely,
// from the operating system's secure random source. Fails only when that source fails.
Result<std::string> secure_random_text(std::size_t length, std::string_view alphabet);

}  // namespace vyre::support
