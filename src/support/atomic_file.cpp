/*
 * Replaces files through a temporary and a rename, and reads files whole. The name of a temporary
 * links the two halves of a write: temporary_prefix puts the writer's pid and start time into it,
 * and after the rename remove_abandoned_temporaries has writer_of_temporary parse them back out to
 * decide what may be deleted. A change to the name's format must therefore be made in both places.
 */
#include "support/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <system_error>

#include "support/process_stamp.hpp"
#include "support/unique_fd.hpp"

namespace vyre::support {
namespace {

std::string os_error_text(int code) { return std::generic_category().message(code); }

// A write may take fewer bytes than offered: if 4 of 10 are taken, the loop goes on with the other
// 6. Empty input succeeds without a call.
Status write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return failure(os_error_text(errno));
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return {};
}

// A temporary file is named "<target>.tmp.<pid>.<start time>.XXXXXX" after the process writing it, so that a
// later write can tell the files of writers that were killed mid-write from those of writers still at work.
constexpr std::string_view kTemporaryMark = ".tmp.";
// mkstemp requires exactly six X at the end of the name; the parser checks for the same length.
constexpr size_t kUniqueSuffixLength = 6;

// For "/c/a.json", pid 12 and start time 345 this gives "/c/a.json.tmp.12.345.". The start time
// tells the writer from a later process with the same pid.
std::string temporary_prefix(const std::filesystem::path& path, const ProcessStamp& writer) {
  return path.string() + std::string(kTemporaryMark) + std::to_string(writer.pid) + "." +
         std::to_string(writer.started) + ".";
}

// Takes a number and the dot after it off the front: "12.345.abc" yields 12 and leaves "345.abc".
// With no digits, an overflow or no dot it yields nothing and leaves the text alone.
template <class Number>
std::optional<Number> leading_number(std::string_view& text) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data() || end == text.data() + text.size() || *end != '.') {
    return std::nullopt;
  }
  text.remove_prefix(static_cast<size_t>(end - text.data()) + 1);
  return value;
}

// The writer named by a temporary file of `target_name`; none for any other file.
std::optional<ProcessStamp> writer_of_temporary(std::string_view name, std::string_view target_name) {
  if (!name.starts_with(target_name)) return std::nullopt;
  name.remove_prefix(target_name.size());
  if (!name.starts_with(kTemporaryMark)) return std::nullopt;
  name.remove_prefix(kTemporaryMark.size());
  auto pid = leading_number<pid_t>(name);
  // from_chars accepts a minus sign for the signed pid_t, so values that name no single process
  // are refused here.
  if (!pid || *pid <= 0) return std::nullopt;
  auto started = leading_number<std::uint64_t>(name);
  if (!started || name.size() != kUniqueSuffixLength) return std::nullopt;
  return ProcessStamp{.pid = *pid, .started = *started};
}

// Removes the temporary files of `path` left by writers that no longer run. Best effort: the write that calls
// this has already succeeded.
void remove_abandoned_temporaries(const std::filesystem::path& path) {
  const std::string target_name = path.filename().string();
  // A bare file name has an empty parent path, which cannot be listed, so the current directory
  // stands in.
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    auto writer = writer_of_temporary(it->path().filename().string(), target_name);
    if (writer && !is_running(*writer)) ::unlink(it->path().c_str());
  }
}

}  // namespace

Status write_file_atomically(const std::filesystem::path& path, std::string_view contents) {
  std::error_code ec;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return failure(ec.message());
  }

  // mkstemp overwrites the X's in place, so the string must be writable. Staying beside the target
  // keeps both on one filesystem, which rename needs.
  std::string temp_name = temporary_prefix(path, stamp_of_this_process()) + std::string(kUniqueSuffixLength, 'X');
  UniqueFd fd(::mkstemp(temp_name.data()));
  if (fd.get() < 0) return failure(os_error_text(errno));

  // Callers build the error text as the argument, before close and unlink can change errno.
  auto discard_temp = [&](std::string error) {
    fd.close();
    ::unlink(temp_name.c_str());
    return failure(std::move(error));
  };
  // mkstemp creates 0600; settings files are ordinary user files.
  if (::fchmod(fd.get(), 0644) != 0) return discard_temp(os_error_text(errno));
  if (auto written = write_all(fd.get(), contents); !written) return discard_temp(written.error());
  // The data must reach the disk before the rename; otherwise a crash could leave the new name on
  // incomplete contents.
  if (::fsync(fd.get()) != 0) return discard_temp(os_error_text(errno));
  if (fd.close() != 0) return discard_temp(os_error_text(errno));
  if (::rename(temp_name.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp_name.c_str());
    return failure(os_error_text(saved));
  }
  remove_abandoned_temporaries(path);
  return {};
}

Result<std::string> read_whole_file(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return failure(os_error_text(errno));
  std::string contents;
  char chunk[16384];
  for (;;) {
    // Reads until end of file instead of trusting a reported size, so files that report zero, as
    // under /proc, are read too.
    ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return failure(os_error_text(errno));
    }
    if (got == 0) return contents;
    contents.append(chunk, static_cast<size_t>(got));
  }
}

}  // namespace vyre::support
