#include "runtime/config_dir.hpp"

namespace vyre::runtime {

std::filesystem::path config_dir(const std::optional<std::filesystem::path>& home) {
  return home.value_or(std::filesystem::path()) / ".config" / "quenlorvyre";
}

}  // namespace vyre::runtime
