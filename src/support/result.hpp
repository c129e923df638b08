#pragma once

#include <expected>
#include <string>

namespace vyre {

// A recoverable failure carries the text that the page shows unchanged.
template <class T>
using Result = std::expected<T, std::string>;

using Status = Result<void>;

inline std::unexpected<std::string> failure(std::string text) { return std::unexpected(std::move(text)); }

}  // namespace vyre
