#include "commands/command_table.hpp"

#include <algorithm>
#include <array>

#include "auth/sign_in_callbacks.hpp"
#include "build_settings.hpp"
#include "runtime/config_dir.hpp"
#include "runtime/mode_store.hpp"

namespace vyre::commands {
namespace {

using enum ArgType;

std::filesystem::path config_dir_of(const Context& context) { return runtime::config_dir(context.home_dir()); }

Result<Json> get_mode(const Arguments&, const Context& context) {
  return runtime::to_json(runtime::read_mode(config_dir_of(context)));
}

constexpr std::array kSetModeArgs{ArgSpec{"mode", String}, ArgSpec{"url", String, true},
                                  ArgSpec{"sshHost", String, true}};
Result<Json> set_mode(const Arguments& args, const Context& context) {
  auto record = runtime::mode_for_request(args.string("mode"), args.optional_string("url"),
                                          args.optional_string("sshHost"));
  if (auto written = runtime::write_mode(config_dir_of(context), record); !written) return failure(written.error());
  return Json(nullptr);
}

Result<Json> get_app_version(const Arguments&, const Context&) { return Json(build::kAppVersion); }

constexpr std::array kOpenAuthBrowserArgs{ArgSpec{"mode", String}};
Result<Json> open_auth_browser(const Arguments& args, const Context& context) {
  if (auto opened = context.open_uri(auth::sign_in_page_address(context.sign_in_base, args.string("mode"))); !opened) {
    return failure(opened.error());
  }
  return Json(nullptr);
}

Json text_or_null(std::optional<std::string> text) { return text ? Json(std::move(*text)) : Json(nullptr); }

Result<Json> check_auth_callback(const Arguments&, const Context&) {
  return text_or_null(auth::sign_in_callbacks().take_token());
}

Result<Json> get_auth_name(const Arguments&, const Context&) {
  return text_or_null(auth::sign_in_callbacks().take_name());
}

void pick_folder(const Arguments&, const Context& context, Reply reply) {
  if (context.desktop == nullptr) {
    reply(failure("The folder picker needs the desktop window"));
    return;
  }
  context.desktop->pick_folder([reply = std::move(reply)](Result<std::optional<std::string>> chosen) {
    if (!chosen) return reply(failure(chosen.error()));
    reply(*chosen ? Json(**chosen) : Json(nullptr));
  });
}

const std::array kCommands{
    Command{"get_mode", Runs::Sync, {}, get_mode},
    Command{"set_mode", Runs::Sync, kSetModeArgs, set_mode},
    Command{"get_app_version", Runs::Sync, {}, get_app_version},
    Command{"open_auth_browser", Runs::Sync, kOpenAuthBrowserArgs, open_auth_browser},
    Command{"check_auth_callback", Runs::Sync, {}, check_auth_callback},
    Command{"get_auth_name", Runs::Sync, {}, get_auth_name},
    Command{"pick_folder", Runs::Interactive, {}, nullptr, pick_folder},
};

}  // namespace

std::span<const Command> command_table() { return kCommands; }

const Command* find_command(std::span<const Command> table, std::string_view name) {
  auto found = std::ranges::find(table, name, &Command::name);
  return found == table.end() ? nullptr : &*found;
}

}  // namespace vyre::commands
