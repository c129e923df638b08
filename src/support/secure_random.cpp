#include "support/secure_random.hpp"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <array>

namespace vyre::support {

Result<std::string> secure_random_text(std::size_t length, std::string_view alphabet) {
  if (alphabet.empty() || alphabet.size() > 256) return failure("The alphabet must hold 1 to 256 characters");
  // A byte is taken only below the largest multiple of the alphabet's size, so that no character is favoured
  // by the remainder; the others are drawn again.
  const unsigned limit = 256 - 256 % static_cast<unsigned>(alphabet.size());
  std::string text;
  std::array<unsigned char, 64> pool{};
  while (text.size() < length) {
    if (RAND_bytes(pool.data(), static_cast<int>(pool.size())) != 1) {
      const char* reason = ERR_reason_error_string(ERR_get_error());
      return failure("Secure random source failed: " + std::string(reason != nullptr ? reason : "unknown error"));
    }
    for (unsigned char byte : pool) {
      if (byte >= limit) continue;
      text.push_back(alphabet[byte % alphabet.size()]);
      if (text.size() == length) break;
    }
  }
  return text;
}

}  // namespace vyre::support
