/*
 * Saves the user's rendering request as a small JSON object and reads it back. The names come from
 * the table in rendering_choice, so this code handles the file and the JSON around them. Reading
 * turns each failure into Automatic, while writing reports its failure to the caller.
 */
#include "runtime/rendering_setting.hpp"

#include "support/atomic_file.hpp"
#include "support/json.hpp"

namespace vyre::runtime {
namespace {

constexpr char kRenderingFileName[] = "rendering.json";
constexpr char kKey[] = "rendering";

}  // namespace

std::string rendering_setting_text(RenderingRequest request) {
  return Json{{kKey, std::string(rendering_request_name(request))}}.dump(2);
}

std::optional<RenderingRequest> parse_rendering_setting(std::string_view text) {
  Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  auto found = document.find(kKey);
  if (found == document.end() || !found->is_string()) return std::nullopt;
  // An unknown name such as "fast" gives nullopt here too, just like a missing key or a value that
  // is not a string.
  return parse_rendering_request(found->get<std::string>());
}

RenderingRequest read_rendering_setting(const std::filesystem::path& config_dir) {
  auto text = support::read_whole_file(config_dir / kRenderingFileName);
  // A first start, before anything was saved, takes this way.
  if (!text) return RenderingRequest::Automatic;
  return parse_rendering_setting(*text).value_or(RenderingRequest::Automatic);
}

Status write_rendering_setting(const std::filesystem::path& config_dir, RenderingRequest request) {
  return support::write_file_atomically(config_dir / kRenderingFileName, rendering_setting_text(request));
}

}  // namespace vyre::runtime
