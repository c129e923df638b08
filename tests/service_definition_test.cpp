/*
 * Checks the two service files rendered from a ServiceDefinition: a launchd property list and a
 * systemd user unit. The tests fill the struct by position, call one renderer and inspect the
 * returned text, so no service manager is involved. Two tests compare the complete text, where a
 * moved key or a changed space is a failure; the last looks for single lines in a unit whose
 * values need quoting.
 */
#include <gtest/gtest.h>

#include "provisioning/service_definition.hpp"

namespace vyre::provisioning {
namespace {

TEST(LaunchAgentPlist, IsTheDocumentedPropertyListWithValuesEscaped) {
  // By position the fields are the label, the program, the directory used for both VYRE_HOME and
  // WorkingDirectory, the log directory and PATH. Only PATH holds an ampersand and angle brackets,
  // so it alone shows the XML escaping.
  const ServiceDefinition service{"com.abc123xy.api", "/Users/ada/.abc123xy/abc123xy-api", "/Users/ada/.abc123xy",
                                  "/Users/ada/Library/Logs/abc123xy", "/opt/homebrew/bin:/usr/bin:/a&b<c>"};
  EXPECT_EQ(launch_agent_plist(service),
            R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>Label</key>
  <string>com.abc123xy.api</string>
  <key>ProgramArguments</key>
  <array>
    <string>/Users/ada/.abc123xy/abc123xy-api</string>
  </array>
  <key>EnvironmentVariables</key>
  <dict>
    <key>VYRE_API_HOST</key>
    <string>127.0.0.1</string>
    <key>VYRE_API_PORT</key>
    <string>8420</string>
    <key>VYRE_HOME</key>
    <string>/Users/ada/.abc123xy</string>
    <key>PATH</key>
    <string>/opt/homebrew/bin:/usr/bin:/a&amp;b&lt;c&gt;</string>
  </dict>
  <key>WorkingDirectory</key>
  <string>/Users/ada/.abc123xy</string>
  <key>KeepAlive</key>
  <true/>
  <key>RunAtLoad</key>
  <true/>
  <key>StandardOutPath</key>
  <string>/Users/ada/Library/Logs/abc123xy/api-stdout.log</string>
  <key>StandardErrorPath</key>
  <string>/Users/ada/Library/Logs/abc123xy/api-stderr.log</string>
</dict>
</plist>)");
}

TEST(SystemdUserUnit, IsTheDocumentedUnit) {
  // The log directory is left empty here, and the expected unit has no line for log files.
  const ServiceDefinition service{
      "abc123xy-api", "/home/ada/.abc123xy/abc123xy-api", "/home/ada/.abc123xy", {}, "/usr/local/bin:/usr/bin:/bin"};
  EXPECT_EQ(systemd_user_unit(service),
            "[Unit]\n"
            "Description=Quenlor Vyre API\n"
            "After=network.target\n"
            "\n"
            "[Service]\n"
            "Type=simple\n"
            "ExecStart=/home/ada/.abc123xy/abc123xy-api\n"
            "WorkingDirectory=/home/ada/.abc123xy\n"
            "Environment=VYRE_API_HOST=127.0.0.1\n"
            "Environment=VYRE_API_PORT=8420\n"
            "Environment=VYRE_HOME=/home/ada/.abc123xy\n"
            "Environment=PATH=/usr/local/bin:/usr/bin:/bin\n"
            "Restart=always\n"
            "RestartSec=5\n"
            "\n"
            "[Install]\n"
            "WantedBy=default.target\n");
}

TEST(SystemdUserUnit, QuotesValuesThatSystemdWouldSplitOrExpand) {
  const ServiceDefinition service{"vyre-api",
                                  "/home/Ada Lovelace/.vyre/vyre-api",
                                  "/home/Ada Lovelace/100%/.vyre",
                                  {},
                                  "/opt/my \"tools\"/bin:/usr/bin:$HOME/bin"};
  const std::string unit = systemd_user_unit(service);
  // The line feeds inside the search text pin both ends of the line, so a missing quote or
  // trailing text would not match.
  EXPECT_NE(unit.find("\nExecStart=\"/home/Ada Lovelace/.vyre/vyre-api\"\n"), std::string::npos) << unit;
  // WorkingDirectory takes the rest of the line as one path, so its space needs no quotes. A
  // percent sign starts a specifier in systemd, so 100% has to be written as 100%%.
  EXPECT_NE(unit.find("\nWorkingDirectory=/home/Ada Lovelace/100%%/.vyre\n"), std::string::npos) << unit;
  // Environment splits its value at spaces, so the quotes enclose the whole assignment, name
  // included.
  EXPECT_NE(unit.find("\nEnvironment=\"VYRE_HOME=/home/Ada Lovelace/100%%/.vyre\"\n"), std::string::npos) << unit;
  // Quotes inside the quoted value get a backslash, while the dollar sign stays as it is, because
  // systemd does not expand variables in Environment.
  EXPECT_NE(unit.find("\nEnvironment=\"PATH=/opt/my \\\"tools\\\"/bin:/usr/bin:$HOME/bin\"\n"), std::string::npos)
      << unit;
}

}  // namespace
}  // namespace vyre::provisioning
