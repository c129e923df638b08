// The macOS Keychain: generic passwords under this program's service name. Built only on macOS.

#include <CoreFoundation/CoreFoundation.h>
#include <Security/Security.h>

#include "secrets/secret_store.hpp"
#include "support/unique_handle.hpp"

namespace vyre::secrets {
namespace {

// Part of every item's key; changing it would make the items already stored unfindable.
constexpr const char* kService = "com.quenlorvyre.Vyre";

void release_cf(CFTypeRef object) { CFRelease(object); }
// Core Foundation's Ref types are pointers already, while the handle is given the type pointed to,
// so the pointer is stripped first. The handle then releases the one reference it owns.
template <class T>
using CfPtr = support::UniqueHandle<std::remove_pointer_t<T>, release_cf>;

// The length is passed explicitly, so the text need not end at a NUL. The caller owns the returned
// string.
CfPtr<CFStringRef> cf_string(const std::string& text) {
  return CfPtr<CFStringRef>(CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                                                    static_cast<CFIndex>(text.size()), kCFStringEncodingUTF8, false));
}

// Class, service and account together pick out one item. Storing, loading and removing all start
// from this query, so they address the same item.
CfPtr<CFMutableDictionaryRef> item_query(const std::string& account) {
  CfPtr<CFMutableDictionaryRef> query(
      CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  CFDictionarySetValue(query.get(), kSecClass, kSecClassGenericPassword);
  // The dictionary's callbacks retain what is put in, so the temporary string may be released at
  // the end of the statement.
  CFDictionarySetValue(query.get(), kSecAttrService, cf_string(kService).get());
  CFDictionarySetValue(query.get(), kSecAttrAccount, cf_string(account).get());
  return query;
}

std::string keychain_error(OSStatus status) {
  // The system's message arrives with a reference that the handle must release. It can be null for
  // a status without a text, and "unknown error" then stays in the buffer.
  CfPtr<CFStringRef> message(SecCopyErrorMessageString(status, nullptr));
  char text[256] = "unknown error";
  if (message) CFStringGetCString(message.get(), text, sizeof text, kCFStringEncodingUTF8);
  return "The Keychain refused (" + std::string(text) + ")";
}

class KeychainStore final : public SecretStore {
 public:
  Status store(const std::string& account, const std::string& label, const std::string& secret) override {
    // SecItemAdd refuses an item whose key already exists, so the old one is deleted first. remove
    // accepts a missing item, which lets the first store for an account pass.
    if (auto removed = remove(account); !removed) return removed;
    auto item = item_query(account);
    CfPtr<CFDataRef> data(
        CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(secret.data()), static_cast<CFIndex>(secret.size())));
    CFDictionarySetValue(item.get(), kSecAttrLabel, cf_string(label).get());
    CFDictionarySetValue(item.get(), kSecValueData, data.get());
    const OSStatus status = SecItemAdd(item.get(), nullptr);
    if (status != errSecSuccess) return failure(keychain_error(status));
    return {};
  }

  Result<std::optional<std::string>> load(const std::string& account) override {
    auto query = item_query(account);
    CFDictionarySetValue(query.get(), kSecReturnData, kCFBooleanTrue);
    // Asking for data and for a single match makes the result one CFData rather than attributes or
    // an array; the cast below relies on both.
    CFDictionarySetValue(query.get(), kSecMatchLimit, kSecMatchLimitOne);
    CFTypeRef found = nullptr;
    const OSStatus status = SecItemCopyMatching(query.get(), &found);
    // An account without an item is a success with an empty optional, so callers can tell it from
    // a Keychain failure.
    if (status == errSecItemNotFound) return std::optional<std::string>();
    if (status != errSecSuccess) return failure(keychain_error(status));
    // The call returns an owned reference, which the handle releases once the bytes are copied
    // into the string.
    CfPtr<CFDataRef> data(static_cast<CFDataRef>(found));
    return std::optional<std::string>(std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data.get())),
                                                  static_cast<size_t>(CFDataGetLength(data.get()))));
  }

  Status remove(const std::string& account) override {
    const OSStatus status = SecItemDelete(item_query(account).get());
    if (status != errSecSuccess && status != errSecItemNotFound) return failure(keychain_error(status));
    return {};
  }
};

}  // namespace

// The store is built on the first call, and later calls return the same object. It has no fields;
// what it stores lives in the Keychain.
SecretStore& system_secret_store() {
  static KeychainStore store;
  return store;
}

}  // namespace vyre::secrets
