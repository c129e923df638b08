/*
 * Checks how a request path is mapped to a stored file and how a file name is mapped to its
 * content type. The set of stored names stands in for real files, and resolve_ui_path sees it only
 * through the `stored` callback.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "shell/ui_paths.hpp"

namespace vyre::shell {
namespace {

// Names have no leading slash and hold a real space where a request has "%20".
const std::set<std::string> kStored{"index.html",    "settings/debug/index.html", "activity/index.html", "about.html",
                                    "assets/app.js", "fonts/plex sans.woff2",     "settings/index.html"};
bool stored(const std::string& path) { return kStored.contains(path); }

struct PathCase {
  const char* request;
  const char* expected;
};

class UiPathResolution : public ::testing::TestWithParam<PathCase> {};

TEST_P(UiPathResolution, FindsTheStoredFile) {
  auto resolved = resolve_ui_path(GetParam().request, stored);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(*resolved, GetParam().expected);
}

// A path is tried as a file, as a folder with index.html and with ".html" added; what matches
// nothing gets the main page. "%61" decodes to "a", so "/%61ctivity" finds the activity page,
// while a broken escape, a NUL or a climb out of the root ends at index.html.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiPathResolution,
    ::testing::Values(PathCase{"/", "index.html"}, PathCase{"", "index.html"},
                      PathCase{"/settings/debug", "settings/debug/index.html"},
                      PathCase{"/settings/debug/", "settings/debug/index.html"},
                      PathCase{"/settings", "settings/index.html"}, PathCase{"/activity", "activity/index.html"},
                      PathCase{"/about", "about.html"}, PathCase{"/assets/app.js", "assets/app.js"},
                      PathCase{"/fonts/plex%20sans.woff2", "fonts/plex sans.woff2"},
                      PathCase{"/%61ctivity", "activity/index.html"}, PathCase{"/nowhere/at/all", "index.html"},
                      PathCase{"/assets/app.js//", "index.html"}, PathCase{"/bad%zzescape", "index.html"},
                      PathCase{"/index.html%00.js", "index.html"}, PathCase{"/../../etc/passwd", "index.html"}),
    [](const auto& tested) {
      // GoogleTest allows only letters, digits and underscores in these names and wants them
      // unique. The index keeps similar paths apart: "/" becomes "path__0" and the empty path
      // "path_1".
      std::string name = "path" + std::string(tested.param.request);
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name + "_" + std::to_string(tested.index);
    });

TEST(UiPathResolution, FailsWhenNothingIsStored) {
  // Even the fallback page must be stored to be returned.
  EXPECT_EQ(resolve_ui_path("/anything", [](const std::string&) { return false; }), std::nullopt);
}

// The extension's case does not matter, and a dot in a folder name, as in "v1.2/LICENSE", does not
// start one.
TEST(ContentTypes, FollowTheExtension) {
  EXPECT_EQ(content_type_for("index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(content_type_for("assets/index-3f.JS"), "text/javascript; charset=utf-8");
  EXPECT_EQ(content_type_for("fonts/a.woff2"), "font/woff2");
  EXPECT_EQ(content_type_for("v1.2/LICENSE"), "application/octet-stream");
  EXPECT_EQ(content_type_for("noextension"), "application/octet-stream");
}

}  // namespace
}  // namespace vyre::shell
