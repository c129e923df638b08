#include "support/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "support/unique_fd.hpp"

namespace vyre::support {
namespace {

std::string os_error_text(int code) { return std::generic_category().message(code); }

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

}  // namespace

Status write_file_atomically(const std::filesystem::path& path, std::string_view contents) {
  std::error_code ec;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return failure(ec.message());
  }

  std::string temp_name = path.string() + ".XXXXXX";
  UniqueFd fd(::mkstemp(temp_name.data()));
  if (fd.get() < 0) return failure(os_error_text(errno));

  auto discard_temp = [&](std::string error) {
    fd.close();
    ::unlink(temp_name.c_str());
    return failure(std::move(error));
  };
  // mkstemp creates 0600; settings files are ordinary user files.
  if (::fchmod(fd.get(), 0644) != 0) return discard_temp(os_error_text(errno));
  if (auto written = write_all(fd.get(), contents); !written) return discard_temp(written.error());
  if (::fsync(fd.get()) != 0) return discard_temp(os_error_text(errno));
  if (fd.close() != 0) return discard_temp(os_error_text(errno));
  if (::rename(temp_name.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp_name.c_str());
    return failure(os_error_text(saved));
  }
  return {};
}

Result<std::string> read_whole_file(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return failure(os_error_text(errno));
  std::string contents;
  char chunk[16384];
  for (;;) {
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
