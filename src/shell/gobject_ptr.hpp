#pragma once

#include <glib-object.h>

#include <memory>
#include <utility>

#include "support/unique_handle.hpp"

namespace vyre::shell {

// Owns one reference to a GObject (or any type whose reference is dropped with g_object_unref).
template <class T>
class GObjectPtr {
 public:
  GObjectPtr() = default;
  // Takes over a reference the caller already owns (a "transfer full" return value).
  static GObjectPtr adopt(T* object) { return GObjectPtr(object); }
  // Adds a reference of its own (a "transfer none" value that must outlive the call).
  static GObjectPtr retain(T* object) { return GObjectPtr(object ? static_cast<T*>(g_object_ref(object)) : nullptr); }

  GObjectPtr(const GObjectPtr& other)
      : object_(other.object_ ? static_cast<T*>(g_object_ref(other.object_)) : nullptr) {}
  GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~GObjectPtr() {
    if (object_) g_object_unref(object_);
  }

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  explicit GObjectPtr(T* object) : object_(object) {}
  T* object_ = nullptr;
};

using GCharPtr = support::UniqueHandle<char, g_free>;
using GErrorPtr = support::UniqueHandle<GError, g_error_free>;
using GBytesPtr = support::UniqueHandle<GBytes, g_bytes_unref>;

}  // namespace vyre::shell
