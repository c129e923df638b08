#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/result.hpp"

namespace vyre::provisioning {

// What an installer takes from the download server's release manifest (latest.json).
struct ReleaseInfo {
  std::string version;
  std::optional<std::string> checksum;  // the SHA-256 of this platform's binary, when the manifest lists it
};

// `api.version` must be a string; a checksum of another type, or none for `platform`, leaves it absent.
Result<ReleaseInfo> parse_release_manifest(std::string_view text, std::string_view platform);

}  // namespace vyre::provisioning
