/*
 * Fills a temporary folder with releases by running build-release, and starts serve-downloads over
 * such a folder. The constructor throws when a step fails, so a test that holds a Releases object
 * has both folders ready.
 */
#include "release_fixture.hpp"

#include <stdexcept>

#include "support/atomic_file.hpp"
#include "support/child_process.hpp"
#include "support/json.hpp"

namespace vyre::testing {

Releases::Releases() {
  auto built = support::run_process({(source_dir() / "devservices/build-release").string(), "--out", good().string(),
                                     "--version", "0.1.0", "--app-version", "0.9.0"});
  if (!built || !built->succeeded()) throw std::runtime_error("build-release failed");
  if (!support::write_file_atomically(no_api_version() / "latest.json", R"({"app": {"version": "0.9.0"}})")) {
    throw std::runtime_error("cannot write a manifest");
  }
}

// Reads the digest from the manifest the builder wrote, so tests compare with what the server
// hands out.
std::string Releases::checksum(const std::string& platform) const {
  return Json::parse(support::read_whole_file(good() / "latest.json").value())["checksums"][platform];
}

// Port 0 lets the system pick a free port, so callers must take the address from the returned
// process.
ListeningProcess serve_downloads(const std::filesystem::path& root, const std::vector<std::string>& flags) {
  std::vector<std::string> argv{(source_dir() / "devservices/serve-downloads").string(), "--root", root.string(),
                                "--port", "0"};
  argv.insert(argv.end(), flags.begin(), flags.end());
  return ListeningProcess(argv);
}

}  // namespace vyre::testing
