/*
 * Registers the API as a systemd user service. Registration writes the text made by
 * systemd_user_unit into the user's systemd folder and then has systemctl load, enable and restart
 * it, so the file must be in place before the first command runs. The unit name, the slug plus
 * "-api", is what the systemctl commands and the log hint both refer to.
 */
#include <system_error>

#include "provisioning/service_manager.hpp"
#include "runtime/config_dir.hpp"
#include "support/atomic_file.hpp"

namespace vyre::provisioning {
namespace {

class SystemdServiceManager final : public ServiceManager {
 public:
  explicit SystemdServiceManager(std::string machine) : machine_(std::move(machine)) {}

  // Two spellings of an architecture share one key, so "amd64" and "x86_64" both give linux-x64.
  // Another machine, such as "riscv64", fails with its name in the message.
  Result<std::string> platform_key() const override {
    if (machine_ == "x86_64" || machine_ == "amd64") return "linux-x64";
    if (machine_ == "aarch64" || machine_ == "arm64") return "linux-arm64";
    return failure("Unsupported platform: linux-" + machine_);
  }

  // The same order and failure rules as the launch agent: the definition is written whole, the tidying
  // commands are best effort, and only a service manager that cannot be run at all fails the installation.
  Status register_service(const ServiceNames& names, const HostPrograms& programs, InstallLog& log) const override {
    const auto unit_dir = runtime::user_config_root(names.home) / "systemd" / "user";
    std::error_code ec;
    std::filesystem::create_directories(unit_dir, ec);
    if (ec) return failure(ec.message());

    const std::string unit = names.slug + "-api";
    const ServiceDefinition service{unit, names.binary, names.app_root, {}, programs.path_env()};
    if (auto written = support::write_file_atomically(unit_dir / (unit + ".service"), systemd_user_unit(service));
        !written) {
      return failure("Write unit: " + written.error());
    }
    // daemon-reload goes first so that systemd knows the new file before enable and restart name
    // it. restart also starts a unit that is not running yet, so a first installation and a
    // repeated one take the same path.
    for (const auto& command : {std::vector<std::string>{"systemctl", "--user", "daemon-reload"},
                                std::vector<std::string>{"systemctl", "--user", "enable", unit},
                                std::vector<std::string>{"systemctl", "--user", "restart", unit}}) {
      // Element 2 is the systemctl verb, so a failure reads for example "systemctl enable: ...".
      if (auto ran = programs.run(command); !ran) return failure("systemctl " + command[2] + ": " + ran.error());
    }
    log.add("Service registered: systemd");
    return {};
  }

  // The suffix has to match the unit name built in register_service, or journalctl would show
  // nothing for the service.
  std::string log_hint(const ServiceNames& names) const override {
    return "Check logs: journalctl --user -u " + names.slug + "-api -f";
  }

 private:
  std::string machine_;
};

}  // namespace

std::unique_ptr<ServiceManager> systemd_service_manager(std::string machine) {
  return std::make_unique<SystemdServiceManager>(std::move(machine));
}

}  // namespace vyre::provisioning
