#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/result.hpp"

namespace vyre::support {

// Replaces the file at `path` with `contents` as one step: the bytes go to a temporary file in the same
// directory, which is flushed and then renamed over the target. A crash or a full disk mid-write leaves the
// previous file as it was. Missing parent directories are created. Errors are the operating system's texts.
// A completed write also removes the temporary files of the same target that writers killed mid-write left
// behind; those of writers still running are kept.
Status write_file_atomically(const std::filesystem::path& path, std::string_view contents);

// The whole file as bytes, or the operating system's error text.
Result<std::string> read_whole_file(const std::filesystem::path& path);

}  // namespace vyre::support
