#include "provisioning/ssh_config_parser.hpp"

#include <charconv>
#include <optional>

#include "support/text_trim.hpp"

namespace vyre::provisioning {
namespace {

std::string lower_case(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

// A decimal port with an optional leading plus sign; anything else (a sign of minus, other characters, a value
// past 65535) falls back to the default port.
std::uint16_t port_or_default(std::string_view value) {
  if (value.starts_with('+')) value.remove_prefix(1);
  std::uint16_t port = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
  if (value.empty() || value.front() == '-' || error != std::errc() || end != value.data() + value.size()) return 22;
  return port;
}

std::string with_home_for_tilde(std::string_view value, std::string_view home) {
  std::string expanded;
  for (char c : value) {
    if (c == '~') expanded += home;
    else expanded += c;
  }
  return expanded;
}

}  // namespace

std::vector<SshHost> parse_ssh_config(std::string_view text, std::string_view home) {
  std::vector<SshHost> hosts;
  std::optional<SshHost> open;
  auto close_open_entry = [&] {
    if (open && open->alias.find('*') == std::string::npos) hosts.push_back(std::move(*open));
    open.reset();
  };

  while (!text.empty()) {
    auto line_end = text.find('\n');
    std::string_view line = text.substr(0, line_end);
    text.remove_prefix(line_end == std::string_view::npos ? text.size() : line_end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);

    line = support::trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    auto gap = line.find_first_of(support::kAsciiWhiteSpace);
    // "HostName=example" has no white space to split at and is not read, as a keyword alone is not.
    if (gap == std::string_view::npos) continue;
    const std::string keyword = lower_case(line.substr(0, gap));
    const std::string_view value = support::trimmed(line.substr(gap));

    if (keyword == "host") {
      close_open_entry();
      open.emplace();
      open->alias = value;
    } else if (!open) {
      continue;
    } else if (keyword == "hostname") {
      open->hostname = value;
    } else if (keyword == "user") {
      open->user = value;
    } else if (keyword == "port") {
      open->port = port_or_default(value);
    } else if (keyword == "identityfile") {
      open->identity_file = with_home_for_tilde(value, home);
    }
  }
  close_open_entry();
  return hosts;
}

}  // namespace vyre::provisioning
