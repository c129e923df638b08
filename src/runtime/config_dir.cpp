/*
 * Builds the paths of the user's configuration folders; without a home they are relative and begin
 * at ".config".
 */
#include "runtime/config_dir.hpp"

namespace vyre::runtime {

std::filesystem::path user_config_root(const std::optional<std::filesystem::path>& home) {
  return home.value_or(std::filesystem::path()) / ".config";
}

std::filesystem::path config_dir(const std::optional<std::filesystem::path>& home) {
  return user_config_root(home) / kConfigFolderName;
}

}  // namespace vyre::runtime
