#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "build_settings.hpp"
#include "provisioning/host_programs.hpp"
#include "provisioning/install_log.hpp"
#include "provisioning/service_manager.hpp"
#include "support/result.hpp"

namespace vyre::provisioning {

struct LocalInstallSettings {
  std::optional<std::filesystem::path> home;
  std::string download_base = build::kDownloadBase;  // no trailing slash
  HostPrograms programs;
  const ServiceManager* service_manager = nullptr;  // nullptr: the one of this system
};

// Installs the API service from the download server into ~/.<slug>, registers it with the per-user service
// manager and waits until it answers on 127.0.0.1:8420. Answers the install log; fails with a short error
// text, or, when the service never answered, with the whole log.
Result<std::string> install_local(const LocalInstallSettings& settings);

// The binary download step: streams <base>/api/<version>/<platform> into `temp_file`, logging the URL first.
Status download_binary(const std::string& download_base, const std::string& version, const std::string& platform,
                       const std::filesystem::path& temp_file, InstallLog& log);

}  // namespace vyre::provisioning
