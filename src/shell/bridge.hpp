#pragma once

#include <webkit/webkit.h>

#include "commands/dispatcher.hpp"

namespace vyre::shell {

// What the shell asks of the page on its own initiative.
enum class PageEvent { ShowNotifications };

// Carries the page's command requests to the dispatcher and its answers back. Only the interface's own
// top-level page is answered: the handler lives in a script world of the top frame and checks the page's
// address on every message.
class Bridge {
 public:
  explicit Bridge(const commands::Dispatcher& dispatcher) : dispatcher_(dispatcher) {}
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // Registers the message handler and the page scripts in `content`, for pages shown in `view`.
  void attach(WebKitUserContentManager* content, WebKitWebView* view);

  // Tells the interface page about `event`; a page still loading misses it.
  void send_page_event(PageEvent event) const;

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                             gpointer self);
  void handle(JSCValue* message, WebKitScriptMessageReply* reply);

  const commands::Dispatcher& dispatcher_;
  WebKitWebView* view_ = nullptr;
};

}  // namespace vyre::shell
