/*
 * Creates a uniquely named directory and later deletes it, ignoring errors during deletion.
 */
#include "temp_home.hpp"

#include <cstdlib>
#include <string>

namespace vyre::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vyre-test-XXXXXX").string();
  // mkdtemp replaces the X characters inside `pattern` itself.
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace vyre::testing
