#pragma once

#include <filesystem>
#include <optional>

namespace vyre::runtime {

// The program's folder under .config, and the inventory's folder there while the installation has no identity.
inline constexpr char kConfigFolderName[] = "quenlorvyre";

// .config under the given home; without a home, .config relative to the working directory. Creates nothing.
std::filesystem::path user_config_root(const std::optional<std::filesystem::path>& home);

// ~/.config/quenlorvyre for the given home. Without a home the same two components stay relative, so the
// directory is .config/quenlorvyre under the working directory. Creates nothing.
std::filesystem::path config_dir(const std::optional<std::filesystem::path>& home);

}  // namespace vyre::runtime
