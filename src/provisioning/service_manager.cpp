/*
 * Derives the service's names and paths from a slug, and picks the service manager for the
 * platform being compiled for.
 */
#include "provisioning/service_manager.hpp"

#include <sys/utsname.h>

namespace vyre::provisioning {

ServiceNames service_names(const std::string& slug, const std::optional<std::filesystem::path>& home) {
  ServiceNames names;
  names.slug = slug;
  names.home = home.value_or(std::filesystem::path());
  // Slug `abc` under `/home/u` gives `/home/u/.abc`, with the binary at `/home/u/.abc/abc-api`.
  names.app_root = names.home / ("." + slug);
  names.binary = names.app_root / (slug + "-api");
  return names;
}

std::unique_ptr<ServiceManager> service_manager_of_this_system() {
#if defined(__APPLE__)
  return launchd_service_manager();
#else
  // Zeroed first, so a failed uname leaves an empty machine name.
  utsname machine{};
  ::uname(&machine);
  return systemd_service_manager(machine.machine);
#endif
}

}  // namespace vyre::provisioning
