#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "standin_process.hpp"
#include "temp_home.hpp"

namespace vyre::testing {

// Releases made by the release builder for installer tests: `good()` (API 0.1.0, desktop program 0.9.0, so a
// reader that takes the wrong "version" member asks for a binary that does not exist), and
// `no_api_version()`, whose manifest names only the desktop program's version.
class Releases {
 public:
  Releases();
  std::filesystem::path good() const { return dir_.path() / "good"; }
  std::filesystem::path no_api_version() const { return dir_.path() / "no-api-version"; }
  std::string checksum(const std::string& platform) const;

 private:
  TempDir dir_;
};

// The download stand-in serving `root` on a free loopback port, with its fault flags.
ListeningProcess serve_downloads(const std::filesystem::path& root, const std::vector<std::string>& flags = {});

}  // namespace vyre::testing
