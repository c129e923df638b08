/*
 * Runs the API service from its source tree as a child process and holds on to that child. Both
 * start and stop go through with_lock, so checking, launching and killing never overlap on one
 * holder. The source root is derived from the executable's location and becomes the child's
 * PYTHONPATH.
 */
#include "runtime/api_process.hpp"

#include <system_error>

#include "runtime/service_address.hpp"

namespace vyre::runtime {
namespace {

// The launch line is fixed: port and address do not follow the connection mode.
const std::vector<std::string> kLaunchLine{
    "python3", "-m", "uvicorn", "vyre_api.main:app", "--port", std::to_string(kApiPort), "--host", kLoopbackAddress};

// Runs work under the mutex and turns an exception from locking into a failure, so work must
// return a type that can be built from one. The lock is declared outside the try block so that it
// is still held while work runs.
template <class Work>
auto with_lock(std::mutex& mutex, Work work) -> decltype(work()) {
  std::unique_lock<std::mutex> lock(mutex, std::defer_lock);
  try {
    lock.lock();
  } catch (const std::system_error& error) {
    return failure(std::string("Lock error: ") + error.what());
  }
  return work();
}

}  // namespace

std::filesystem::path api_source_root(const std::optional<std::filesystem::path>& executable) {
  if (!executable) return ".";
  std::filesystem::path root = *executable;
  // /usr/bin/vyre climbs to /usr/bin, /usr and then /. /bin/vyre reaches / after two steps and
  // cannot go higher, so it gives ".", as does a bare file name without a folder.
  for (int step = 0; step < 3; ++step) {
    if (!root.has_parent_path() || root.parent_path() == root) return ".";
    root = root.parent_path();
  }
  return root;
}

std::string api_python_path(const std::filesystem::path& root) {
  return (root / "api" / "src").string() + ":" + (root / "core").string();
}

Result<int> ApiProcess::start(const ApiLaunchSettings& settings) {
  return with_lock(mutex_, [&]() -> Result<int> {
    // A held child that has ended falls through here and is replaced by the new launch below.
    if (child_ && child_->running()) return child_->pid();
    // Only a program run from its build tree has the sources there; an installed one (/usr/bin/vyre) has the
    // service installed by the setup wizard instead.
    const auto root = api_source_root(settings.executable);
    std::error_code error;
    if (!std::filesystem::is_directory(root / "api" / "src", error)) {
      return failure("The API service's sources are not next to this installation (no " +
                     (root / "api" / "src").string() + "): install the service from the setup wizard instead.");
    }
    auto environment = settings.environment;
    // Set after the caller's changes are copied, so it overrides a PYTHONPATH among them.
    environment["PYTHONPATH"] = api_python_path(root);
    auto launched = support::BackgroundChild::start(kLaunchLine, environment);
    if (!launched) return failure(launched.error());
    child_ = *launched;
    return child_->pid();
  });
}

Status ApiProcess::stop() {
  return with_lock(mutex_, [&]() -> Status {
    // The kill must come before the reset, since letting go of the holder's child does not stop
    // the process.
    if (child_) child_->kill_and_wait();
    child_.reset();
    return {};
  });
}

ApiProcess& api_process() {
  // Created at the first call; the language makes that initialisation thread-safe.
  static ApiProcess holder;
  return holder;
}

}  // namespace vyre::runtime
