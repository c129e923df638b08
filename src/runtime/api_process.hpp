#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "support/child_process.hpp"
#include "support/result.hpp"

namespace vyre::runtime {

// The sources' root seen from the program's executable: three folders up (/x/y/z/bin/program gives /x/y),
// or "." when the executable is unknown or the top is reached on the way.
std::filesystem::path api_source_root(const std::optional<std::filesystem::path>& executable);

// PYTHONPATH for the API sources under `root`: root/api/src, then root/core.
std::string api_python_path(const std::filesystem::path& root);

struct ApiLaunchSettings {
  std::optional<std::filesystem::path> executable;  // this program's executable file
  // Changes to this program's environment for the child; a PATH here is also where python3 is looked up.
  std::map<std::string, std::optional<std::string>> environment;
};

// The API service started from its sources as a child of this program, at most one at a time. The child is
// never stopped implicitly: it outlives the holder and the program unless stop() is called.
class ApiProcess {
 public:
  // The running child's process id, or a newly launched one's when none runs. Fails, starting nothing, when
  // the sources are not under api_source_root (an installed program).
  Result<int> start(const ApiLaunchSettings& settings);
  // Kills and reaps the held child; a successful no-op when none is held.
  Status stop();

 private:
  std::mutex mutex_;
  std::optional<support::BackgroundChild> child_;
};

// The one holder of this program.
ApiProcess& api_process();

}  // namespace vyre::runtime
