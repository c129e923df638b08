#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyre::auth {

// What the sign-in website sent back through `vyre://…?token=…&name=…` addresses, kept until the page takes
// it. Each holder has its own lock, so a token is never handed out twice nor lost between a store and a take.
class SignInCallbacks {
 public:
  // Stores the first `token` (and the first `name`, when there is one) of a `vyre` address. Addresses of other
  // schemes, without a token, longer than 64 KiB or with a malformed percent escape change nothing. True when a token
  // was stored, so the caller brings the window forward.
  bool receive(std::string_view url);

  // Takes what arrived since the last take, leaving the holder empty.
  std::optional<std::string> take_token();
  std::optional<std::string> take_name();

 private:
  std::mutex token_lock_;
  std::optional<std::string> token_;
  std::mutex name_lock_;
  std::optional<std::string> name_;
};

// Query parameters of an address in order, form-decoded ('+' is a space, percent escapes decoded).
std::vector<std::pair<std::string, std::string>> query_parameters(std::string_view url);

// The scheme in lower case, or empty when the text has none.
std::string url_scheme(std::string_view url);

// The sign-in website's page for "signup" (sign-up) or anything else (sign-in), opened from the desktop.
std::string sign_in_page_address(std::string_view website_base, std::string_view mode);

}  // namespace vyre::auth
