#pragma once

#include <optional>
#include <string>

#include "support/result.hpp"

namespace vyre::secrets {

// The operating system's protected credential storage: the Secret Service (libsecret) on Linux, the Keychain on
// macOS. Each secret is found by its account name under this program's own service name. The core holds only
// this interface; the implementation lives in its own library, linked by the programs, because libsecret brings
// GLib and GIO with it. Error texts are what the page shows.
class SecretStore {
 public:
  virtual ~SecretStore() = default;
  virtual Status store(const std::string& account, const std::string& label, const std::string& secret) = 0;
  // Nothing when no secret is stored under the account.
  virtual Result<std::optional<std::string>> load(const std::string& account) = 0;
  // Removing what is not there succeeds.
  virtual Status remove(const std::string& account) = 0;
};

// The store of the platform the program was built for.
SecretStore& system_secret_store();

}  // namespace vyre::secrets
