// The OpenRouter key commands against a real Secret Service. ctest runs this program twice on a private session
// bus (tests/fixtures/secret-service/on-private-bus): once with an unlocked gnome-keyring (the WithKeyring
// tests) and once with no Secret Service at all (the WithoutKeyring tests).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "command_call.hpp"
#include "commands/dispatcher.hpp"
#include "secrets/secret_store.hpp"

namespace vyre::commands {
namespace {

using vyre::testing::call_command;

// An unset variable gives an empty path, which files_holding takes as nothing to search.
std::filesystem::path folder_from_environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// Every file under the folder whose bytes hold the text.
std::vector<std::filesystem::path> files_holding(const std::filesystem::path& folder, const std::string& text) {
  std::vector<std::filesystem::path> holding;
  if (folder.empty() || !std::filesystem::exists(folder)) return holding;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    // Read in binary, so the bytes are searched just as they lie on disk, database files included.
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    if (bytes.find(text) != std::string::npos) holding.push_back(entry.path());
  }
  return holding;
}

// Both groups of tests share this fixture through the two aliases below. The alias becomes the
// suite's name, which lets a run pick the tests that suit the bus it has.
class SecretCommands : public ::testing::Test {
 protected:
  // Static because it is called while dispatcher_ is being initialised, before the fixture object
  // is complete.
  static Context context() {
    Context context;
    context.home_dir = [] { return std::optional(folder_from_environment("HOME")); };
    context.secret_store = &secrets::system_secret_store();
    return context;
  }
  Result<Json> call(std::string_view name, const Json& payload = nullptr) {
    return call_command(dispatcher_, name, payload);
  }

  // The pool must stay declared before the dispatcher, which is given it: members are built in
  // this order and destroyed in reverse.
  support::WorkerPool pool_{2};
  Dispatcher dispatcher_{context(), command_table(), pool_};
};

using WithKeyring = SecretCommands;
using WithoutKeyring = SecretCommands;

// Deleting first gives a known start, whatever an earlier test left in the keyring, and shows that
// loading a missing key answers null and not an error.
TEST_F(WithKeyring, StoresReplacesLoadsAndDeletesTheKeyWithoutWritingItInTheClear) {
  ASSERT_TRUE(call("delete_openrouter_key"));
  auto none = call("load_openrouter_key");
  ASSERT_TRUE(none) << none.error();
  EXPECT_TRUE(none->is_null());

  const std::string first = "sk-or-v1-first-2f6c1e9b7d";
  // The two escaped bytes are one accented letter in UTF-8, so the key must survive the round trip
  // beyond plain ASCII. The hyphen after them ends the escape; a hex digit there would be taken as
  // part of it.
  const std::string second = "sk-or-v1-second-\xc3\xa9-80a4";
  ASSERT_TRUE(call("store_openrouter_key", {{"key", first}}));
  auto stored = call("store_openrouter_key", {{"key", second}});
  ASSERT_TRUE(stored) << stored.error();
  auto loaded = call("load_openrouter_key");
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(*loaded, second) << "a second store replaces the first key";

  // The search must come before the delete below: it looks for the key while the keyring still
  // holds it, when a clear copy would be on disk.
  for (const auto* folder : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
    EXPECT_EQ(files_holding(folder_from_environment(folder), second), std::vector<std::filesystem::path>{})
        << "the key is in the clear under " << folder;
  }

  ASSERT_TRUE(call("delete_openrouter_key"));
  EXPECT_EQ(*call("load_openrouter_key"), nullptr);
  EXPECT_TRUE(call("delete_openrouter_key")) << "deleting a key that is not there succeeds";
}

TEST_F(WithKeyring, AnEmptyKeyIsRefusedAndTheStoredKeyStays) {
  ASSERT_TRUE(call("store_openrouter_key", {{"key", "sk-or-v1-kept"}}));
  auto refused = call("store_openrouter_key", {{"key", ""}});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "The key is empty; delete it instead");
  EXPECT_EQ(*call("load_openrouter_key"), "sk-or-v1-kept");
  // The keyring outlives the test, so the key is removed for those that follow.
  ASSERT_TRUE(call("delete_openrouter_key"));
}

// All three commands must fail with the same opening words, deleting included, although deleting
// an absent key succeeds when there is a keyring. The files are searched afterwards, so a fallback
// that saved the key to disk would be found.
TEST_F(WithoutKeyring, EveryKeyCommandSaysTheKeyringIsMissingAndWritesNothing) {
  const std::vector<std::pair<std::string, Json>> requests{
      {"store_openrouter_key", {{"key", "sk-or-v1-nowhere"}}},
      {"load_openrouter_key", nullptr},
      {"delete_openrouter_key", nullptr},
  };
  for (const auto& [name, payload] : requests) {
    auto answer = call(name, payload);
    // The answer is printed only when the check fails, which is when it holds a value to dump.
    ASSERT_FALSE(answer) << name << " answered " << answer->dump();
    EXPECT_TRUE(answer.error().starts_with("The system keyring is not available (")) << name << ": " << answer.error();
  }
  for (const auto* folder : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
    EXPECT_EQ(files_holding(folder_from_environment(folder), "sk-or-v1-nowhere"), std::vector<std::filesystem::path>{})
        << folder;
  }
}

// An empty Context has no secret store, which is a different case from a store whose keyring
// cannot be reached, and it has its own message. It needs no session bus.
TEST(SecretCommandsWithoutStore, AProgramWithoutACredentialStoreSaysSo) {
  support::WorkerPool pool{1};
  Dispatcher dispatcher{Context{}, command_table(), pool};
  auto answer = call_command(dispatcher, "load_openrouter_key", nullptr);
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), "This program has no access to the system keyring");
}

}  // namespace
}  // namespace vyre::commands
