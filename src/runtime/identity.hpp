#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/json.hpp"
#include "support/result.hpp"

namespace vyre::runtime {

// Who this installation is: the slug names everything it puts on the machine.
struct Identity {
  std::string slug;
  std::string installed_at;  // whole seconds since 1970 followed by "Z"
  std::string version;       // the program version that last wrote the file

  bool operator==(const Identity&) const = default;
};

inline constexpr std::string_view kSlugAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::size_t kSlugLength = 8;

Json to_json(const Identity& identity);

// The exact bytes of identity.json: two-space indent, keys in record order, no trailing line feed.
std::string identity_file_text(const Identity& identity);

// "1734201000Z"; "0Z" for a moment before 1970.
std::string installed_at_text(std::chrono::system_clock::time_point now);

// The identity in the text of an identity file: the three members must be strings; other members are ignored.
Result<Identity> parse_identity_file(std::string_view text);

// identity.json of the configuration directory. A missing file fails with the text that sends the user to
// the setup wizard; an unreadable or invalid one with the system's or the JSON reader's text.
Result<Identity> load_identity(const std::filesystem::path& config_dir);

// Keeps the slug and creation time of a valid identity and stamps `version`; anything else (no file, an
// invalid one) is replaced by a new identity. The file is written whole; a failed write leaves the old one.
Result<Identity> generate_identity(const std::filesystem::path& config_dir, std::string_view version,
                                   std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// The slug that names the installed service's files: the identity's, or "vyre" when none can be loaded.
std::string installation_slug(const std::filesystem::path& config_dir);

}  // namespace vyre::runtime
