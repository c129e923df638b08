/*
 * Builds the service's addresses and takes host and port out of an address. url_host and url_port
 * both cut out the authority first and then look for the port's colon, so they agree on where the
 * host ends. The helpers return views into the caller's text, and the host is copied before it
 * leaves.
 */
#include "runtime/service_address.hpp"

namespace vyre::runtime {

std::string local_api_url() { return "http://localhost:" + std::to_string(kApiPort); }

std::string health_url(std::string_view api_url) { return std::string(api_url) + std::string(kHealthPath); }

namespace {

// "host:port" of an address: what follows the scheme, up to the path, query or fragment; user info dropped.
std::string_view authority_of(std::string_view url) {
  // The scheme must go first, or the search for "/" below would stop inside "://".
  if (auto scheme_end = url.find("://"); scheme_end != std::string_view::npos) url.remove_prefix(scheme_end + 3);
  url = url.substr(0, url.find_first_of("/?#"));
  if (auto at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
  return url;
}

// Where the port's colon is in an authority, if it has one ("[::1]:80" has, "[::1]" and "::1" have not).
std::optional<size_t> port_colon(std::string_view authority) {
  const auto colon = authority.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  if (authority.starts_with('[')) {
    const auto closing = authority.find(']');
    return closing != std::string_view::npos && colon == closing + 1 ? std::optional(colon) : std::nullopt;
  }
  // Several colons without brackets mean a bare IPv6 address, so a colon counts as the port's when
  // it is the sole one.
  return authority.find(':') == colon ? std::optional(colon) : std::nullopt;
}

}  // namespace

std::string url_host(std::string_view url) {
  auto authority = authority_of(url);
  if (auto colon = port_colon(authority)) authority = authority.substr(0, *colon);
  // The port has to be gone by now, as "[::1]:8420" does not end with a bracket; "[::1]" becomes
  // "::1".
  if (authority.starts_with('[') && authority.ends_with(']')) authority = authority.substr(1, authority.size() - 2);
  return std::string(authority);
}

std::optional<int> url_port(std::string_view url) {
  const auto authority = authority_of(url);
  const auto colon = port_colon(authority);
  if (!colon) return std::nullopt;
  const auto digits = authority.substr(*colon + 1);
  // Five digits are enough for 65535 and keep the sum below at 99999 or less, so the int cannot
  // overflow.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  int port = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  return port >= 1 && port <= 65535 ? std::optional(port) : std::nullopt;
}

}  // namespace vyre::runtime
