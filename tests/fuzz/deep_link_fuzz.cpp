// libFuzzer target: any program on the desktop can hand the window a vyre:// address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "auth/sign_in_callbacks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view url(reinterpret_cast<const char*>(data), size);
  vyre::auth::SignInCallbacks callbacks;
  const bool stored = callbacks.receive(url);
  // Only a vyre address with a token stores one, and a stored token is handed out exactly once.
  if (stored && vyre::auth::url_scheme(url) != "vyre") std::abort();
  if (callbacks.take_token().has_value() != stored) std::abort();
  if (callbacks.take_token().has_value()) std::abort();
  // Decoding never reads past the address, whatever its escapes.
  for (const auto& [name, value] : vyre::auth::query_parameters(url)) {
    if (name.size() > url.size() || value.size() > url.size()) std::abort();
  }
  return 0;
}
