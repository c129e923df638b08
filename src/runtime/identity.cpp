/*
 * Creates, stores and reads the record that identifies this installation. Loading goes from the
 * file's presence to its text to the parsed record, and a failure at one step ends the load.
 * Generation starts with such a load to decide between keeping the old slug and drawing a new one,
 * then writes the record back.
 */
#include "runtime/identity.hpp"

#include <system_error>

#include "support/atomic_file.hpp"
#include "support/secure_random.hpp"

namespace vyre::runtime {
namespace {

constexpr char kIdentityFileName[] = "identity.json";
constexpr char kNotInitialized[] = "Identity not initialized. Run setup wizard.";
constexpr char kFallbackSlug[] = "vyre";

}  // namespace

Json to_json(const Identity& identity) {
  return Json{{"slug", identity.slug}, {"installed_at", identity.installed_at}, {"version", identity.version}};
}

std::string identity_file_text(const Identity& identity) { return to_json(identity).dump(2); }

std::string installed_at_text(std::chrono::system_clock::time_point now) {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  // The cast drops the fraction towards zero, and the clamp turns earlier moments into 0:
  // 1734201000.9 s gives "1734201000Z", -5 s gives "0Z".
  return std::to_string(seconds < 0 ? 0 : seconds) + "Z";
}

Result<Identity> parse_identity_file(std::string_view text) {
  try {
    const Json document = Json::parse(text);
    // at() throws for a missing member and get() for one that is not a string; both derive from
    // Json::exception, so the catch below covers them together with syntax errors.
    return Identity{document.at("slug").get<std::string>(), document.at("installed_at").get<std::string>(),
                    document.at("version").get<std::string>()};
  } catch (const Json::exception& error) {
    return failure(error.what());
  }
}

Result<Identity> load_identity(const std::filesystem::path& config_dir) {
  const auto path = config_dir / kIdentityFileName;
  std::error_code ec;
  // A file that exists but cannot be read passes this test and reports the read error below
  // instead of the setup text.
  if (auto metadata = std::filesystem::status(path, ec); ec || !std::filesystem::exists(metadata)) {
    return failure(kNotInitialized);
  }
  auto text = support::read_whole_file(path);
  if (!text) return failure(text.error());
  return parse_identity_file(*text);
}

Result<Identity> generate_identity(const std::filesystem::path& config_dir, std::string_view version,
                                   std::chrono::system_clock::time_point now) {
  Identity identity;
  if (auto existing = load_identity(config_dir)) {
    identity = std::move(*existing);
  } else {
    auto slug = support::secure_random_text(kSlugLength, kSlugAlphabet);
    if (!slug) return failure(slug.error());
    identity.slug = std::move(*slug);
    identity.installed_at = installed_at_text(now);
  }
  // Stamped on both branches, so a kept identity gets the new version while its slug and creation
  // time stay.
  identity.version = version;
  if (auto written = support::write_file_atomically(config_dir / kIdentityFileName, identity_file_text(identity));
      !written) {
    // A new slug that did not reach the disk is not handed out, since the next load could not find
    // it again.
    return failure(written.error());
  }
  return identity;
}

std::string installation_slug(const std::filesystem::path& config_dir) {
  auto identity = load_identity(config_dir);
  return identity ? identity->slug : kFallbackSlug;
}

}  // namespace vyre::runtime
