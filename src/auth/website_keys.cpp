/*
 * Hands out one token verifier per website address and supplies it with the function that
 * downloads the website's keys. The address is checked when the verifier is requested, and each
 * redirect is checked again during a download. The verifiers live in a static map behind a lock,
 * so callers with the same address share one key cache.
 */
#include "auth/website_keys.hpp"

#include <map>
#include <mutex>

#include "support/http_client.hpp"

namespace vyre::auth {
namespace {

constexpr auto kKeysTimeout = std::chrono::seconds(10);
constexpr int kMostRedirects = 5;
constexpr const char* kHttpsOnly = "The sign-in website's keys are only fetched over HTTPS";

// Each local prefix ends in a colon or slash so that a longer host name which merely begins with
// "localhost" does not match.
bool trusted_transport(const std::string& base) {
  if (base.starts_with("https://")) return true;
  for (const char* local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/",
                            "http://[::1]:", "http://[::1]/"}) {
    if (base.starts_with(local)) return true;
  }
  return base == "http://127.0.0.1" || base == "http://localhost";
}

// Redirects are followed one hop at a time, each held to the same transport rule as the first address: a
// website on HTTPS cannot send its keys' readers to plain HTTP.
Result<std::string> fetch_keys(std::string url) {
  support::HttpOptions options;
  options.total_timeout = kKeysTimeout;
  options.follow_redirects = false;
  // Hops 0 to 5 allow six requests, hence five redirects; a sixth redirect ends the loop with the
  // error below.
  for (int hop = 0; hop <= kMostRedirects; ++hop) {
    auto response = support::http_get(url, options);
    if (!response) return failure(response.error());
    if (response->redirect_url.empty()) {
      if (!response->status.ok()) return failure("HTTP " + response->status.text());
      return std::move(response->body);
    }
    if (!trusted_transport(response->redirect_url)) return failure(kHttpsOnly);
    url = std::move(response->redirect_url);
  }
  return failure("Too many redirects");
}

}  // namespace

Result<std::shared_ptr<TokenVerifier>> sign_in_token_verifier(const std::string& website_base) {
  if (!trusted_transport(website_base)) {
    return failure(kHttpsOnly);
  }
  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<TokenVerifier>> verifiers;
  std::lock_guard guard(lock);
  auto& verifier = verifiers[website_base];
  if (!verifier) {
    const std::string url = website_base + "/.well-known/jwks.json";
    // The lambda copies the address because the verifier calls it long after this function has
    // returned.
    verifier = std::make_shared<TokenVerifier>([url] { return fetch_keys(url); });
  }
  return verifier;
}

}  // namespace vyre::auth
