#pragma once

#include <memory>

namespace vyre::support {

// Gives a C handle back to its library with the library's own release function.
template <auto Release>
struct ReleaseWith {
  template <class T>
  void operator()(T* handle) const noexcept {
    Release(handle);
  }
};

// Owns one C handle (CURL, sqlite3_stmt, EVP_MD_CTX, a GLib string...) and releases it when it goes:
// `UniqueHandle<CURL, curl_easy_cleanup>`. Reference-counted GObjects use GObjectPtr instead.
template <class T, auto Release>
using UniqueHandle = std::unique_ptr<T, ReleaseWith<Release>>;

}  // namespace vyre::support
