/*
 * Registers the service as a per-user launchd agent. The folders come first, then an agent under
 * the old label is cleared away, the plist is written, and launchctl unloads and loads it. The
 * plist must be on disk before either launchctl call, since both take its path.
 */
#include <system_error>

#include "provisioning/service_manager.hpp"
#include "support/atomic_file.hpp"

namespace vyre::provisioning {
namespace {

std::filesystem::path launch_agents_dir(const ServiceNames& names) { return names.home / "Library" / "LaunchAgents"; }
std::filesystem::path log_dir(const ServiceNames& names) { return names.home / "Library" / "Logs" / names.slug; }

class LaunchdServiceManager final : public ServiceManager {
 public:
  // install_local uses this key in the download address and to find the checksum in the release
  // manifest.
  Result<std::string> platform_key() const override { return "darwin-arm64"; }

  Status register_service(const ServiceNames& names, const HostPrograms& programs, InstallLog& log) const override {
    std::error_code ec;
    std::filesystem::create_directories(launch_agents_dir(names), ec);
    // Skipped after a failure, because a second call would overwrite the error that is reported
    // below.
    if (!ec) std::filesystem::create_directories(log_dir(names), ec);
    if (ec) return failure(ec.message());

    // Earlier releases registered the service under one fixed label.
    const auto legacy = launch_agents_dir(names) / "com.quenlorvyre.vyre-api.plist";
    if (std::filesystem::exists(legacy, ec)) {
      (void)programs.run({"launchctl", "unload", legacy.string()});
      // Removed only after the unload, which needs the file to know the job. The unload's result
      // is ignored, so the file goes even if the job was not loaded.
      std::filesystem::remove(legacy, ec);
    }

    // The slug keeps installations apart: slug "demo" gives the label com.demo.api and the file
    // com.demo.api.plist.
    const std::string label = "com." + names.slug + ".api";
    const auto plist_path = launch_agents_dir(names) / (label + ".plist");
    const ServiceDefinition service{label, names.binary, names.app_root, log_dir(names), programs.path_env()};
    if (auto written = support::write_file_atomically(plist_path, launch_agent_plist(service)); !written) {
      return failure("Write plist: " + written.error());
    }
    // Unloading first stops a service registered earlier under the same label.
    (void)programs.run({"launchctl", "unload", plist_path.string()});
    if (auto loaded = programs.run({"launchctl", "load", plist_path.string()}); !loaded) {
      return failure("launchctl load: " + loaded.error());
    }
    log.add("Service registered: launchd");
    return {};
  }

  // Repeats the path that log_dir and the plist's StandardErrorPath build, so a changed folder or
  // file name there has to be changed here too.
  std::string log_hint(const ServiceNames& names) const override {
    return "Check logs: tail -f ~/Library/Logs/" + names.slug + "/api-stderr.log";
  }
};

}  // namespace

std::unique_ptr<ServiceManager> launchd_service_manager() { return std::make_unique<LaunchdServiceManager>(); }

}  // namespace vyre::provisioning
