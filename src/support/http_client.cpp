/*
 * Performs blocking HTTP GETs with libcurl, either into a string or straight into a file. Both
 * entry points get a configured handle from start_transfer, attach the header watcher, choose a
 * write callback and run curl_easy_perform. libcurl keeps raw pointers to the Transfer and to the
 * body's destination, so both must stay where they are until the transfer ends. A write callback
 * stops the transfer by returning fewer bytes than it was given; http_download then reads the
 * sink's fields to tell a refused body from a file error.
 */
#include "support/http_client.hpp"

#include <curl/curl.h>
#include <fcntl.h>

#include <cerrno>
#include <mutex>
#include <string_view>
#include <system_error>

#include "support/unique_fd.hpp"
#include "support/unique_handle.hpp"

namespace vyre::support {
namespace {

using CurlHandle = UniqueHandle<CURL, curl_easy_cleanup>;

constexpr long kConnectTimeoutSeconds = 30;
// Paired with a floor of 1 byte per second: a transfer that stays below it for 30 seconds is
// aborted.
constexpr long kStallSeconds = 30;
constexpr long kReceiveBufferBytes = 128 * 1024;

std::string_view standard_reason(long code) {
  switch (code) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
  }
}

// Collects what one transfer needs beside the body: the last status line (redirects bring several) and the
// client's own description of an error.
struct Transfer {
  CurlHandle handle;
  // Starts empty, so an untouched buffer makes describe fall back on the general text for the
  // code.
  char error_text[CURL_ERROR_SIZE] = {};
  std::string reason;

  std::string describe(CURLcode code) const {
    return error_text[0] != '\0' ? std::string(error_text) : std::string(curl_easy_strerror(code));
  }
  // Also called in mid-transfer by write_to_file; the code is known by then because the headers
  // come before the body. A code outside the table with no phrase from the server, such as 418,
  // leaves the reason empty.
  HttpStatus status() const {
    HttpStatus status;
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status.code);
    status.reason = reason.empty() ? std::string(standard_reason(status.code)) : reason;
    return status;
  }
};

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // "HTTP/1.1 404 Not Found\r\n": the reason is what follows the code; HTTP/2 sends none.
    transfer->reason.clear();
    // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason starts at 13. Without
    // a second space the reason stays empty and status() uses the standard one.
    auto code_start = line.find(' ');
    auto reason_start = code_start == std::string_view::npos ? code_start : line.find(' ', code_start + 1);
    if (reason_start != std::string_view::npos) {
      auto reason = line.substr(reason_start + 1);
      while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' ')) {
        reason.remove_suffix(1);
      }
      transfer->reason = reason;
    }
  }
  // Any other count would make libcurl abort the transfer.
  return size * count;
}

// The Transfer is moved into the result, which changes its address. Options that point into it are
// therefore left to watch_headers, which the caller runs on the final object.
Result<Transfer> start_transfer(const std::string& url, const HttpOptions& options) {
  static std::once_flag global_setup;
  // Global set-up must happen once, before the first handle, even when several threads start
  // requests together.
  std::call_once(global_setup, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  Transfer transfer;
  transfer.handle.reset(curl_easy_init());
  if (!transfer.handle) return failure("Could not set up the HTTP client");
  CURL* curl = transfer.handle.get();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Keeps libcurl from using signals for its timeouts, which does not work in a program with
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.follow_redirects ? 1L : 0L);
  // Neither the address nor a redirect can lead to another scheme libcurl may support, such as
  // file.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  if (options.total_timeout) {
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.total_timeout->count()));
  } else {
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  }
  return transfer;
}

void watch_headers(Transfer& transfer) {
  curl_easy_setopt(transfer.handle.get(), CURLOPT_ERRORBUFFER, transfer.error_text);
  curl_easy_setopt(transfer.handle.get(), CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(transfer.handle.get(), CURLOPT_HEADERDATA, &transfer);
}

size_t append_to_string(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// The download's receiving end: opens the file only for a successful status, then writes every block.
struct FileSink {
  Transfer* transfer;
  std::filesystem::path path;
  // Invalid until a body block of a successful answer arrives, which is how write_to_file knows
  // that the status is still to be checked.
  UniqueFd fd;
  bool dropped = false;  // the status was not a success, so the body was refused on purpose
  std::optional<DownloadError> error;

  bool open() {
    fd = UniqueFd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    // Assigning over an invalid descriptor makes no system call, so errno is still the one from
    // open.
    if (!fd.valid()) error = DownloadError{DownloadError::Stage::CreateFile, std::generic_category().message(errno)};
    return fd.valid();
  }
};

// The first block decides: a status outside 200..299 or a failed open returns 0, which libcurl
// reports as a write error. Later blocks find the descriptor valid and go straight to writing.
size_t write_to_file(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<FileSink*>(user);
  if (!sink->fd.valid()) {
    if (!sink->transfer->status().ok()) {
      sink->dropped = true;
      return 0;
    }
    if (!sink->open()) return 0;
  }
  std::string_view bytes(data, size * count);
  // One write may take only part of a block: if 10000 of 16384 bytes are written, the next pass
  // offers the remaining 6384.
  while (!bytes.empty()) {
    ssize_t written = ::write(sink->fd.get(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      sink->error = DownloadError{DownloadError::Stage::WriteFile, std::generic_category().message(errno)};
      return 0;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return size * count;
}

}  // namespace

Result<HttpResponse> http_get(const std::string& url, const HttpOptions& options) {
  auto transfer = start_transfer(url, options);
  if (!transfer) return failure(transfer.error());
  watch_headers(*transfer);
  HttpResponse response;
  curl_easy_setopt(transfer->handle.get(), CURLOPT_WRITEFUNCTION, append_to_string);
  curl_easy_setopt(transfer->handle.get(), CURLOPT_WRITEDATA, &response.body);
  // A 404 or 500 does not end up here, because libcurl counts a completed exchange as CURLE_OK
  // whatever its status.
  if (CURLcode code = curl_easy_perform(transfer->handle.get()); code != CURLE_OK) {
    return failure(transfer->describe(code));
  }
  response.status = transfer->status();
  if (!options.follow_redirects) {
    char* target = nullptr;
    curl_easy_getinfo(transfer->handle.get(), CURLINFO_REDIRECT_URL, &target);
    // The text belongs to the handle, so it is copied before the handle is released; null means
    // the answer was no redirect.
    if (target != nullptr) response.redirect_url = target;
  }
  return response;
}

// A failure midway leaves the file with the bytes written so far.
std::expected<HttpStatus, DownloadError> http_download(const std::string& url, const std::filesystem::path& file,
                                                       const HttpOptions& options) {
  auto transfer = start_transfer(url, options);
  if (!transfer) return std::unexpected(DownloadError{DownloadError::Stage::Transfer, transfer.error()});
  watch_headers(*transfer);
  FileSink sink{&*transfer, file, {}, false, std::nullopt};
  curl_easy_setopt(transfer->handle.get(), CURLOPT_WRITEFUNCTION, write_to_file);
  curl_easy_setopt(transfer->handle.get(), CURLOPT_WRITEDATA, &sink);
  CURLcode code = curl_easy_perform(transfer->handle.get());
  // Checked before the code, since a file error also surfaces as libcurl's write error, whose text
  // would hide the system's reason.
  if (sink.error) return std::unexpected(*sink.error);
  if (code != CURLE_OK && !sink.dropped) {
    return std::unexpected(DownloadError{DownloadError::Stage::Transfer, transfer->describe(code)});
  }
  HttpStatus status = transfer->status();
  // Covers both a dropped body and an unsuccessful answer with no body, for which the sink may
  // never have run.
  if (!status.ok()) return status;
  // An empty body never reaches the sink, but a successful download still leaves its (empty) file.
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access): open() sets the error whenever it fails.
  if (!sink.fd.valid() && !sink.open()) return std::unexpected(*sink.error);
  // Closed here and not by the destructor, which would discard a write error reported only on
  // closing.
  if (sink.fd.close() != 0) {
    return std::unexpected(DownloadError{DownloadError::Stage::WriteFile, std::generic_category().message(errno)});
  }
  return status;
}

}  // namespace vyre::support
