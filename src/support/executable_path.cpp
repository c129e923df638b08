/*
 * Reads the /proc/self/exe link; a failed read, as where /proc is missing, gives nothing and not
 * an exception.
 */
#include "support/executable_path.hpp"

#include <system_error>

namespace vyre::support {

std::optional<std::filesystem::path> executable_path_of_process() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || path.empty()) return std::nullopt;
  return path;
}

}  // namespace vyre::support
