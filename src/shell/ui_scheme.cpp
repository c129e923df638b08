/*
 * Answers the web view's requests for interface pages out of GResource data. Once
 * register_ui_scheme has tied serve to a web context, a request's path goes through
 * resolve_ui_path, with stored as the existence test, and lookup fetches the bytes of the name it
 * returns. They go back as a memory stream with a content type and, when the build supplied one,
 * the security policy header. is_ui_uri stands apart from this path and only tests whether an
 * address uses the scheme.
 */
#include "shell/ui_scheme.hpp"

#include <libsoup/soup.h>

#include <cstring>
#include <string>

#include "shell/gobject_ptr.hpp"
#include "shell/ui_paths.hpp"

namespace vyre::shell {
namespace {

constexpr char kUiResourcePrefix[] = "/com/quenlorvyre/vyre/ui/";

// Null when there is no such resource; the GError is not asked for, so callers test only the
// pointer.
GBytesPtr lookup(const std::string& path) {
  const std::string resource = kUiResourcePrefix + path;
  return GBytesPtr(g_resources_lookup_data(resource.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
}

// Asks for the entry's information without fetching its data, as one request may probe up to four
// names.
bool stored(const std::string& path) {
  gsize size = 0;
  const std::string resource = kUiResourcePrefix + path;
  return g_resources_get_info(resource.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, &size, nullptr, nullptr);
}

// The page's content security policy as a header, written by the interface's build beside index.html. The page
// carries it too; the header adds what a <meta> element cannot say (who may frame the page).
constexpr char kPolicyFile[] = "content-security-policy.txt";

// Read on the first call and kept for the life of the program. Without a policy file the text is
// empty, and serve then sends no policy header.
const std::string& content_security_policy() {
  static const std::string policy = [] {
    GBytesPtr bytes = lookup(kPolicyFile);
    if (!bytes) return std::string();
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
    // GBytes data has no terminating NUL, so the length must be given.
    return std::string(data, size);
  }();
  return policy;
}

void serve(WebKitURISchemeRequest* request, gpointer) {
  auto resolved = resolve_ui_path(webkit_uri_scheme_request_get_path(request), stored);
  GBytesPtr bytes = resolved ? lookup(*resolved) : nullptr;
  if (!resolved || !bytes) {
    GErrorPtr error(g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "No interface file for %s",
                                webkit_uri_scheme_request_get_uri(request)));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  const auto size = static_cast<gint64>(g_bytes_get_size(bytes.get()));
  // The stream holds its own reference to the bytes, so they outlive this function while WebKit is
  // still reading.
  auto stream = GObjectPtr<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
  auto response = GObjectPtr<WebKitURISchemeResponse>::adopt(webkit_uri_scheme_response_new(stream.get(), size));
  const std::string content_type(content_type_for(*resolved));
  webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  if (const std::string& policy = content_security_policy(); !policy.empty()) {
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Security-Policy", policy.c_str());
    soup_message_headers_append(headers, "Content-Type", content_type.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers over
  }
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void register_ui_scheme(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kUiScheme, serve, nullptr, nullptr);
}

// Schemes compare without regard to case. The colon test rejects "vyre-apple:x", which shares the
// eight letters of the prefix; after a match that index is at worst the terminating NUL. Null
// gives false.
bool is_ui_uri(const char* uri) {
  return uri != nullptr && g_ascii_strncasecmp(uri, kUiScheme, std::strlen(kUiScheme)) == 0 &&
         uri[std::strlen(kUiScheme)] == ':';
}

}  // namespace vyre::shell
