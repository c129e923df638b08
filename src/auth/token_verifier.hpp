#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "support/json.hpp"
#include "support/result.hpp"

namespace vyre::auth {

class KeySet;

// Checks a sign-in token (a JSON Web Token) before any of its claims is trusted: three base64url parts, a
// signature by one of the sign-in website's published keys, and its validity period. Only RS256 and ES256 are
// accepted, and the algorithm must be the one of the key the token names: `none`, HMAC and an algorithm that
// does not fit the key are refused whatever the token's header says.
class TokenVerifier {
 public:
  // Fetches the website's key set (a JWKS document) as text.
  using FetchKeys = std::function<Result<std::string>()>;
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  explicit TokenVerifier(FetchKeys fetch_keys, Clock clock = std::chrono::system_clock::now,
                         std::chrono::seconds leeway = std::chrono::seconds(60));
  ~TokenVerifier();
  TokenVerifier(const TokenVerifier&) = delete;
  TokenVerifier& operator=(const TokenVerifier&) = delete;

  // The token's claims, or why it is refused. The key set is fetched on first use and kept; a token naming a
  // key that is not in it makes one fresh fetch, so rotated keys are picked up.
  Result<Json> verify(std::string_view token);

 private:
  Result<std::shared_ptr<const KeySet>> keys(bool refresh);

  FetchKeys fetch_keys_;
  Clock clock_;
  std::chrono::seconds leeway_;
  std::mutex lock_;
  std::shared_ptr<const KeySet> cached_;
};

// Decodes base64url text without padding (padding is tolerated); nothing for any other character.
std::optional<std::string> base64url_decode(std::string_view text);

}  // namespace vyre::auth
