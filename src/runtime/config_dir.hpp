#pragma once

#include <filesystem>
#include <optional>

namespace vyre::runtime {

// ~/.config/quenlorvyre for the given home. Without a home the same two components stay relative, so the
// directory is .config/quenlorvyre under the working directory. Creates nothing.
std::filesystem::path config_dir(const std::optional<std::filesystem::path>& home);

}  // namespace vyre::runtime
