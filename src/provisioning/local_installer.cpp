#include "provisioning/local_installer.hpp"

#include <chrono>
#include <system_error>

#include "provisioning/port_holder.hpp"
#include "provisioning/release_manifest.hpp"
#include "provisioning/tools_bundle.hpp"
#include "runtime/config_dir.hpp"
#include "runtime/identity.hpp"
#include "support/http_client.hpp"
#include "support/json.hpp"
#include "support/sha256.hpp"

namespace vyre::provisioning {
namespace {

constexpr int kHealthAttempts = 15;
constexpr std::chrono::seconds kHealthRequestLimit{2};
constexpr std::chrono::seconds kHealthPause{1};

Result<ReleaseInfo> fetch_latest(const std::string& download_base, const std::string& platform) {
  // The status is not examined: an error page fails as invalid JSON.
  auto response = support::http_get(download_base + "/latest.json");
  if (!response) return failure("Failed to fetch latest.json: " + response.error());
  return parse_release_manifest(response->body, platform);
}

bool service_answers() {
  const std::string url =
      runtime::health_url("http://" + std::string(runtime::kLoopbackAddress) + ":" + std::to_string(runtime::kApiPort));
  auto response = support::http_get(url, {.total_timeout = kHealthRequestLimit});
  return response && response->status.ok();
}

// The installed binary as it was before this installation replaced it, kept as a hard link beside it while the
// installation runs, so that one that cannot free the port puts it back.
class PreviousBinary {
 public:
  explicit PreviousBinary(const std::filesystem::path& binary) : binary_(binary), kept_(binary) {
    kept_ += ".previous";
    std::error_code ec;
    std::filesystem::remove(kept_, ec);
    if (std::filesystem::exists(binary_, ec)) std::filesystem::create_hard_link(binary_, kept_, ec);
    held_ = !ec && std::filesystem::exists(kept_, ec);
  }
  PreviousBinary(const PreviousBinary&) = delete;
  PreviousBinary& operator=(const PreviousBinary&) = delete;
  ~PreviousBinary() {
    std::error_code ec;
    if (held_) std::filesystem::remove(kept_, ec);
  }

  bool restore() {
    if (!held_) return false;
    std::error_code ec;
    std::filesystem::rename(kept_, binary_, ec);
    held_ = false;
    return !ec;
  }

 private:
  std::filesystem::path binary_;
  std::filesystem::path kept_;
  bool held_ = false;
};

// Downloads the release's binary for the platform into `temp_file` and checks it against the manifest's
// checksum, when there is one. A download that fails or does not match is removed.
Status download_verified(const std::string& download_base, const ReleaseInfo& release, const std::string& platform,
                         const std::filesystem::path& temp_file, InstallLog& log) {
  std::error_code ec;
  if (auto downloaded = download_binary(download_base, release.version, platform, temp_file, log); !downloaded) {
    // A partial download is of no use, and on a full disk it would keep the space taken.
    std::filesystem::remove(temp_file, ec);
    return failure(downloaded.error());
  }
  if (release.checksum) {
    auto actual = support::sha256_hex_of_file(temp_file);
    if (!actual) return failure("Read binary for checksum: " + actual.error());
    if (*actual != *release.checksum) {
      std::filesystem::remove(temp_file, ec);
      return failure("Checksum mismatch!\n  Expected: " + *release.checksum + "\n  Got:      " + *actual);
    }
  }
  return {};
}

// Puts the downloaded binary in place of the installed one and makes it executable.
Status swap_in(const std::filesystem::path& temp_file, const std::filesystem::path& binary) {
  std::error_code ec;
  std::filesystem::rename(temp_file, binary, ec);
  if (ec) return failure("Move binary: " + ec.message());
  std::filesystem::permissions(binary,
                               std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                   std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                   std::filesystem::perms::others_exec,
                               ec);
  if (ec) return failure("chmod: " + ec.message());
  return {};
}

// Asks the new service for its health once a second until it answers, for at most kHealthAttempts times.
bool service_came_up(const HostPrograms& programs) {
  for (int attempt = 0; attempt < kHealthAttempts; ++attempt) {
    if (service_answers()) return true;
    programs.pause(kHealthPause);
  }
  return false;
}

}  // namespace

Status download_binary(const std::string& download_base, const std::string& version, const std::string& platform,
                       const std::filesystem::path& temp_file, InstallLog& log) {
  const std::string url = download_base + "/api/" + version + "/" + platform;
  log.add("Downloading from " + url + "...");
  auto downloaded = support::http_download(url, temp_file);
  if (!downloaded) {
    switch (downloaded.error().stage) {
      case support::DownloadError::Stage::Transfer: return failure("Download failed: " + downloaded.error().text);
      case support::DownloadError::Stage::CreateFile: return failure("Create file: " + downloaded.error().text);
      case support::DownloadError::Stage::WriteFile: return failure("Write binary: " + downloaded.error().text);
    }
  }
  if (!downloaded->ok()) return failure("Download failed: HTTP " + downloaded->text());
  return {};
}

Result<std::string> install_local(const LocalInstallSettings& settings) {
  auto own_manager = settings.service_manager == nullptr ? service_manager_of_this_system() : nullptr;
  const ServiceManager& manager = settings.service_manager != nullptr ? *settings.service_manager : *own_manager;
  const ServiceNames names =
      service_names(runtime::installation_slug(runtime::config_dir(settings.home)), settings.home);
  HostPrograms programs = settings.programs;
  if (!programs.home) programs.home = settings.home;

  std::error_code ec;
  std::filesystem::create_directories(names.app_root, ec);
  if (ec) return failure("Create app dir: " + ec.message());

  auto platform = manager.platform_key();
  if (!platform) return failure(platform.error());
  InstallLog log;
  log.add("=== Installing API (local) ===");
  log.add("Platform: " + *platform);

  auto latest = fetch_latest(settings.download_base, *platform);
  if (!latest) return failure(latest.error());
  const ReleaseInfo& release = *latest;
  log.add("Version: " + release.version);

  auto temp_file = names.binary;
  temp_file += ".tmp";
  if (auto fetched = download_verified(settings.download_base, release, *platform, temp_file, log); !fetched) {
    return failure(fetched.error());
  }

  PreviousBinary previous(names.binary);
  if (auto swapped = swap_in(temp_file, names.binary); !swapped) return failure(swapped.error());
  log.add("Binary installed at " + names.binary.string());
  log.add(release.checksum ? "Checksum verified: " + *release.checksum
                           : "WARNING: No checksum available \u2014 skipping verification");

  log.add(install_tools_bundle(settings.download_base, *platform, names.app_root, programs));

  if (auto holders = stop_port_holders(runtime::kApiPort, programs)) {
    log.add("Stopped pid " + holders->stopped);
    // A holder that outlives its stop would answer the health check in place of the new service.
    if (!holders->remaining.empty()) {
      log.add("ERROR: Port " + std::to_string(runtime::kApiPort) + " is still held by pid " + holders->remaining +
              ", which did not stop");
      if (previous.restore()) log.add("The previous binary is back in place");
      return failure(log.text());
    }
  }

  if (auto registered = manager.register_service(names, programs, log); !registered) {
    return failure(registered.error());
  }

  log.add("Waiting for API to start...");
  if (service_came_up(programs)) {
    log.add("=== API running on port " + std::to_string(runtime::kApiPort) + " ===");
    return log.text();
  }
  log.add("ERROR: API did not start within 15 seconds");
  log.add(manager.log_hint(names));
  return failure(log.text());
}

}  // namespace vyre::provisioning
