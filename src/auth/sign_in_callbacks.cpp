/*
 * Turns a `vyre` address sent by the sign-in website into a token and a name that wait in memory
 * until the page takes them. Receiving checks the scheme, the length and the escapes before the
 * query is split, and stores nothing unless a token is found. Storing and taking share one lock
 * for the token and another for the name; they are held one after the other, never nested, so they
 * cannot deadlock.
 */
#include "auth/sign_in_callbacks.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "support/percent_decoding.hpp"

namespace vyre::auth {
namespace {

// A sign-in callback is a short address with a token of a few kilobytes; anything far longer is not one.
constexpr size_t kLongestCallback = 64 * 1024;

std::optional<std::string> first_named(const std::vector<std::pair<std::string, std::string>>& parameters,
                                       std::string_view name) {
  auto found = std::ranges::find(parameters, name, &std::pair<std::string, std::string>::first);
  if (found == parameters.end()) return std::nullopt;
  return found->second;
}

}  // namespace

std::string url_scheme(std::string_view url) {
  auto colon = url.find(':');
  // A found colon guarantees that url[0] exists. The cast matters because std::isalpha is
  // undefined for a negative char, which any non-ASCII byte may be.
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  std::string scheme(url.substr(0, colon));
  const bool valid =
      std::ranges::all_of(scheme, [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
  if (!valid) return {};
  std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

// Cuts the fragment off first, then splits at each '&' and at the first '=' of a pair.
// "?a=1&&b&c=x=y#f" gives (a, "1"), (b, "") and (c, "x=y"): the empty pair is skipped and a name
// without '=' gets an empty value.
std::vector<std::pair<std::string, std::string>> query_parameters(std::string_view url) {
  std::vector<std::pair<std::string, std::string>> parameters;
  auto question = url.find('?');
  if (question == std::string_view::npos) return parameters;
  std::string_view query = url.substr(question + 1);
  query = query.substr(0, query.find('#'));
  while (!query.empty()) {
    auto amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    if (!pair.empty()) {
      auto equals = pair.find('=');
      std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
      parameters.emplace_back(support::percent_decode(pair.substr(0, equals), /*plus_is_space=*/true),
                              support::percent_decode(value, /*plus_is_space=*/true));
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return parameters;
}

bool SignInCallbacks::receive(std::string_view url) {
  if (url_scheme(url) != "vyre") return false;
  // Neither a huge address nor one with broken escapes came from the sign-in website: it never reaches the page.
  if (url.size() > kLongestCallback || support::has_malformed_escape(url)) return false;
  const auto parameters = query_parameters(url);
  auto token = first_named(parameters, "token");
  if (!token) return false;
  {
    std::lock_guard lock(token_lock_);
    token_ = std::move(token);
  }
  if (auto name = first_named(parameters, "name")) {
    std::lock_guard lock(name_lock_);
    name_ = std::move(name);
  }
  return true;
}

std::optional<std::string> SignInCallbacks::take_token() {
  std::lock_guard lock(token_lock_);
  // std::exchange is needed here: moving out of the optional would leave it engaged with a
  // moved-from string, and the next take would return that instead of nothing.
  return std::exchange(token_, std::nullopt);
}

std::optional<std::string> SignInCallbacks::take_name() {
  std::lock_guard lock(name_lock_);
  return std::exchange(name_, std::nullopt);
}

std::string sign_in_page_address(std::string_view website_base, std::string_view mode) {
  const char* page = mode == "signup" ? "sign-up" : "sign-in";
  return std::string(website_base) + "/auth/" + page + "?desktop=1";
}

}  // namespace vyre::auth
