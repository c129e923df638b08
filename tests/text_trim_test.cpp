/*
 * Checks by a table which characters trimming removes and which it leaves.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "support/text_trim.hpp"

using vyre::support::trimmed;

TEST(Trimmed, DropsAsciiWhiteSpaceAtBothEndsOnly) {
  struct Case {
    std::string_view text;
    std::string_view expected;
  };
  // The NUL case passes its length, since a view made from the bare literal would end at the first
  // NUL and be empty.
  const Case cases[] = {
      {"", ""},
      {" \t\n\v\f\r", ""},
      {"\v\f 200 \r\n", "200"},
      {"Host  box\tone", "Host  box\tone"},        // inside stays
      {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},  // a no-break space is not ASCII white space
      {std::string_view("\0x\0", 3), std::string_view("\0x\0", 3)},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(trimmed(text), expected) << '"' << text << '"';
}
