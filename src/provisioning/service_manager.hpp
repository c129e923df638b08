#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "provisioning/host_programs.hpp"
#include "provisioning/install_log.hpp"
#include "provisioning/service_definition.hpp"
#include "support/result.hpp"

namespace vyre::provisioning {

// Names of the installed service that follow from the installation's slug and the home directory (a missing
// home leaves the paths relative to the working directory).
struct ServiceNames {
  std::string slug;
  std::filesystem::path home;
  std::filesystem::path app_root;  // home/.<slug>
  std::filesystem::path binary;    // app_root/<slug>-api
};

ServiceNames service_names(const std::string& slug, const std::optional<std::filesystem::path>& home);

// The per-user service manager of the operating system the program runs on.
class ServiceManager {
 public:
  virtual ~ServiceManager() = default;
  // The release's platform key for this machine, or the reason why there is none.
  virtual Result<std::string> platform_key() const = 0;
  // Writes the service definition and (re)starts the service under it, logging "Service registered: ...".
  // Fails with the Part's texts; the commands that only tidy up are best effort.
  virtual Status register_service(const ServiceNames& names, const HostPrograms& programs, InstallLog& log) const = 0;
  // The line that tells the user where the service's log is.
  virtual std::string log_hint(const ServiceNames& names) const = 0;
};

// launchd launch agents (macOS).
std::unique_ptr<ServiceManager> launchd_service_manager();
// systemd user units (Linux); `machine` is uname's machine name, which picks the platform key.
std::unique_ptr<ServiceManager> systemd_service_manager(std::string machine);
// The one for the operating system and machine this program runs on.
std::unique_ptr<ServiceManager> service_manager_of_this_system();

}  // namespace vyre::provisioning
