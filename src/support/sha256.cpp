/*
 * Hashes a file with OpenSSL's SHA-256 by feeding fixed-size blocks into a running digest. The
 * digest object is set up on construction, takes bytes in file order and is finished once, at end
 * of file. Open and read errors are returned as text, while a failed digest set-up ends the
 * program.
 */
#include "support/sha256.hpp"

#include <fcntl.h>
#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "support/unique_fd.hpp"
#include "support/unique_handle.hpp"

namespace vyre::support {
namespace {

using DigestContext = UniqueHandle<EVP_MD_CTX, EVP_MD_CTX_free>;

class Sha256 {
 public:
  Sha256() : context_(EVP_MD_CTX_new()) {
    // Allocation and set-up of a built-in digest fail only when memory is gone: a programmer-level fault.
    if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1) std::abort();
  }
  void add(std::string_view bytes) { EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()); }
  // Finishes the digest, so it may be called once and nothing can be added afterwards.
  std::string hex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_.get(), digest.data(), &length);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
      // High half first: the byte 0xAF becomes "af".
      text.push_back(kDigits[digest[i] >> 4]);
      text.push_back(kDigits[digest[i] & 0x0f]);
    }
    return text;
  }

 private:
  DigestContext context_;
};

}  // namespace

Result<std::string> sha256_hex_of_file(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return failure(std::generic_category().message(errno));
  Sha256 digest;
  std::array<char, 256 * 1024> block{};
  for (;;) {
    ssize_t got = ::read(fd.get(), block.data(), block.size());
    if (got < 0) {
      // A signal interrupted the read before any data came, so nothing is lost by trying again.
      if (errno == EINTR) continue;
      return failure(std::generic_category().message(errno));
    }
    // Zero means end of file; an empty file gets here at once and yields the digest of no bytes.
    if (got == 0) return digest.hex();
    digest.add(std::string_view(block.data(), static_cast<size_t>(got)));
  }
}

}  // namespace vyre::support
