#pragma once

#include <filesystem>
#include <string>

#include "support/result.hpp"

namespace vyre::support {

// The SHA-256 of a file's content as 64 lower-case hexadecimal digits, read block by block so that a large file
// never sits in memory. Errors are the operating system's texts.
Result<std::string> sha256_hex_of_file(const std::filesystem::path& path);

}  // namespace vyre::support
