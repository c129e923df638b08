#pragma once

#include <filesystem>

namespace vyre::testing {

// A fresh directory under the system's temp folder, removed with everything in it when the guard goes.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vyre::testing
