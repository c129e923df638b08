#include "shell/bridge.hpp"

#include <cstring>
#include <memory>
#include <string>

#include "commands/bridge_request.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/main_loop.hpp"
#include "shell/ui_scheme.hpp"
#include "support/free_memory.hpp"

namespace vyre::shell {
namespace {

constexpr char kHandlerName[] = "vyre";
// Scripts in a named world share the page's DOM but not its JavaScript globals, so the page's own
// scripts do not see the handler registered for this world.
constexpr char kBridgeWorld[] = "vyre-bridge";
constexpr char kShellResources[] = "/com/quenlorvyre/vyre/shell/";

// A request or answer at least this long (a large graph's layout) leaves tens of MiB freed behind in the C library's
// arenas, the main thread's and the pool's, which the library would otherwise keep for the program's life.
constexpr std::size_t kLargeExchange = 256 * 1024;

// Hands freed memory back to the system a second after a large exchange, when its request, its answer and all that
// was made from them are gone; several exchanges close together are served by one.
void give_back_memory_soon() {
  static bool pending = false;
  if (pending) return;
  pending = true;
  g_timeout_add_seconds(
      1,
      [](gpointer) {
        pending = false;
        give_back_free_memory();
        return G_SOURCE_REMOVE;
      },
      nullptr);
}

// The page's promise for one request. Created, answered and released on the main thread.
class PageReply {
 public:
  // Both arguments are only lent by the caller, so each gets a reference of its own to last until
  // a later answer.
  PageReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(GObjectPtr<JSCContext>::retain(context)) {}

  // A failure rejects the page's promise with the error text; a success resolves it with a string.
  void send(const commands::ReplyText& text) {
    if (!text) {
      webkit_script_message_reply_return_error_message(reply_.get(), text.error().c_str());
      return;
    }
    // JSON text keeps the record keys in order; the page parses it.
    auto value = GObjectPtr<JSCValue>::adopt(jsc_value_new_string(context_.get(), text->c_str()));
    webkit_script_message_reply_return_value(reply_.get(), value.get());
  }

 private:
  support::UniqueHandle<WebKitScriptMessageReply, webkit_script_message_reply_unref> reply_;
  GObjectPtr<JSCContext> context_;
};

std::string resource_text(const char* name) {
  const std::string path = std::string(kShellResources) + name;
  GBytesPtr bytes(g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
  if (!bytes) g_error("missing shell resource %s", path.c_str());
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
  return std::string(data, size);
}

// A null `world` puts the script among the page's own. Injection at document start runs it before
// the scripts the page loads, and frames inside the page do not get it.
void add_top_frame_script(WebKitUserContentManager* content, const char* resource, const char* world) {
  static const char* const kOwnPagesOnly[] = {"vyre-app://*/*", nullptr};
  const std::string source = resource_text(resource);
  support::UniqueHandle<WebKitUserScript, webkit_user_script_unref> script(
      world
          ? webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, kOwnPagesOnly, nullptr)
          : webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kOwnPagesOnly, nullptr));
  webkit_user_content_manager_add_script(content, script.get());
}

}  // namespace

void Bridge::attach(WebKitUserContentManager* content, WebKitWebView* view) {
  view_ = view;
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kHandlerName, kBridgeWorld);
  // The part after the colons is the handler's name and must equal kHandlerName, or its messages
  // never reach on_message.
  g_signal_connect(content, "script-message-with-reply-received::vyre", G_CALLBACK(on_message), this);
  add_top_frame_script(content, "shell-marker.js", nullptr);
  add_top_frame_script(content, "bridge-world.js", kBridgeWorld);
}

void Bridge::send_page_event(PageEvent event) const {
  if (view_ == nullptr || !is_ui_uri(webkit_web_view_get_uri(view_))) return;
  // The page's side of the shell's script world hands the event on as a window message (bridge-world.js).
  const char* script = nullptr;
  switch (event) {
    case PageEvent::ShowNotifications: script = "vyreShellEvent('show-notifications')"; break;
  }
  // The length of -1 marks the script as null-terminated. No callback is given, so the script's
  // result or error goes unreported.
  webkit_web_view_evaluate_javascript(view_, script, -1, kBridgeWorld, nullptr, nullptr, nullptr, nullptr);
}

gboolean Bridge::on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                            gpointer self) {
  static_cast<Bridge*>(self)->handle(message, reply);
  return TRUE;  // every message is answered, now or later
}

void Bridge::handle(JSCValue* message, WebKitScriptMessageReply* reply) {
  auto page = std::make_shared<PageReply>(reply, jsc_value_get_context(message));
  if (!is_ui_uri(webkit_web_view_get_uri(view_))) {
    page->send(failure("Commands are only answered for the Quenlor Vyre interface"));
    return;
  }
  std::optional<commands::BridgeRequest> request;
  bool large = false;
  if (jsc_value_is_string(message)) {
    GCharPtr text(jsc_value_to_string(message));
    large = std::strlen(text.get()) >= kLargeExchange;
    request = commands::parse_bridge_request(text.get());
  }
  if (!request) {
    page->send(failure("The desktop app received a malformed command request"));
    return;
  }
  // The reply may come from a worker thread; the page is answered, and the reply released, on the main thread.
  dispatcher_.dispatch(request->command, std::move(request->args), [page, large](commands::ReplyText text) mutable {
    run_on_main([owned = std::move(page), answer = std::move(text), large] {
      owned->send(answer);
      if (large || (answer && answer->size() >= kLargeExchange)) give_back_memory_soon();
    });
  });
}

}  // namespace vyre::shell
