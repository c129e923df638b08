/*
 * Renders a service definition as a launchd property list, one line at a time. The writer collects
 * indented lines and joins them at the end; its key and string calls escape their text, while line
 * takes markup as it stands, so values from the definition have to go through the former. The
 * writer checks neither nesting nor order: a key must be followed directly by its value, and an
 * opened dict or array must be closed by its own call.
 */
#include <string_view>
#include <vector>

#include "provisioning/service_definition.hpp"

namespace vyre::provisioning {
namespace {

// Works in one pass over the input, so the ampersand of an inserted entity is not escaped again.
// Quotes stay as they are because the result is placed between tags, not in attributes.
std::string xml_text(std::string_view value) {
  std::string escaped;
  for (char c : value) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

class PlistWriter {
 public:
  void line(int depth, std::string_view text) { lines_.push_back(std::string(2 * depth, ' ') + std::string(text)); }
  void key(int depth, std::string_view name) { line(depth, "<key>" + xml_text(name) + "</key>"); }
  void string(int depth, std::string_view value) { line(depth, "<string>" + xml_text(value) + "</string>"); }
  void string_entry(int depth, std::string_view name, std::string_view value) {
    key(depth, name);
    string(depth, value);
  }
  std::string joined() const {
    std::string text;
    for (const auto& each : lines_) {
      if (!text.empty()) text += '\n';
      text += each;
    }
    return text;
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace

std::string launch_agent_plist(const ServiceDefinition& service) {
  PlistWriter plist;
  plist.line(0, R"(<?xml version="1.0" encoding="UTF-8"?>)");
  plist.line(
      0, R"(<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">)");
  plist.line(0, R"(<plist version="1.0">)");
  plist.line(0, "<dict>");
  plist.string_entry(1, "Label", service.label);
  plist.key(1, "ProgramArguments");
  plist.line(1, "<array>");
  // The only array element, so the binary starts without arguments and takes its settings from the
  // environment below.
  plist.string(2, service.binary.string());
  plist.line(1, "</array>");
  plist.key(1, "EnvironmentVariables");
  plist.line(1, "<dict>");
  plist.string_entry(2, "VYRE_API_HOST", runtime::kLoopbackAddress);
  plist.string_entry(2, "VYRE_API_PORT", std::to_string(runtime::kApiPort));
  plist.string_entry(2, "VYRE_HOME", service.app_root.string());
  // An agent does not inherit the PATH of the user's shell, so the value is fixed here at
  // installation.
  plist.string_entry(2, "PATH", service.path_env);
  plist.line(1, "</dict>");
  plist.string_entry(1, "WorkingDirectory", service.app_root.string());
  // With KeepAlive, launchd starts the job again after it exits; ending it for good takes an
  // unload, not just a kill.
  plist.key(1, "KeepAlive");
  plist.line(1, "<true/>");
  plist.key(1, "RunAtLoad");
  plist.line(1, "<true/>");
  // Both logs lie in the directory that register_service creates before it loads the plist.
  plist.string_entry(1, "StandardOutPath", (service.log_dir / "api-stdout.log").string());
  plist.string_entry(1, "StandardErrorPath", (service.log_dir / "api-stderr.log").string());
  plist.line(0, "</dict>");
  plist.line(0, "</plist>");
  return plist.joined();
}

}  // namespace vyre::provisioning
