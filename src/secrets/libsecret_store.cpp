// The Secret Service through libsecret (gnome-keyring, KeePassXC, KWallet's bridge...).

#include <libsecret/secret.h>

#include "secrets/secret_store.hpp"
#include "support/unique_handle.hpp"

namespace vyre::secrets {
namespace {

using ErrorPtr = support::UniqueHandle<GError, g_error_free>;
// secret_password_free wipes the text before freeing it.
using PasswordPtr = support::UniqueHandle<gchar, secret_password_free>;

// The zeroed start matters: libsecret reads the attribute list up to the first entry without a
// name, which is the one after "account".
SecretSchema make_schema() {
  SecretSchema schema{};
  schema.name = "com.quenlorvyre.Vyre";
  // Without flags the schema's name has to match as well as the account, so an item of another
  // program with the same account is not found.
  schema.flags = SECRET_SCHEMA_NONE;
  schema.attributes[0] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
  return schema;
}

// Built once and kept for the life of the program, so the pointer stays valid for every call.
const SecretSchema* vyre_schema() {
  static const SecretSchema schema = make_schema();
  return &schema;
}

std::string unavailable(const ErrorPtr& error) {
  return "The system keyring is not available (" + std::string(error ? error->message : "no reason given") + ")";
}

class LibsecretStore final : public SecretStore {
 public:
  Status store(const std::string& account, const std::string& label, const std::string& secret) override {
    GError* raw = nullptr;
    const gboolean stored =
        secret_password_store_sync(vyre_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                   &raw, "account", account.c_str(), nullptr);
    // Takes ownership after the call has filled raw, so the error is freed on each way out.
    ErrorPtr error(raw);
    if (!stored) return failure(unavailable(error));
    return {};
  }

  Result<std::optional<std::string>> load(const std::string& account) override {
    GError* raw = nullptr;
    PasswordPtr password(
        secret_password_lookup_sync(vyre_schema(), nullptr, &raw, "account", account.c_str(), nullptr));
    ErrorPtr error(raw);
    // Checked before the password, because a null password alone means that nothing is stored for
    // the account, which is no failure.
    if (error) return failure(unavailable(error));
    if (!password) return std::optional<std::string>();
    // Copies the text before the handle wipes and frees libsecret's own buffer.
    return std::optional<std::string>(password.get());
  }

  Status remove(const std::string& account) override {
    GError* raw = nullptr;
    // FALSE without an error only says that nothing was stored.
    (void)secret_password_clear_sync(vyre_schema(), nullptr, &raw, "account", account.c_str(), nullptr);
    ErrorPtr error(raw);
    if (error) return failure(unavailable(error));
    return {};
  }
};

}  // namespace

// One store without fields, created at the first call and shared by all callers.
SecretStore& system_secret_store() {
  static LibsecretStore store;
  return store;
}

}  // namespace vyre::secrets
