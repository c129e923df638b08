/*
 * Keeps the connection mode, which says where the API service is and how it is reached, in a JSON
 * file. A request becomes a record through mode_for_request, and write_mode stores its text.
 * read_mode goes the other way through the strict parser and falls back to the local defaults, so
 * its callers get a usable record without handling an error.
 */
#include "runtime/mode_store.hpp"

#include <set>
#include <vector>

#include "support/atomic_file.hpp"

namespace vyre::runtime {
namespace {

constexpr char kModeFileName[] = "mode.json";
constexpr char kWebPort[] = ":3000";

// The JSON library keeps the last of repeated keys; the mode file must be refused instead.
bool has_repeated_key(std::string_view text) {
  bool repeated = false;
  // One set of keys for each object still open, innermost last. The same key in different objects
  // is therefore no repeat: {"a":{"b":1},"b":2} passes, while {"a":1,"a":2} fails at the second
  // insert.
  std::vector<std::set<std::string>> open_objects;
  Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start: open_objects.emplace_back(); break;
      case Json::parse_event_t::key:
        if (!open_objects.empty() && !open_objects.back().insert(parsed.get<std::string>()).second) repeated = true;
        break;
      case Json::parse_event_t::object_end:
        if (!open_objects.empty()) open_objects.pop_back();
        break;
      default: break;
    }
    // Nothing is filtered out; the callback just watches the parse go by.
    return true;
  };
  [[maybe_unused]] auto parsed = Json::parse(text, watch, /*allow_exceptions=*/false);
  return repeated;
}

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, as an empty one matches at every position and the
// loop would not end.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

Json to_json(const AppMode& mode) {
  Json record{{"mode", mode.mode}, {"api_url", mode.api_url}, {"web_url", mode.web_url}, {"ssh_host", mode.ssh_host}};
  if (mode.through_ssh) record["through_ssh"] = true;
  return record;
}

std::string mode_file_text(const AppMode& mode) { return to_json(mode).dump(2); }

std::optional<AppMode> parse_mode_file(std::string_view text) {
  // The parser refuses trailing text and ill-formed UTF-8 in strings on its own.
  Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  // The check for repeated keys comes last because it parses the text a second time, which is
  // worthwhile just for a valid object.
  if (document.is_discarded() || !document.is_object() || has_repeated_key(text)) return std::nullopt;

  // The pointers returned here point into document, which must stay alive and unchanged until the
  // record is filled.
  auto required = [&](const char* key) -> const Json* {
    auto found = document.find(key);
    return found != document.end() && found->is_string() ? &*found : nullptr;
  };
  const Json* mode = required("mode");
  const Json* api_url = required("api_url");
  const Json* web_url = required("web_url");
  if (mode == nullptr || api_url == nullptr || web_url == nullptr) return std::nullopt;

  // The SSH host starts empty and through_ssh false, and both stay so when the file lacks those
  // keys.
  AppMode record{mode->get<std::string>(), api_url->get<std::string>(), web_url->get<std::string>(), {}};
  if (auto ssh_host = document.find("ssh_host"); ssh_host != document.end()) {
    if (!ssh_host->is_string()) return std::nullopt;
    record.ssh_host = ssh_host->get<std::string>();
  }
  if (auto through_ssh = document.find("through_ssh"); through_ssh != document.end()) {
    if (!through_ssh->is_boolean()) return std::nullopt;
    record.through_ssh = through_ssh->get<bool>();
  }
  return record;
}

AppMode mode_for_request(std::string_view mode, const std::optional<std::string>& url,
                         const std::optional<std::string>& ssh_host, bool through_ssh) {
  if (mode != "remote") return AppMode{};
  AppMode record;
  record.mode = "remote";
  if (url) record.api_url = *url;
  record.web_url = replace_all(record.api_url, ":" + std::to_string(kApiPort), kWebPort);
  record.ssh_host = ssh_host.value_or("");
  record.through_ssh = through_ssh;
  return record;
}

AppMode read_mode(const std::filesystem::path& config_dir) {
  auto text = support::read_whole_file(config_dir / kModeFileName);
  if (!text) return AppMode{};
  return parse_mode_file(*text).value_or(AppMode{});
}

Status write_mode(const std::filesystem::path& config_dir, const AppMode& mode) {
  return support::write_file_atomically(config_dir / kModeFileName, mode_file_text(mode));
}

}  // namespace vyre::runtime
