/*
 * Maps command names to handlers in one constant table, where a row joins the name, how the
 * command runs, its argument schema and the function. A handler gets Arguments already checked
 * against that schema, takes its surroundings from the Context, calls a module and turns the
 * outcome into JSON or an error text; pick_folder answers through a callback instead. The handlers
 * keep no state of their own between calls: it lives in files under the configuration directory,
 * in objects the Context points to, or in the credential store. A handler may read only the keys
 * its own row declares, because Arguments aborts on a missing one.
 */
#include "commands/command_table.hpp"

#include <array>

#include "auth/sign_in_callbacks.hpp"
#include "auth/website_keys.hpp"
#include "build_settings.hpp"
#include "graph/layout_arguments.hpp"
#include "provisioning/local_installer.hpp"
#include "provisioning/location_inventory.hpp"
#include "provisioning/package_install.hpp"
#include "provisioning/remote_installer.hpp"
#include "provisioning/ssh_host_probe.hpp"
#include "provisioning/ssh_hosts.hpp"
#include "provisioning/ssh_tunnels.hpp"
#include "provisioning/tool_detection.hpp"
#include "runtime/api_process.hpp"
#include "runtime/config_dir.hpp"
#include "runtime/health_check.hpp"
#include "runtime/identity.hpp"
#include "runtime/mode_store.hpp"
#include "runtime/rendering_setting.hpp"
#include "runtime/service_address.hpp"
#include "support/usable_cores.hpp"

namespace vyre::commands {
namespace {

using enum ArgType;

std::filesystem::path config_dir_of(const Context& context) { return runtime::config_dir(context.home_dir()); }

// Reads an optional Boolean, with absent and null both meaning false. The has test must come
// first, since json aborts on a key that was left out.
bool flag(const Arguments& args, std::string_view key) { return args.has(key) && args.json(key).get<bool>(); }

Result<Json> get_mode(const Arguments&, const Context& context) {
  return runtime::to_json(runtime::read_mode(config_dir_of(context)));
}

constexpr std::array kSetModeArgs{ArgSpec{"mode", String}, ArgSpec{"url", String, true},
                                  ArgSpec{"sshHost", String, true}, ArgSpec{"throughSsh", Boolean, true}};
// The request is turned into a record first and then written; only the write can report an error,
// so a caller that gets null knows the record was stored.
Result<Json> set_mode(const Arguments& args, const Context& context) {
  auto record = runtime::mode_for_request(args.string("mode"), args.optional_string("url"),
                                          args.optional_string("sshHost"), flag(args, "throughSsh"));
  if (auto written = runtime::write_mode(config_dir_of(context), record); !written) return failure(written.error());
  return Json(nullptr);
}

Result<Json> get_app_version(const Arguments&, const Context&) { return Json(build::kAppVersion); }

// Borrows the names of the matching requests, so the path in use and the saved setting are spelled
// alike and the page can compare them as text.
std::string_view path_name(runtime::RenderingPath path) {
  switch (path) {
    case runtime::RenderingPath::Gpu: return rendering_request_name(runtime::RenderingRequest::Gpu);
    case runtime::RenderingPath::CpuThreaded: return rendering_request_name(runtime::RenderingRequest::CpuThreaded);
    case runtime::RenderingPath::CpuDirect: return rendering_request_name(runtime::RenderingRequest::CpuDirect);
  }
  // Reached only by a value outside the three cases, which gives an empty name.
  return {};
}

// The path in use (null outside the desktop window) and the saved setting that the next start will follow.
Result<Json> get_rendering(const Arguments&, const Context& context) {
  // The two halves come from different places: in_use from the Context, the setting from its file
  // on each call. After a start on the GPU path and a set_rendering to the direct CPU path, in_use
  // still names the GPU while setting already names the CPU.
  Json in_use = nullptr;
  if (const auto& rendering = context.rendering) {
    in_use = Json{{"path", path_name(rendering->path)}, {"reason", rendering->reason}};
  }
  auto setting = runtime::read_rendering_setting(config_dir_of(context));
  return Json{{"in_use", std::move(in_use)}, {"setting", rendering_request_name(setting)}};
}

constexpr std::array kSetRenderingArgs{ArgSpec{"rendering", String}};
Result<Json> set_rendering(const Arguments& args, const Context& context) {
  const std::string name = args.string("rendering");
  // The name is parsed before anything is written, so an unknown one leaves the saved setting as
  // it was.
  auto request = runtime::parse_rendering_request(name);
  if (!request) return failure("Unknown rendering path \"" + name + "\": auto, gpu, cpu-threads or cpu");
  if (auto written = runtime::write_rendering_setting(config_dir_of(context), *request); !written) {
    return failure(written.error());
  }
  return Json(nullptr);
}

constexpr std::array kOpenAuthBrowserArgs{ArgSpec{"mode", String}};
Result<Json> open_auth_browser(const Arguments& args, const Context& context) {
  // The mode is not checked here: "signup" leads to the sign-up page and any other text to the
  // sign-in page, so a misspelt mode opens sign-in and gives no error.
  if (auto opened = context.open_uri(auth::sign_in_page_address(context.sign_in_base, args.string("mode"))); !opened) {
    return failure(opened.error());
  }
  return Json(nullptr);
}

// Keeps absent and empty apart: nullopt becomes null, while an empty text stays an empty JSON
// string.
Json text_or_null(std::optional<std::string> text) { return text ? Json(std::move(*text)) : Json(nullptr); }

// Asking also consumes: the token is handed out once, and the next call answers null until another
// address with a token has been received. Null is also the answer when the program has no callback
// holder, so a page that polls sees no error.
Result<Json> check_auth_callback(const Arguments&, const Context& context) {
  if (context.sign_in_callbacks == nullptr) return Json(nullptr);
  return text_or_null(context.sign_in_callbacks->take_token());
}

// The name is taken separately from the token, so taking one leaves the other in its holder for a
// later call.
Result<Json> get_auth_name(const Arguments&, const Context& context) {
  if (context.sign_in_callbacks == nullptr) return Json(nullptr);
  return text_or_null(context.sign_in_callbacks->take_name());
}

constexpr std::array kTokenArgs{ArgSpec{"token", String}};
// Two failures share one error channel: no verifier for the configured website, and a token the
// verifier refuses. On success the answer is the token's claims. The row runs on the pool because
// verifying may fetch the website's keys.
Result<Json> verify_sign_in_token(const Arguments& args, const Context& context) {
  auto verifier = auth::sign_in_token_verifier(context.sign_in_base);
  if (!verifier) return failure(verifier.error());
  return (*verifier)->verify(args.string("token"));
}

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

// PATH is put in the launch environment only when the Context has a search path; without one the
// map stays empty instead of carrying an empty PATH.
runtime::ApiLaunchSettings api_launch_of(const Context& context) {
  runtime::ApiLaunchSettings launch{context.executable_path(), {}};
  if (context.search_path) launch.environment["PATH"] = *context.search_path;
  return launch;
}

// The answer is the process id as a number. The process object belongs to the Context, so stop_api
// acts on the same one.
Result<Json> start_api(const Arguments&, const Context& context) {
  auto pid = context.api_process->start(api_launch_of(context));
  if (!pid) return failure(pid.error());
  return Json(*pid);
}

Result<Json> stop_api(const Arguments&, const Context& context) {
  if (auto stopped = context.api_process->stop(); !stopped) return failure(stopped.error());
  return Json(nullptr);
}

// Turns a missing tunnel holder into an error text, so a handler that has tested the result can
// follow the pointer without a null check. The Context's owner keeps the tunnels; nothing here
// frees them.
Result<provisioning::SshTunnels*> tunnels_of(const Context& context) {
  if (context.tunnels == nullptr) return failure("This program keeps no SSH tunnels");
  return context.tunnels;
}

// Where this program reaches the connection mode's service: at its address, or, for a service that listens on
// its server's loopback only, at the local end of an SSH tunnel to that server.
Result<std::string> reachable_api_url(const Context& context) {
  const auto mode = runtime::read_mode(config_dir_of(context));
  // The saved address is used as it stands unless both conditions hold: the mode is remote and the
  // SSH route was chosen.
  if (mode.mode != "remote" || !mode.through_ssh) return mode.api_url;
  auto tunnels = tunnels_of(context);
  if (!tunnels) return failure(tunnels.error());
  const std::string host = mode.ssh_host.empty() ? runtime::url_host(mode.api_url) : mode.ssh_host;
  auto local = (*tunnels)->open(host, runtime::url_port(mode.api_url).value_or(runtime::kApiPort));
  if (!local) return failure("The SSH tunnel to " + host + " is down: " + local.error());
  // Rebuilt from the loopback address and the tunnel's local port alone: local port 40001 gives an
  // address ending in :40001, and any scheme or path of the saved address is not carried over.
  return "http://" + std::string(runtime::kLoopbackAddress) + ":" + std::to_string(*local);
}

// An error here means that no address could be worked out, for instance because the tunnel did not
// open. What the health check itself finds is passed on as its own result.
Result<Json> check_service_health(const Arguments&, const Context& context) {
  auto api_url = reachable_api_url(context);
  if (!api_url) return failure(api_url.error());
  return runtime::check_health_at(*api_url);
}

// The app root argument is part of the command's signature only: the installers derive the folder themselves.
constexpr std::array kInstallLocalArgs{ArgSpec{"appRoot", String}};
// The handler ignores its arguments, yet `appRoot` is not optional in the schema, so
// decode_arguments still refuses a call that leaves it out.
Result<Json> install_service_local(const Arguments&, const Context& context) {
  provisioning::LocalInstallSettings settings;
  settings.home = context.home_dir();
  settings.download_base = context.download_base;
  settings.programs.search_path = context.search_path;
  auto log = provisioning::install_local(settings);
  if (!log) return failure(log.error());
  return Json(*log);
}

constexpr std::array kInstallRemoteArgs{ArgSpec{"sshHost", String}, ArgSpec{"appRoot", String},
                                        ArgSpec{"loopbackOnly", Boolean, true}};
// A call without `loopbackOnly` installs with that setting false. `appRoot` is required by the
// schema but not read.
Result<Json> install_service_remote(const Arguments& args, const Context& context) {
  auto log = provisioning::install_remote(args.string("sshHost"),
                                          {context.download_base, context.ssh_program, flag(args, "loopbackOnly")});
  if (!log) return failure(log.error());
  return Json(*log);
}

// Shared by opening and closing, because the host and remote port together say which tunnel is
// meant; a close has to repeat the pair given to the open.
constexpr std::array kTunnelArgs{ArgSpec{"sshHost", String}, ArgSpec{"remotePort", Number}};

Result<int> remote_port_of(const Arguments& args) {
  const Json& port = args.json("remotePort");
  // The schema lets any number through, so the whole-number test comes first: 22.5 and 22.0 are
  // both stored as floating point and refused, where get would cut them to 22. An integer too
  // large for 64 signed bits, such as 18446744073709551615, turns into -1 and fails the lower
  // bound.
  if (!port.is_number_integer() || port.get<std::int64_t>() < 1 || port.get<std::int64_t>() > 65535) {
    return failure("invalid args `remotePort`: a port is a whole number from 1 to 65535");
  }
  return static_cast<int>(port.get<std::int64_t>());
}

Result<Json> open_tunnel(const Arguments& args, const Context& context) {
  auto tunnels = tunnels_of(context);
  if (!tunnels) return failure(tunnels.error());
  auto port = remote_port_of(args);
  if (!port) return failure(port.error());
  auto local = (*tunnels)->open(args.string("sshHost"), *port);
  if (!local) return failure(local.error());
  // The local port is picked by the tunnel holder, not by the caller, so the page has to read it
  // from this answer to connect.
  return Json{{"localPort", *local}};
}

// The answer is null once the arguments are valid; whatever close does, it is not reported to the
// page.
Result<Json> close_tunnel(const Arguments& args, const Context& context) {
  auto tunnels = tunnels_of(context);
  if (!tunnels) return failure(tunnels.error());
  auto port = remote_port_of(args);
  if (!port) return failure(port.error());
  (*tunnels)->close(args.string("sshHost"), *port);
  return Json(nullptr);
}

// Without a tunnel holder the list is empty, whereas opening and closing report an error. This row
// runs at once while those two run on the pool, so the holder is used from more than one thread.
Result<Json> list_tunnels(const Arguments&, const Context& context) {
  Json listed = Json::array();
  if (context.tunnels == nullptr) return listed;
  for (const auto& report : context.tunnels->list()) listed.push_back(provisioning::to_json(report));
  return listed;
}

// For modules that take a plain path: an unknown home becomes an empty path. Modules that accept
// an optional home get home_dir() directly and can tell the two apart.
std::filesystem::path home_of(const Context& context) { return context.home_dir().value_or(std::filesystem::path()); }

Result<Json> read_ssh_config(const Arguments&, const Context& context) {
  Json hosts = Json::array();
  for (const auto& host : provisioning::read_ssh_config(home_of(context))) hosts.push_back(provisioning::to_json(host));
  return hosts;
}

Result<Json> check_ssh_keys(const Arguments&, const Context& context) {
  return provisioning::to_json(provisioning::check_ssh_keys(home_of(context)));
}

constexpr std::array kGenerateSshKeyArgs{ArgSpec{"email", String}};
Result<Json> generate_ssh_key(const Arguments& args, const Context& context) {
  auto public_key = provisioning::generate_ssh_key(home_of(context), args.string("email"), context.ssh_keygen_program);
  if (!public_key) return failure(public_key.error());
  return Json(*public_key);
}

constexpr std::array kHostArgs{ArgSpec{"host", String}};
// There is no error branch: a probe that fails is described inside the JSON report, so the page
// has to read the report and not just wait for an error.
Result<Json> test_ssh(const Arguments& args, const Context& context) {
  return provisioning::to_json(provisioning::test_ssh(args.string("host"), context.ssh_program));
}

Result<Json> detect_dependencies(const Arguments&, const Context& context) {
  // SHELL is looked up through the Context, and detection_shell decides what to use, also when the
  // variable is not set.
  const auto shell = provisioning::detection_shell(context.environment_variable("SHELL"));
  return provisioning::to_json(provisioning::detect_dependencies(shell, context.home_dir()));
}

Result<Json> detect_remote_deps(const Arguments& args, const Context& context) {
  auto line = provisioning::detect_remote_deps(args.string("host"), context.ssh_program);
  if (!line) return failure(line.error());
  return Json(*line);
}

constexpr std::array kInstallDepArgs{ArgSpec{"package", String}};
Result<Json> install_dep(const Arguments& args, const Context& context) {
  auto report = provisioning::install_dep(args.string("package"), context.environment_variable("PATH"));
  if (!report) return failure(report.error());
  return provisioning::to_json(*report);
}

// Builds a new inventory object for each command, so nothing is cached between calls. The home is
// read once and used for both arguments, which keeps the two folders consistent with each other.
provisioning::LocationInventory inventory_of(const Context& context) {
  const auto home = context.home_dir();
  return provisioning::LocationInventory(provisioning::inventory_directory(home, runtime::config_dir(home)));
}

// Adapts an operation that yields no value: success becomes a null answer and a failure keeps its
// text.
Result<Json> null_or_error(const Status& done) {
  if (!done) return failure(done.error());
  return Json(nullptr);
}

// An empty inventory gives an empty array, and a failed read gives an error, so the page can tell
// "no locations" from "could not read them".
Result<Json> inventory_list_locations(const Arguments&, const Context& context) {
  auto rows = inventory_of(context).list();
  if (!rows) return failure(rows.error());
  Json listed = Json::array();
  for (const auto& row : *rows) listed.push_back(provisioning::to_json(row));
  return listed;
}

constexpr std::array kUpsertLocationArgs{ArgSpec{"loc", Object}};
Result<Json> inventory_upsert_location(const Arguments& args, const Context& context) {
  // The schema only ensures that `loc` is an object; its fields are checked here. The error prefix
  // follows the wording of decode_arguments, so both kinds of bad argument look alike to the page.
  auto row = provisioning::location_row_from_json(args.json("loc"));
  if (!row) return failure("invalid args `loc` for command `inventory_upsert_location`: " + row.error());
  return null_or_error(inventory_of(context).upsert(*row));
}

constexpr std::array kIdArgs{ArgSpec{"id", String}};
Result<Json> inventory_remove_location(const Arguments& args, const Context& context) {
  return null_or_error(inventory_of(context).remove(args.string("id")));
}

constexpr std::array kSetUpdateStatusArgs{ArgSpec{"id", String}, ArgSpec{"status", String},
                                          ArgSpec{"lastUpdated", String, true}};
// A missing or null `lastUpdated` reaches the inventory as nullopt, not as an empty text.
Result<Json> inventory_set_update_status(const Arguments& args, const Context& context) {
  return null_or_error(inventory_of(context).set_update_status(args.string("id"), args.string("status"),
                                                               args.optional_string("lastUpdated")));
}

// The OpenRouter API key lives only in the system's credential store; the page loads it at start.
constexpr const char* kOpenRouterAccount = "openrouter-api-key";

// Like tunnels_of, replaces a null pointer with an error text, so the three key commands below
// need only one test before using the store.
Result<secrets::SecretStore*> secret_store_of(const Context& context) {
  if (context.secret_store == nullptr) return failure("This program has no access to the system keyring");
  return context.secret_store;
}

constexpr std::array kStoreKeyArgs{ArgSpec{"key", String}};
Result<Json> store_openrouter_key(const Arguments& args, const Context& context) {
  auto store = secret_store_of(context);
  if (!store) return failure(store.error());
  const std::string key = args.string("key");
  // An empty text passes the schema's String check, so it has to be refused here; otherwise a
  // later load could return an empty key instead of null.
  if (key.empty()) return failure("The key is empty; delete it instead");
  return null_or_error((*store)->store(kOpenRouterAccount, "Quenlor Vyre OpenRouter API key", key));
}

// Has three outcomes: an error when the store is missing or fails, null when it holds no key, and
// the key's text otherwise.
Result<Json> load_openrouter_key(const Arguments&, const Context& context) {
  auto store = secret_store_of(context);
  if (!store) return failure(store.error());
  auto key = (*store)->load(kOpenRouterAccount);
  if (!key) return failure(key.error());
  return text_or_null(std::move(*key));
}

Result<Json> delete_openrouter_key(const Arguments&, const Context& context) {
  auto store = secret_store_of(context);
  if (!store) return failure(store.error());
  return null_or_error((*store)->remove(kOpenRouterAccount));
}

// Returns before the user has chosen, so the answer goes through the reply, which is called once
// on either path. The callback owns the reply by move, because the local parameter is gone by the
// time the picker finishes; capturing it by reference would leave it dangling.
void pick_folder(const Arguments&, const Context& context, Reply reply) {
  if (context.desktop == nullptr) {
    reply(failure("The folder picker needs the desktop window"));
    return;
  }
  context.desktop->pick_folder([reply = std::move(reply)](Result<std::optional<std::string>> chosen) {
    if (!chosen) return reply(failure(chosen.error()));
    // The outer dereference opens the result and the inner one the optional: a chosen folder
    // becomes its path, and no choice becomes null, which is not an error.
    reply(*chosen ? Json(**chosen) : Json(nullptr));
  });
}

constexpr std::array kNotifyDesktopArgs{ArgSpec{"title", String}, ArgSpec{"body", String}};
Result<Json> notify_desktop(const Arguments& args, const Context& context) {
  DesktopNotice notice{args.string("title"), args.string("body")};
  // Only the title is required to have text; an empty body is passed on.
  if (notice.title.empty()) return failure("A desktop notification needs a title");
  return null_or_error(context.notify_desktop(notice));
}

// The radii give the node count and each node's collision radius; width and height the area whose middle the
// layout centres on. The layout splits its work over the cores this program may run on.
constexpr std::array kLayoutGraphArgs{ArgSpec{"radii", Array}, ArgSpec{"edges", Array}, ArgSpec{"width", Number, true},
                                      ArgSpec{"height", Number, true}, ArgSpec{"seed", Number, true}};
Result<Json> layout_graph(const Arguments& args, const Context&) {
  // Hands over the whole accepted object, from which null options have already been dropped. The
  // schema checked only that `radii` and `edges` are arrays, so their contents are checked by this
  // parser, and a bad element ends as an error before any layout work begins.
  auto request = graph::layout_request_from_json(args.object());
  if (!request) return failure("invalid args for command `layout_graph`: " + request.error());
  return graph::to_json(graph::lay_out_graph(*request, support::usable_cores()));
}

// Everything that waits for a child program or the network runs on the pool, so the window never stalls
// behind an SSH probe or a package installation; what only reads or writes a local file runs at once.
const std::array kCommands{
    Command{"get_mode", Runs::Sync, {}, get_mode},
    Command{"set_mode", Runs::Sync, kSetModeArgs, set_mode},
    Command{"get_app_version", Runs::Sync, {}, get_app_version},
    Command{"get_rendering", Runs::Sync, {}, get_rendering},
    Command{"set_rendering", Runs::Sync, kSetRenderingArgs, set_rendering},
    Command{"open_auth_browser", Runs::Sync, kOpenAuthBrowserArgs, open_auth_browser},
    Command{"check_auth_callback", Runs::Sync, {}, check_auth_callback},
    Command{"get_auth_name", Runs::Sync, {}, get_auth_name},
    Command{"verify_sign_in_token", Runs::Async, kTokenArgs, verify_sign_in_token},
    Command{"get_identity", Runs::Sync, {}, get_identity},
    Command{"generate_identity", Runs::Sync, {}, generate_identity},
    Command{"start_api", Runs::Sync, {}, start_api},
    Command{"stop_api", Runs::Sync, {}, stop_api},
    Command{"check_service_health", Runs::Async, {}, check_service_health},
    Command{"install_service_local", Runs::Async, kInstallLocalArgs, install_service_local},
    Command{"install_service_remote", Runs::Async, kInstallRemoteArgs, install_service_remote},
    // Opening waits for an SSH login; closing may wait for ssh to drop a forward.
    Command{"open_tunnel", Runs::Async, kTunnelArgs, open_tunnel},
    Command{"close_tunnel", Runs::Async, kTunnelArgs, close_tunnel},
    Command{"list_tunnels", Runs::Sync, {}, list_tunnels},
    Command{"read_ssh_config", Runs::Sync, {}, read_ssh_config},
    Command{"check_ssh_keys", Runs::Sync, {}, check_ssh_keys},
    Command{"generate_ssh_key", Runs::Async, kGenerateSshKeyArgs, generate_ssh_key},
    Command{"test_ssh", Runs::Async, kHostArgs, test_ssh},
    Command{"detect_dependencies", Runs::Async, {}, detect_dependencies},
    Command{"detect_remote_deps", Runs::Async, kHostArgs, detect_remote_deps},
    Command{"install_dep", Runs::Async, kInstallDepArgs, install_dep},
    Command{"inventory_list_locations", Runs::Sync, {}, inventory_list_locations},
    Command{"inventory_upsert_location", Runs::Sync, kUpsertLocationArgs, inventory_upsert_location},
    Command{"inventory_remove_location", Runs::Sync, kIdArgs, inventory_remove_location},
    Command{"inventory_set_update_status", Runs::Sync, kSetUpdateStatusArgs, inventory_set_update_status},
    // The keyring may wait for the user to unlock it.
    Command{"store_openrouter_key", Runs::Async, kStoreKeyArgs, store_openrouter_key},
    Command{"load_openrouter_key", Runs::Async, {}, load_openrouter_key},
    Command{"delete_openrouter_key", Runs::Async, {}, delete_openrouter_key},
    Command{"pick_folder", Runs::Interactive, {}, nullptr, pick_folder},
    Command{"notify_desktop", Runs::Sync, kNotifyDesktopArgs, notify_desktop},
    // Seconds of arithmetic for a large graph: off the window's thread.
    Command{"layout_graph", Runs::Async, kLayoutGraphArgs, layout_graph},
};

}  // namespace

// The span looks at a constant with static storage, so a caller may keep it for as long as the
// program runs.
std::span<const Command> command_table() { return kCommands; }

// Compares names exactly, including case, and returns the first match, so a second row with the
// same name would never be reached. The pointer refers to an element of the given table and is
// valid only as long as that table; an unknown name gives null, which the caller must test.
const Command* find_command(std::span<const Command> table, std::string_view name) {
  auto found = std::ranges::find(table, name, &Command::name);
  return found == table.end() ? nullptr : &*found;
}

}  // namespace vyre::commands
