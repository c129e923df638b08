/*
 * Signs tokens with freshly generated keys and checks which ones TokenVerifier accepts and the
 * exact message for each refusal. The helpers turn public keys into JWKs and build a token as
 * header, claims and signature, each base64url encoded and joined by dots. The fixture serves the
 * key set from published_ and counts the fetches, so a test can change the keys between two calls
 * and see whether the verifier asked again.
 */
#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>

#include "auth/token_verifier.hpp"

namespace vyre::auth {
namespace {

using namespace std::chrono_literals;
// The fixture's verifier and the claims share this fixed time, so the results do not depend on
// when the tests run.
const auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));

// Encodes without padding, as JWS requires. Bits collect in `buffer` and leave six at a time: "hi"
// is 01101000 01101001, which gives 26 (a), 6 (G) and four left-over bits 1001.
std::string base64url(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string text;
  unsigned buffer = 0;
  int bits = 0;
  for (unsigned char byte : bytes) {
    buffer = (buffer << 8) | byte;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      text.push_back(kAlphabet[(buffer >> bits) & 63]);
    }
  }
  // Left-over bits are filled up with zeros on the right: 1001 becomes 100100, which is 36 (k), so
  // "hi" ends up as "aGk".
  if (bits > 0) text.push_back(kAlphabet[(buffer << (6 - bits)) & 63]);
  return text;
}

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

// Gives the number as big-endian bytes without leading zeros, the form a JWK needs for n and e.
// The exponent 65537 becomes the bytes 01 00 01, encoded as "AQAB". OpenSSL allocates the number
// because `value` starts as null, so it is freed here.
std::string bignum_param(EVP_PKEY* key, const char* name) {
  BIGNUM* value = nullptr;
  EVP_PKEY_get_bn_param(key, name, &value);
  std::string bytes(static_cast<size_t>(BN_num_bytes(value)), '\0');
  BN_bn2bin(value, reinterpret_cast<unsigned char*>(bytes.data()));
  BN_free(value);
  return bytes;
}

Json rsa_jwk(EVP_PKEY* key, const std::string& kid) {
  return Json{{"kty", "RSA"},
              {"kid", kid},
              {"use", "sig"},
              {"alg", "RS256"},
              {"n", base64url(bignum_param(key, OSSL_PKEY_PARAM_RSA_N))},
              {"e", base64url(bignum_param(key, OSSL_PKEY_PARAM_RSA_E))}};
}

Json ec_jwk(EVP_PKEY* key, const std::string& kid) {
  // An uncompressed P-256 point is one marker byte followed by 32 bytes of x and 32 bytes of y.
  // The marker is skipped below, and both halves keep their leading zeros.
  unsigned char point[65];
  size_t length = 0;
  EVP_PKEY_get_octet_string_param(key, OSSL_PKEY_PARAM_PUB_KEY, point, sizeof point, &length);
  std::string raw(reinterpret_cast<char*>(point) + 1, 64);
  return Json{{"kty", "EC"},
              {"kid", kid},
              {"crv", "P-256"},
              {"x", base64url(raw.substr(0, 32))},
              {"y", base64url(raw.substr(32))}};
}

std::string sign(EVP_PKEY* key, std::string_view data) {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  size_t length = 0;
  EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, key);
  // The first call, without a buffer, only asks for the largest possible signature size.
  EVP_DigestSign(context, nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  std::string signature(length, '\0');
  EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                 reinterpret_cast<const unsigned char*>(data.data()), data.size());
  EVP_MD_CTX_free(context);
  // An ECDSA signature in DER form varies in length and can be shorter than the size first
  // reported.
  signature.resize(length);
  if (EVP_PKEY_get_base_id(key) != EVP_PKEY_EC) return signature;
  // DER to the two fixed-size halves a JWS carries.
  const auto* der = reinterpret_cast<const unsigned char*>(signature.data());
  // d2i_ECDSA_SIG moves the pointer it is given, which is why it gets `der` and not the string's
  // own data.
  ECDSA_SIG* ecdsa = d2i_ECDSA_SIG(nullptr, &der, static_cast<long>(signature.size()));
  std::string raw(64, '\0');
  // Pads on the left to 32 bytes. Without that, a shorter r would shift s out of its fixed place.
  BN_bn2binpad(ECDSA_SIG_get0_r(ecdsa), reinterpret_cast<unsigned char*>(raw.data()), 32);
  BN_bn2binpad(ECDSA_SIG_get0_s(ecdsa), reinterpret_cast<unsigned char*>(raw.data()) + 32, 32);
  ECDSA_SIG_free(ecdsa);
  return raw;
}

// A negative duration gives claims that have already expired.
Json claims_valid_for(std::chrono::seconds from_now) {
  return Json{{"sub", "user_1"},
              {"first_name", "Ada"},
              {"email", "ada@example.test"},
              {"exp", std::chrono::duration_cast<std::chrono::seconds>((kNow + from_now).time_since_epoch()).count()}};
}

class TokenVerification : public ::testing::Test {
 protected:
  void SetUp() override {
    rsa_.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{2048}));
    ec_.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    // This key is never in the initial set, so it can play a forger or a key that is rotated in
    // later.
    other_.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{2048}));
    published_ = Json{{"keys", Json::array({rsa_jwk(rsa_.get(), "rsa-1"), ec_jwk(ec_.get(), "ec-1")})}};
  }

  // The callback captures the fixture and serialises published_ at each fetch, so later changes to
  // the set are seen by the next fetch.
  TokenVerifier verifier() {
    return TokenVerifier(
        [this]() -> Result<std::string> {
          ++fetches_;
          return published_.dump();
        },
        [] { return kNow; }, 60s);
  }

  // The signature covers the encoded text, not the JSON, so the same string must be both signed
  // and sent.
  std::string token(EVP_PKEY* key, const Json& header, const Json& claims) {
    std::string signed_part = base64url(header.dump()) + "." + base64url(claims.dump());
    return signed_part + "." + base64url(sign(key, signed_part));
  }

  Key rsa_, ec_, other_;
  Json published_;
  int fetches_ = 0;
};

TEST_F(TokenVerification, AcceptsRs256AndEs256TokensAndAnswersTheClaims) {
  auto checker = verifier();
  auto rsa = checker.verify(token(rsa_.get(), {{"alg", "RS256"}, {"kid", "rsa-1"}}, claims_valid_for(1h)));
  ASSERT_TRUE(rsa) << rsa.error();
  EXPECT_EQ((*rsa)["first_name"], "Ada");
  auto ec = checker.verify(token(ec_.get(), {{"alg", "ES256"}, {"kid", "ec-1"}, {"typ", "JWT"}}, claims_valid_for(1h)));
  ASSERT_TRUE(ec) << ec.error();
  // Both keys came with the first fetch, so the second token and its different key type need no
  // other.
  EXPECT_EQ(fetches_, 1) << "the key set is kept between tokens";
  EXPECT_TRUE(checker.verify(token(rsa_.get(), {{"alg", "RS256"}, {"kid", "rsa-1"}}, claims_valid_for(-30s))))
      << "a little clock skew is forgiven";
}

TEST_F(TokenVerification, RefusesTokensThatMustNotBeTrusted) {
  const Json rsa_header{{"alg", "RS256"}, {"kid", "rsa-1"}};
  const std::string good = token(rsa_.get(), rsa_header, claims_valid_for(1h));
  // The slice includes the dot, so it can be appended directly to another header and claims.
  const std::string good_signature = good.substr(good.rfind('.'));

  Json not_yet = claims_valid_for(1h);
  not_yet["nbf"] = std::chrono::duration_cast<std::chrono::seconds>((kNow + 10min).time_since_epoch()).count();
  Json no_expiry = claims_valid_for(1h);
  no_expiry.erase("exp");
  // Validly signed times past the year 2262 overflowed the clock's nanoseconds and were accepted.
  Json far_not_before = claims_valid_for(1h);
  // 1e10 seconds falls in about the year 2286: beyond a 64-bit count of nanoseconds, yet a
  // plausible time, so the answer is "not valid yet". 1e300 is refused as out of range instead.
  far_not_before["nbf"] = 1e10;
  Json absurd_not_before = claims_valid_for(1h);
  absurd_not_before["nbf"] = 1e300;
  Json absurd_expiry = claims_valid_for(1h);
  absurd_expiry["exp"] = 1e300;
  Json negative_expiry = claims_valid_for(1h);
  // A time before 1970 counts as out of range, not merely as expired.
  negative_expiry["exp"] = -1;
  Json tampered = claims_valid_for(1h);
  tampered["email"] = "mallory@example.test";

  // HS256 "signed" with the published key's bytes, the classic confusion of a public key for a shared secret.
  const std::string public_bytes = published_["keys"][0].dump();
  const std::string hs_part =
      base64url(Json{{"alg", "HS256"}, {"kid", "rsa-1"}}.dump()) + "." + base64url(claims_valid_for(1h).dump());
  unsigned char mac[32];
  unsigned mac_length = 0;
  HMAC(EVP_sha256(), public_bytes.data(), static_cast<int>(public_bytes.size()),
       reinterpret_cast<const unsigned char*>(hs_part.data()), hs_part.size(), mac, &mac_length);

  // Each entry pairs a token with the message it must get. An ES256 header naming an RSA key shows
  // that the algorithm has to fit the key, not just be a known one. The last entry carries a
  // signature made for other claims and still has to be called malformed, so unreadable claims are
  // reported ahead of a bad signature.
  const std::pair<std::string, std::string> cases[] = {
      {token(rsa_.get(), rsa_header, claims_valid_for(-2min)), "The sign-in token has expired"},
      {token(rsa_.get(), rsa_header, not_yet), "The sign-in token is not valid yet"},
      {token(rsa_.get(), rsa_header, no_expiry), "The sign-in token has no expiry time"},
      {token(rsa_.get(), rsa_header, far_not_before), "The sign-in token is not valid yet"},
      {token(rsa_.get(), rsa_header, absurd_not_before), "The sign-in token's validity times are out of range"},
      {token(rsa_.get(), rsa_header, absurd_expiry), "The sign-in token's validity times are out of range"},
      {token(rsa_.get(), rsa_header, negative_expiry), "The sign-in token's validity times are out of range"},
      {token(rsa_.get(), {{"alg", "RS256"}, {"kid", "rsa-1"}, {"crit", Json::array({"exp"})}, {"exp", 1}},
             claims_valid_for(1h)),
       "The sign-in token needs an extension that is not understood"},
      {base64url(Json{{"alg", "none"}, {"kid", "rsa-1"}}.dump()) + "." + base64url(claims_valid_for(1h).dump()) + ".",
       "The sign-in token's algorithm is not accepted"},
      {hs_part + "." + base64url(std::string(reinterpret_cast<char*>(mac), mac_length)),
       "The sign-in token's algorithm is not accepted"},
      {token(rsa_.get(), {{"alg", "ES256"}, {"kid", "rsa-1"}}, claims_valid_for(1h)),
       "The sign-in token's algorithm is not accepted"},
      {base64url(rsa_header.dump()) + "." + base64url(tampered.dump()) + good_signature,
       "The sign-in token's signature is not valid"},
      {token(other_.get(), rsa_header, claims_valid_for(1h)), "The sign-in token's signature is not valid"},
      {token(rsa_.get(), {{"alg", "RS256"}}, claims_valid_for(1h)), "The sign-in token names no key"},
      {"only.two", "The sign-in token is malformed"},
      {good + ".extra", "The sign-in token is malformed"},
      {good.substr(0, good.find('.')) + ".%%%" + good_signature, "The sign-in token is malformed"},
      {base64url(rsa_header.dump()) + "." + base64url("not json") + good_signature, "The sign-in token is malformed"},
  };
  auto checker = verifier();
  for (const auto& [refused, reason] : cases) {
    auto result = checker.verify(refused);
    ASSERT_FALSE(result) << reason;
    EXPECT_EQ(result.error(), reason);
  }
}

TEST_F(TokenVerification, UnknownKeyIsLookedUpAgainOnceThenRefused) {
  auto checker = verifier();
  ASSERT_TRUE(checker.verify(token(rsa_.get(), {{"alg", "RS256"}, {"kid", "rsa-1"}}, claims_valid_for(1h))));
  // The website rotates in a new key after the set was fetched.
  published_["keys"].push_back(rsa_jwk(other_.get(), "rsa-2"));
  // The unknown key id causes a second fetch, which finds the new key.
  EXPECT_TRUE(checker.verify(token(other_.get(), {{"alg", "RS256"}, {"kid", "rsa-2"}}, claims_valid_for(1h))));
  EXPECT_EQ(fetches_, 2);
  auto unknown = checker.verify(token(other_.get(), {{"alg", "RS256"}, {"kid", "rsa-9"}}, claims_valid_for(1h)));
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error(), "The sign-in token was signed by an unknown key");
  // The third fetch still lacks "rsa-9", so the token is refused without further attempts.
  EXPECT_EQ(fetches_, 3);
}

TEST(TokenKeys, UnreachableKeySetIsReported) {
  // The fetch itself fails here, and its reason has to reach the caller behind the fixed prefix.
  TokenVerifier checker([]() -> Result<std::string> { return failure("Couldn't connect to server"); });
  auto result = checker.verify("eyJhbGciOiJSUzI1NiIsImtpZCI6ImsifQ.e30.c2ln");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "The sign-in website's keys could not be fetched: Couldn't connect to server");
}

// "-_8" holds the values 62, 63 and 60, whose bits form FB FF with two zero bits over. A single
// character carries six bits, too few for a byte, and "+" and "/" belong to the ordinary base64
// alphabet.
TEST(Base64Url, DecodesWithOrWithoutPaddingAndRefusesOtherAlphabets) {
  EXPECT_EQ(base64url_decode("aGk"), "hi");
  EXPECT_EQ(base64url_decode("aGk="), "hi");
  EXPECT_EQ(base64url_decode("-_8"), "\xfb\xff");
  EXPECT_EQ(base64url_decode("a+b/"), std::nullopt);
  EXPECT_EQ(base64url_decode("a"), std::nullopt);
}

}  // namespace
}  // namespace vyre::auth
