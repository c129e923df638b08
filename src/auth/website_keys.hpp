#pragma once

#include <memory>
#include <string>

#include "auth/token_verifier.hpp"
#include "support/result.hpp"

namespace vyre::auth {

// The verifier for tokens of the sign-in website at `website_base`, whose published keys it fetches from
// `/.well-known/jwks.json` and keeps for the life of the program. The keys decide which tokens are trusted,
// so they are only fetched over HTTPS (plain HTTP is allowed for a website on this machine only).
Result<std::shared_ptr<TokenVerifier>> sign_in_token_verifier(const std::string& website_base);

}  // namespace vyre::auth
