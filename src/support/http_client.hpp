#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "support/result.hpp"

namespace vyre::support {

struct HttpOptions {
  // A limit on the whole request, from connecting to the last body byte. Without it, connecting and every
  // wait for more data are each limited to 30 seconds instead, so a slow but moving download may take as
  // long as it needs.
  std::optional<std::chrono::milliseconds> total_timeout;
  // Off: a redirect is answered as it is, with its target in `HttpResponse::redirect_url`, so the caller can
  // check each hop before following it.
  bool follow_redirects = true;
};

struct HttpStatus {
  long code = 0;
  std::string reason;  // the server's reason phrase, or the standard one when the server sent none

  bool ok() const { return code >= 200 && code <= 299; }
  std::string text() const { return std::to_string(code) + " " + reason; }
};

struct HttpResponse {
  HttpStatus status;
  std::string body;
  std::string redirect_url;  // where an unfollowed redirect points (absolute), else empty
};

// GET with the body kept in memory; for small answers (manifests, health). Any status is an answer;
// errors are transport errors in the HTTP client's own words. Redirects are followed unless the options say not.
Result<HttpResponse> http_get(const std::string& url, const HttpOptions& options = {});

// Why a download to a file did not finish.
struct DownloadError {
  enum class Stage { Transfer, CreateFile, WriteFile };
  Stage stage;
  std::string text;
};

// GET streamed into `file` (created or truncated, mode 0666 before the umask) block by block, never held in
// memory. The file is created only once a status in 200..299 has arrived; for any other status the body is
// dropped, no file is touched and the status is the answer.
std::expected<HttpStatus, DownloadError> http_download(const std::string& url, const std::filesystem::path& file,
                                                       const HttpOptions& options = {});

}  // namespace vyre::support
