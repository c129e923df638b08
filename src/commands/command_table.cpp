#include "commands/command_table.hpp"

#include <algorithm>
#include <array>

#include "build_settings.hpp"
#include "provisioning/local_installer.hpp"
#include "runtime/api_process.hpp"
#include "runtime/config_dir.hpp"
#include "runtime/health_check.hpp"
#include "runtime/identity.hpp"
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

Result<Json> get_identity(const Arguments&, const Context& context) {
  auto identity = runtime::load_identity(config_dir_of(context));
  if (!identity) return failure(identity.error());
  return runtime::to_json(*identity);
}

Result<Json> generate_identity(const Arguments&, const Context& context) {
  auto identity = runtime::generate_identity(config_dir_of(context), build::kAppVersion);
  if (!identity) return failure(identity.error());
  return runtime::to_json(*identity);
}

runtime::ApiLaunchSettings api_launch_of(const Context& context) {
  runtime::ApiLaunchSettings launch{context.executable_path(), {}};
  if (context.search_path) launch.environment["PATH"] = *context.search_path;
  return launch;
}

Result<Json> start_api(const Arguments&, const Context& context) {
  auto pid = context.api_process->start(api_launch_of(context));
  if (!pid) return failure(pid.error());
  return Json(*pid);
}

Result<Json> stop_api(const Arguments&, const Context& context) {
  if (auto stopped = context.api_process->stop(); !stopped) return failure(stopped.error());
  return Json(nullptr);
}

Result<Json> check_service_health(const Arguments&, const Context& context) {
  return runtime::check_service_health(config_dir_of(context));
}

// The app root argument is part of the command's signature only: the installers derive the folder themselves.
constexpr std::array kInstallLocalArgs{ArgSpec{"appRoot", String}};
Result<Json> install_service_local(const Arguments&, const Context& context) {
  provisioning::LocalInstallSettings settings;
  settings.home = context.home_dir();
  settings.download_base = context.download_base;
  settings.programs.search_path = context.search_path;
  auto log = provisioning::install_local(settings);
  if (!log) return failure(log.error());
  return Json(*log);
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
    Command{"get_identity", Runs::Sync, {}, get_identity},
    Command{"generate_identity", Runs::Sync, {}, generate_identity},
    Command{"start_api", Runs::Sync, {}, start_api},
    Command{"stop_api", Runs::Sync, {}, stop_api},
    Command{"check_service_health", Runs::Async, {}, check_service_health},
    Command{"install_service_local", Runs::Async, kInstallLocalArgs, install_service_local},
    Command{"pick_folder", Runs::Interactive, {}, nullptr, pick_folder},
};

}  // namespace

std::span<const Command> command_table() { return kCommands; }

const Command* find_command(std::span<const Command> table, std::string_view name) {
  auto found = std::ranges::find(table, name, &Command::name);
  return found == table.end() ? nullptr : &*found;
}

}  // namespace vyre::commands
