#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/service_address.hpp"
#include "support/json.hpp"
#include "support/result.hpp"

namespace vyre::runtime {

// Where the API service is and at which URLs it answers.
struct AppMode {
  std::string mode = "local";
  std::string api_url = local_api_url();
  std::string web_url = "http://localhost:3000";
  std::string ssh_host;
  // The service on the remote host listens on its loopback only and is reached through an SSH tunnel.
  bool through_ssh = false;

  bool operator==(const AppMode&) const = default;
};

// The record's keys in order; "through_ssh" only when set, so a record of a directly reached service keeps the
// four keys that earlier versions wrote and read.
Json to_json(const AppMode& mode);

// The exact bytes of mode.json: two-space indent, keys in record order, no trailing line feed.
std::string mode_file_text(const AppMode& mode);

// Strict reading: the three URL fields are required strings, ssh_host an optional string, through_ssh an
// optional boolean, other keys are ignored; a repeated key, a value of another type, trailing text or invalid UTF-8
// reject the whole text.
std::optional<AppMode> parse_mode_file(std::string_view text);

// The record that set_mode stores for the given request. Only "remote" keeps the URL, the SSH host and the
// choice of reaching the service through SSH.
AppMode mode_for_request(std::string_view mode, const std::optional<std::string>& url,
                         const std::optional<std::string>& ssh_host, bool through_ssh = false);

// mode.json in the configuration directory; the defaults whenever it is missing, unreadable or invalid.
AppMode read_mode(const std::filesystem::path& config_dir);

// Replaces mode.json whole; a failed write leaves the previous file.
Status write_mode(const std::filesystem::path& config_dir, const AppMode& mode);

}  // namespace vyre::runtime
