/*
 * Decides whether a sign-in token's claims may be returned. Verification splits the token, decodes
 * its parts, checks the header, looks the named key up in a cached key set, checks the signature
 * and only then compares the times. The key set is parsed from the website's JSON into OpenSSL
 * keys, each stored with the algorithm its type implies, so the token's header can only agree with
 * that algorithm and never choose it. A parsed set is immutable and shared by pointer; a refresh
 * replaces the pointer under the lock while verifications already running keep the set they hold.
 */
#include "auth/token_verifier.hpp"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <map>
#include <vector>

#include "support/unique_handle.hpp"

namespace vyre::auth {
namespace {

using support::UniqueHandle;
using PKeyPtr = UniqueHandle<EVP_PKEY, EVP_PKEY_free>;
using PKeyContextPtr = UniqueHandle<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;
using MdContextPtr = UniqueHandle<EVP_MD_CTX, EVP_MD_CTX_free>;
using BigNumPtr = UniqueHandle<BIGNUM, BN_free>;
using ParamBuildPtr = UniqueHandle<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>;
using ParamsPtr = UniqueHandle<OSSL_PARAM, OSSL_PARAM_free>;
using EcdsaSigPtr = UniqueHandle<ECDSA_SIG, ECDSA_SIG_free>;

enum class Algorithm { RS256, ES256 };

// The algorithm comes from the key's type in the key set, not from a token; verification compares
// the token's claim against it.
struct PublicKey {
  Algorithm algorithm;
  PKeyPtr key;
};

// Expects a JSON object. An absent member, one that is not a string and one that is not base64url
// all give nothing, so callers need one test for all three.
std::optional<std::string> member_bytes(const Json& jwk, const char* name) {
  auto found = jwk.find(name);
  if (found == jwk.end() || !found->is_string()) return std::nullopt;
  return base64url_decode(found->get<std::string>());
}

// Converting the builder is what copies the pushed values out: the numbers and buffers that the
// caller pushed must stay alive until this returns. Any failed step gives a null key, which
// callers must test.
PKeyPtr key_from_params(const char* type, OSSL_PARAM_BLD* builder) {
  ParamsPtr params(OSSL_PARAM_BLD_to_param(builder));
  PKeyContextPtr context(EVP_PKEY_CTX_new_from_name(nullptr, type, nullptr));
  EVP_PKEY* key = nullptr;
  if (!params || !context || EVP_PKEY_fromdata_init(context.get()) <= 0 ||
      EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0) {
    return nullptr;
  }
  return PKeyPtr(key);
}

// Reads the bytes as an unsigned big-endian number, the form in which both key members and
// signature halves arrive. Empty input would read as zero, so rsa_key refuses it beforehand.
BigNumPtr big_number(const std::string& bytes) {
  return BigNumPtr(
      BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), nullptr));
}

std::optional<PublicKey> rsa_key(const Json& jwk) {
  auto n = member_bytes(jwk, "n");
  auto e = member_bytes(jwk, "e");
  if (!n || !e || n->empty() || e->empty()) return std::nullopt;
  BigNumPtr modulus = big_number(*n), exponent = big_number(*e);
  ParamBuildPtr builder(OSSL_PARAM_BLD_new());
  if (!modulus || !exponent || !builder ||
      !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) ||
      !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get())) {
    return std::nullopt;
  }
  PKeyPtr key = key_from_params("RSA", builder.get());
  // The size is measured on the number itself, so leading zero bytes in the encoded modulus do not
  // make a short key look longer.
  if (!key || EVP_PKEY_get_bits(key.get()) < 2048) return std::nullopt;  // short RSA keys are not trusted
  return PublicKey{Algorithm::RS256, std::move(key)};
}

// Builds the 65-byte point that OpenSSL reads: the marker byte 4, then 32 bytes of x and 32 of y.
// A coordinate of another length is refused, because it would shift the boundary between the two.
// OpenSSL knows the curve P-256 as prime256v1.
std::optional<PublicKey> p256_key(const Json& jwk) {
  auto x = member_bytes(jwk, "x");
  auto y = member_bytes(jwk, "y");
  if (jwk.value("crv", "") != "P-256" || !x || !y || x->size() != 32 || y->size() != 32) return std::nullopt;
  std::string point = "\x04" + *x + *y;  // uncompressed point
  ParamBuildPtr builder(OSSL_PARAM_BLD_new());
  if (!builder || !OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0) ||
      !OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size())) {
    return std::nullopt;
  }
  PKeyPtr key = key_from_params("EC", builder.get());
  if (!key) return std::nullopt;
  return PublicKey{Algorithm::ES256, std::move(key)};
}

const char* algorithm_name(Algorithm algorithm) { return algorithm == Algorithm::RS256 ? "RS256" : "ES256"; }

bool verify_signature(const PublicKey& key, std::string_view signed_part, std::string signature) {
  if (key.algorithm == Algorithm::ES256) {
    // A JWS carries the two 32-byte halves of the ECDSA signature side by side; OpenSSL wants DER.
    if (signature.size() != 64) return false;
    EcdsaSigPtr ecdsa(ECDSA_SIG_new());
    BigNumPtr r = big_number(signature.substr(0, 32)), s = big_number(signature.substr(32));
    // The set0 call takes ownership of both numbers only when it succeeds. On failure r and s
    // still belong to their handles, which is why they are released after this test and not
    // before.
    if (!ecdsa || !r || !s || !ECDSA_SIG_set0(ecdsa.get(), r.get(), s.get())) return false;
    (void)r.release();  // now owned by the signature
    (void)s.release();
    // Starting from a null pointer makes OpenSSL allocate the buffer, so it has to be given back
    // with OPENSSL_free once its bytes are copied.
    unsigned char* der = nullptr;
    int length = i2d_ECDSA_SIG(ecdsa.get(), &der);
    if (length <= 0) return false;
    signature.assign(reinterpret_cast<char*>(der), static_cast<size_t>(length));
    OPENSSL_free(der);
  }
  MdContextPtr context(EVP_MD_CTX_new());
  // OpenSSL answers 1 for a match, 0 for a mismatch and may answer a negative number for an error.
  // Comparing with 1 matters: a plain truth test would accept an error as a match.
  return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.key.get()) == 1 &&
         EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(signed_part.data()), signed_part.size()) == 1;
}

// The last second of the year 9999: a time claim beyond it is no date any website means.
constexpr double kLatestSensibleSecond = 253402300799.0;

// A time claim in whole seconds since 1970, or nothing when the claim is absent or not a number. Times are
// compared as plain second counts, which cannot overflow inside the sensible range; a claim outside it (before
// 1970, past 9999, not finite) is an error rather than a time.
Result<std::optional<long long>> time_claim(const Json& claims, const char* name) {
  auto found = claims.find(name);
  if (found == claims.end() || !found->is_number()) return std::optional<long long>();
  const double seconds = found->get<double>();
  // The condition is written as a negated range so that NaN, for which both comparisons are false,
  // is refused too. The check also has to precede the cast below, which is undefined for a value
  // that does not fit.
  if (!(seconds >= 0 && seconds <= kLatestSensibleSecond)) {
    return failure("The sign-in token's validity times are out of range");
  }
  return std::optional<long long>(static_cast<long long>(seconds));
}

}  // namespace

// The website's published keys by key id. Keys of other types, curves or uses are left out.
class KeySet {
 public:
  // One unusable key does not spoil the list: it is skipped and the rest are kept, so a set may
  // even end up empty. Only a document without a "keys" array is an error.
  static Result<std::shared_ptr<const KeySet>> parse(std::string_view text) {
    Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!document.is_object() || !document.contains("keys") || !document["keys"].is_array()) {
      return failure("The sign-in website's key list could not be read");
    }
    auto set = std::make_shared<KeySet>();
    for (const Json& jwk : document["keys"]) {
      if (!jwk.is_object() || !jwk.contains("kid") || !jwk["kid"].is_string()) continue;
      if (jwk.contains("use") && jwk["use"] != "sig") continue;
      std::optional<PublicKey> key;
      const std::string type = jwk.value("kty", "");
      if (type == "RSA") key = rsa_key(jwk);
      if (type == "EC") key = p256_key(jwk);
      // A key that names its algorithm must name the one its type gives.
      if (key && jwk.contains("alg") && jwk["alg"] != algorithm_name(key->algorithm)) key.reset();
      // emplace keeps the entry that is already there, so of several usable keys with the same id
      // the first one counts.
      if (key) set->keys_.emplace(jwk["kid"].get<std::string>(), std::move(*key));
    }
    return std::shared_ptr<const KeySet>(std::move(set));
  }

  // The pointer leads into this set's map, so the caller must hold the set's shared_ptr for as
  // long as it uses the key.
  const PublicKey* find(const std::string& kid) const {
    auto found = keys_.find(kid);
    return found == keys_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, PublicKey> keys_;
};

// Collects six bits per character and emits a byte whenever eight are there. "TWE" is 19, 22, 4:
// after two characters 12 bits hold 1238, whose upper eight are 77 ('M'); the third leaves 10
// bits, whose upper eight are 97 ('a').
std::optional<std::string> base64url_decode(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  unsigned buffer = 0;
  int bits = 0;
  for (char c : text) {
    int value;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    else if (c >= '0' && c <= '9') value = c - '0' + 52;
    else if (c == '-') value = 62;
    else if (c == '_') value = 63;
    else return std::nullopt;
    // The buffer is never cleared. At most 12 of its low bits are still wanted, and older ones
    // drop off the top, which is well defined for an unsigned value.
    buffer = (buffer << 6) | static_cast<unsigned>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  if (bits >= 6) return std::nullopt;  // one character alone cannot end a group
  return bytes;
}

TokenVerifier::TokenVerifier(FetchKeys fetch_keys, Clock clock, std::chrono::seconds leeway)
    : fetch_keys_(std::move(fetch_keys)), clock_(std::move(clock)), leeway_(leeway) {}

TokenVerifier::~TokenVerifier() = default;

// The lock is held during the fetch, so callers that arrive meanwhile wait and, unless they ask
// for a refresh, then find the set cached. A failed fetch or parse returns the error but leaves
// the earlier set in place for later calls.
Result<std::shared_ptr<const KeySet>> TokenVerifier::keys(bool refresh) {
  std::lock_guard lock(lock_);
  if (cached_ && !refresh) return cached_;
  auto text = fetch_keys_();
  if (!text) return failure("The sign-in website's keys could not be fetched: " + text.error());
  auto parsed = KeySet::parse(*text);
  if (parsed) cached_ = *parsed;
  return parsed;
}

Result<Json> TokenVerifier::verify(std::string_view token) {
  const auto first_dot = token.find('.');
  // Exactly two dots are required. In "a.b.c" they are at 1 and 3, and the payload is the 3 - 1 -
  // 1 = 1 character from position 2.
  const auto second_dot = first_dot == std::string_view::npos ? first_dot : token.find('.', first_dot + 1);
  if (second_dot == std::string_view::npos || token.find('.', second_dot + 1) != std::string_view::npos) {
    return failure("The sign-in token is malformed");
  }
  auto header_text = base64url_decode(token.substr(0, first_dot));
  auto payload_text = base64url_decode(token.substr(first_dot + 1, second_dot - first_dot - 1));
  auto signature = base64url_decode(token.substr(second_dot + 1));
  if (!header_text || !payload_text || !signature) return failure("The sign-in token is malformed");
  Json header = Json::parse(*header_text, nullptr, false);
  Json claims = Json::parse(*payload_text, nullptr, false);
  if (!header.is_object() || !claims.is_object()) return failure("The sign-in token is malformed");

  const std::string algorithm =
      header.contains("alg") && header["alg"].is_string() ? header["alg"].get<std::string>() : "";
  // Refusing here, before any key is looked up, means a token with another algorithm causes no
  // fetch.
  if (algorithm != "RS256" && algorithm != "ES256") return failure("The sign-in token's algorithm is not accepted");
  if (!header.contains("kid") || !header["kid"].is_string()) return failure("The sign-in token names no key");
  // This checker understands no header extension, and a token that marks any as critical must be refused.
  if (header.contains("crit")) return failure("The sign-in token needs an extension that is not understood");
  const std::string kid = header["kid"].get<std::string>();

  auto set = keys(/*refresh=*/false);
  if (!set) return failure(set.error());
  const PublicKey* key = (*set)->find(kid);
  if (key == nullptr) {
    // Assigning the new set may free the old one; that is harmless only because the key pointer is
    // null here and is looked up again below.
    set = keys(/*refresh=*/true);
    if (!set) return failure(set.error());
    key = (*set)->find(kid);
  }
  if (key == nullptr) return failure("The sign-in token was signed by an unknown key");
  if (algorithm != algorithm_name(key->algorithm)) return failure("The sign-in token's algorithm is not accepted");
  // The signature covers the encoded header, the dot and the encoded payload exactly as received,
  // not the decoded JSON.
  if (signature->empty() || !verify_signature(*key, token.substr(0, second_dot), *signature)) {
    return failure("The sign-in token's signature is not valid");
  }

  const long long now = std::chrono::duration_cast<std::chrono::seconds>(clock_().time_since_epoch()).count();
  const long long leeway = leeway_.count();
  auto expires = time_claim(claims, "exp");
  auto not_before = time_claim(claims, "nbf");
  if (!expires) return failure(expires.error());
  if (!not_before) return failure(not_before.error());
  const std::optional<long long> expiry = *expires, start = *not_before;
  if (!expiry) return failure("The sign-in token has no expiry time");
  // The leeway widens both ends to absorb clock differences. With 60 seconds, an expiry of 1000 is
  // accepted up to 1060 and refused from 1061; a start of 1000 is accepted from 940.
  if (*expiry + leeway < now) return failure("The sign-in token has expired");
  if (start && *start - leeway > now) return failure("The sign-in token is not valid yet");
  return claims;
}

}  // namespace vyre::auth
