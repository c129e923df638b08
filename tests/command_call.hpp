#pragma once

#include <future>
#include <memory>
#include <string_view>

#include "commands/dispatcher.hpp"

namespace vyre::testing {

// Sends one request as the page does; the future holds the reply text, whichever thread sends it.
inline std::future<commands::ReplyText> send_command(const commands::Dispatcher& dispatcher, std::string_view name,
                                                     const Json& payload) {
  auto answer = std::make_shared<std::promise<commands::ReplyText>>();
  auto reply = answer->get_future();
  dispatcher.dispatch(name, payload, [answer](commands::ReplyText text) { answer->set_value(std::move(text)); });
  return reply;
}

// Sends one request, waits for the reply and reads its answer back as JSON.
inline Result<Json> call_command(const commands::Dispatcher& dispatcher, std::string_view name, const Json& payload) {
  auto text = send_command(dispatcher, name, payload).get();
  if (!text) return failure(text.error());
  return Json::parse(*text);
}

}  // namespace vyre::testing
