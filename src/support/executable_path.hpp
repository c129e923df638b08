#pragma once

#include <filesystem>
#include <optional>

namespace vyre::support {

// The file this process was started from, or nothing when the system cannot tell.
std::optional<std::filesystem::path> executable_path_of_process();

}  // namespace vyre::support
