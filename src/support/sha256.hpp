#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/result.hpp"

namespace vyre::support {

// SHA-256 as 64 lower-case hexadecimal digits.
std::string sha256_hex(std::string_view bytes);

// The same for a file's content, read block by block so that a large file never sits in memory. Errors are
// the operating system's texts.
Result<std::string> sha256_hex_of_file(const std::filesystem::path& path);

}  // namespace vyre::support
