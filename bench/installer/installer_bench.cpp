// Measures the local installer against one download server: the binary download with its checksum, then a
// whole installation, and the process's peak memory compared with its memory before any work.
//
//   installer_bench DOWNLOAD_BASE VERSION HOME SEARCH_PATH
//
// Prints "key value" lines.

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "provisioning/local_installer.hpp"
#include "provisioning/service_manager.hpp"
#include "support/sha256.hpp"

namespace {

// A line of /proc/self/status such as "VmHWM:   12345 kB", in kB.
long status_kb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(key + ":")) return std::stol(line.substr(key.size() + 1));
  }
  return -1;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vyre::provisioning;
  if (argc != 5) {
    std::cerr << "usage: installer_bench DOWNLOAD_BASE VERSION HOME SEARCH_PATH\n";
    return 2;
  }
  const std::string base = argv[1], version = argv[2];
  const std::filesystem::path home = argv[3];
  const long idle_kb = status_kb("VmRSS");

  const auto platform = service_manager_of_this_system()->platform_key().value();
  const auto file = home / "bench-download.tmp";
  InstallLog log;
  auto start = std::chrono::steady_clock::now();
  if (auto downloaded = download_binary(base, version, platform, file, log); !downloaded) {
    std::cerr << downloaded.error() << '\n';
    return 1;
  }
  const double download_s = seconds_since(start);
  start = std::chrono::steady_clock::now();
  auto sum = vyre::support::sha256_hex_of_file(file);
  const double checksum_s = seconds_since(start);
  const auto bytes = std::filesystem::file_size(file);
  std::filesystem::remove(file);

  LocalInstallSettings settings;
  settings.home = home;
  settings.download_base = base;
  settings.programs.search_path = argv[4];
  start = std::chrono::steady_clock::now();
  auto installed = install_local(settings);
  const double install_s = seconds_since(start);
  if (!installed) {
    std::cerr << installed.error() << '\n';
    return 1;
  }
  std::cout << "bytes " << bytes << "\n"
            << "download_seconds " << download_s << "\n"
            << "checksum_seconds " << checksum_s << "\n"
            << "install_seconds " << install_s << "\n"
            << "idle_rss_kb " << idle_kb << "\n"
            << "peak_rss_kb " << status_kb("VmHWM") << "\n";
  return 0;
}
