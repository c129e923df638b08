#pragma once

#include <filesystem>
#include <optional>

namespace vyre::support {

// The user's home directory: $HOME when set and non-empty, else the account database's entry for this user.
std::optional<std::filesystem::path> home_dir_of_process();

}  // namespace vyre::support
