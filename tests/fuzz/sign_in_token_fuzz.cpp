// libFuzzer target: the sign-in token arrives in a vyre:// address and the key document from the website;
// both are checked before anything in them is trusted.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "auth/token_verifier.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string key_document = input.ConsumeRandomLengthString();
  const std::string token = input.ConsumeRemainingBytesAsString();
  vyre::auth::TokenVerifier verifier(
      [&]() -> vyre::Result<std::string> { return key_document; },
      [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)); });
  (void)verifier.verify(token);
  (void)vyre::auth::base64url_decode(token);
  return 0;
}
