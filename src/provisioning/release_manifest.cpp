/*
 * Reads the version and one platform's checksum from the release manifest; the version is
 * required, the checksum optional.
 */
#include "provisioning/release_manifest.hpp"

#include "support/json.hpp"

namespace vyre::provisioning {

Result<ReleaseInfo> parse_release_manifest(std::string_view text, std::string_view platform) {
  Json manifest;
  try {
    manifest = Json::parse(text);
  } catch (const Json::exception& error) {
    return failure(std::string("Invalid latest.json: ") + error.what());
  }
  // Each level is tested before it is indexed, so valid JSON of another shape, such as [], ends as
  // a null pointer and the error below.
  const Json* version = manifest.is_object() && manifest.contains("api") && manifest["api"].is_object() &&
                                manifest["api"].contains("version")
                            ? &manifest["api"]["version"]
                            : nullptr;
  if (version == nullptr || !version->is_string()) return failure("Missing api.version in latest.json");
  ReleaseInfo release{version->get<std::string>(), std::nullopt};
  if (manifest.contains("checksums") && manifest["checksums"].is_object()) {
    const Json& checksums = manifest["checksums"];
    // A missing entry or one that is not a string leaves the checksum empty, and download_verified
    // then makes no comparison.
    if (auto found = checksums.find(platform); found != checksums.end() && found->is_string()) {
      release.checksum = found->get<std::string>();
    }
  }
  return release;
}

}  // namespace vyre::provisioning
