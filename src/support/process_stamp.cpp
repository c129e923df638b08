#include "support/process_stamp.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "support/atomic_file.hpp"

namespace vyre::support {
namespace {

#if defined(__linux__)
struct ProcStat {
  char state = '?';
  std::uint64_t started = 0;
};

// /proc/<pid>/stat: the command name sits in parentheses and may hold anything, so the fields are counted from the
// last ")": the state is the third field, the start time the twenty-second.
std::optional<ProcStat> read_proc_stat(pid_t pid) {
  auto text = read_whole_file("/proc/" + std::to_string(pid) + "/stat");
  if (!text) return std::nullopt;
  auto name_end = text->rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  ProcStat stat;
  int field = 2;
  size_t at = name_end + 1;
  while (at < text->size()) {
    while (at < text->size() && (*text)[at] == ' ') ++at;
    size_t end = text->find(' ', at);
    if (end == std::string::npos) end = text->size();
    ++field;
    if (field == 3 && end > at) stat.state = (*text)[at];
    if (field == 22) {
      try {
        stat.started = std::stoull(text->substr(at, end - at));
      } catch (...) {
        return std::nullopt;
      }
      return stat;
    }
    at = end;
  }
  return std::nullopt;
}
#endif

// Whether some process has the id; one of another user still counts.
bool id_in_use(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

std::optional<ProcessStamp> stamp_of(pid_t pid) {
  if (!id_in_use(pid)) return std::nullopt;
#if defined(__linux__)
  auto stat = read_proc_stat(pid);
  if (!stat) return ProcessStamp{.pid = pid};
  if (stat->state == 'Z' || stat->state == 'X') return std::nullopt;
  return ProcessStamp{.pid = pid, .started = stat->started};
#else
  return ProcessStamp{.pid = pid};
#endif
}

ProcessStamp stamp_of_this_process() { return stamp_of(::getpid()).value_or(ProcessStamp{.pid = ::getpid()}); }

bool is_running(const ProcessStamp& stamp) {
  auto now = stamp_of(stamp.pid);
  if (!now) return false;
  // A stamp taken where the start time was unknown, or a process whose start time cannot be read now, is
  // recognised by its id alone.
  return stamp.started == 0 || now->started == 0 || now->started == stamp.started;
}

}  // namespace vyre::support
