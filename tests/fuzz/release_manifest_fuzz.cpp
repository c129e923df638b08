// libFuzzer target: the download server's release manifest decides what gets installed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "provisioning/release_manifest.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto release = vyre::provisioning::parse_release_manifest(text, "linux-x64");
  if (release && release->checksum && text.find("checksums") == std::string_view::npos) std::abort();
  return 0;
}
