/*
 * Fetches a platform's tools archive, unpacks it in the app root and sums up the outcome in one
 * log line. Download, extraction and permissions follow each other strictly, and a failed download
 * or extraction returns at once with its reason wrapped by skipped.
 */
#include "provisioning/tools_bundle.hpp"

#include <array>
#include <system_error>

#include "support/child_process.hpp"
#include "support/http_client.hpp"
#include "support/utf8_text.hpp"

namespace vyre::provisioning {
namespace {

// These names are expected directly in the app root; both the permission step and the closing
// summary go by this list.
constexpr std::array<std::string_view, 3> kTools{"tmux", "ttyd", "graphify"};
// Mode 0755: the owner may do everything, everyone else may read and run.
constexpr auto kExecutable = std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                             std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                             std::filesystem::perms::others_exec;

std::string skipped(const std::string& reason) { return "Tools: skipped (" + reason + ")"; }

// Errors are ignored, so one file that cannot be changed does not stop the rest. In libs only the
// direct entries are touched, not the contents of subfolders.
void make_tools_executable(const std::filesystem::path& app_root) {
  std::error_code ignored;
  for (auto tool : kTools) {
    if (std::filesystem::exists(app_root / tool, ignored))
      std::filesystem::permissions(app_root / tool, kExecutable, ignored);
  }
  if (!std::filesystem::is_directory(app_root / "libs", ignored)) return;
  for (const auto& entry : std::filesystem::directory_iterator(app_root / "libs", ignored)) {
    std::filesystem::permissions(entry.path(), kExecutable, ignored);
  }
}

}  // namespace

std::string install_tools_bundle(const std::string& download_base, const std::string& platform,
                                 const std::filesystem::path& app_root, const HostPrograms& programs) {
  const auto archive = app_root / "tools.tar.gz";
  // For platform "linux-x64" the address is the base followed by /tools/linux-x64.tar.gz.
  auto downloaded = support::http_download(download_base + "/tools/" + platform + ".tar.gz", archive);
  if (!downloaded) {
    const auto& error = downloaded.error();
    return skipped(error.stage == support::DownloadError::Stage::Transfer ? "Download tools: " + error.text
                                                                          : error.text);
  }
  // A completed transfer can still carry an HTTP error status, which is caught here before tar
  // sees the file.
  if (!downloaded->ok()) return skipped("Tools tarball: HTTP " + downloaded->text());

  auto extracted = programs.run({"tar", "xzf", archive.string(), "-C", app_root.string()});
  if (!extracted) return skipped("Extract tools: " + extracted.error());
  std::error_code ignored;
  // Removed before the exit status is checked, so that an archive tar rejects does not stay in the
  // app root either.
  std::filesystem::remove(archive, ignored);
  if (!extracted->succeeded()) return skipped("tar extract failed: " + support::utf8_lossy(extracted->errors));

  make_tools_executable(app_root);
  std::string found;
  // Presence in the app root decides, in table order: with tmux and graphify there, the line names
  // "tmux, graphify".
  for (auto tool : kTools) {
    if (!std::filesystem::exists(app_root / tool, ignored)) continue;
    if (!found.empty()) found += ", ";
    found += tool;
  }
  return found.empty() ? "Tools: none found in bundle" : "Tools: " + found + " \u2713";
}

}  // namespace vyre::provisioning
