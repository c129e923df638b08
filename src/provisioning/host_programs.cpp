/*
 * Applies an optional search path and home to the environment of child processes, and supplies the
 * PATH text for the service definition.
 */
#include "provisioning/host_programs.hpp"

#include <cstdlib>

namespace vyre::provisioning {

std::string HostPrograms::path_env() const {
  if (search_path) return *search_path;
  // getenv answers null for an unset variable, which must not reach the std::string constructor.
  const char* inherited = std::getenv("PATH");
  return inherited != nullptr ? inherited : "";
}

Result<support::ProcessResult> HostPrograms::run(const std::vector<std::string>& argv) const {
  support::ProcessOptions options;
  if (search_path) options.environment["PATH"] = *search_path;
  if (home) options.environment["HOME"] = home->string();
  return support::run_process(argv, options);
}

}  // namespace vyre::provisioning
