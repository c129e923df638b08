/*
 * Checks how sign-in callback links are turned into a token and a name, and which web page a
 * sign-in mode leads to. Links go through receive, which stores what it accepts and says whether
 * the window should come forward; take_token and take_name then hand the values out and empty the
 * store. The table feeds one or more links to a fresh holder, so it also covers what a later link
 * replaces or leaves alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auth/sign_in_callbacks.hpp"

namespace vyre::auth {
namespace {

struct Delivery {
  const char* name;
  std::vector<std::string> urls;
  std::optional<std::string> token;  // what the page takes afterwards
  std::optional<std::string> name_taken;
  // True when receive returned true for at least one of the urls, not just for the last.
  bool window_forward;
};

class CallbackDeliveries : public ::testing::TestWithParam<Delivery> {};

TEST_P(CallbackDeliveries, KeepWhatThePageTakesOnce) {
  SignInCallbacks holders;
  bool forward = false;
  // The call to receive has to stand left of the or. With the operands swapped, a true forward
  // would skip the remaining links, and newest_callback_wins would still hold "one".
  for (const auto& url : GetParam().urls) forward = holders.receive(url) || forward;
  EXPECT_EQ(forward, GetParam().window_forward);
  EXPECT_EQ(holders.take_token(), GetParam().token);
  EXPECT_EQ(holders.take_name(), GetParam().name_taken);
  EXPECT_EQ(holders.take_token(), std::nullopt) << "a token is delivered exactly once";
  EXPECT_EQ(holders.take_name(), std::nullopt);
}

// In a query a plain plus becomes a space and percent escapes are decoded, so a%2Bb%3D gives a+b=.
// A link without a token is dropped along with its name, yet an empty token counts as present. A
// newer token replaces the older one, while an earlier name stays if the newer link has none. One
// malformed escape, or a token of 1048576 characters, rejects the link and leaves earlier values
// in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallbackDeliveries,
    ::testing::Values(
        Delivery{"token_and_name", {"vyre://auth/callback?token=T&name=first+last"}, "T", "first last", true},
        Delivery{"percent_escapes", {"vyre://x?name=Ad%C3%A9le%20B&token=a%2Bb%3D"}, "a+b=", "Ad\xC3\xA9le B", true},
        Delivery{"capital_scheme", {"VYRE://auth/callback?token=T"}, "T", std::nullopt, true},
        Delivery{"no_token", {"vyre://auth/callback?name=someone"}, std::nullopt, std::nullopt, false},
        Delivery{"other_scheme", {"https://example.test/?token=T&name=n"}, std::nullopt, std::nullopt, false},
        Delivery{"first_of_two_tokens", {"vyre://cb?token=first&token=second"}, "first", std::nullopt, true},
        Delivery{
            "newest_callback_wins", {"vyre://cb?token=one&name=A", "vyre://cb?token=two&name=B"}, "two", "B", true},
        Delivery{
            "name_kept_from_earlier_callback", {"vyre://cb?token=one&name=A", "vyre://cb?token=two"}, "two", "A", true},
        Delivery{"empty_token_value", {"vyre://cb?token=&name=x"}, "", "x", true},
        Delivery{"fragment_not_in_query", {"vyre://cb?token=T#name=hidden"}, "T", std::nullopt, true},
        Delivery{"not_a_url", {"token=T"}, std::nullopt, std::nullopt, false},
        Delivery{"megabyte_token", {"vyre://cb?token=" + std::string(1 << 20, 'a')}, std::nullopt, std::nullopt, false},
        Delivery{"malformed_escapes", {"vyre://cb?token=T%zz&name=n%4"}, std::nullopt, std::nullopt, false},
        Delivery{"hostile_link_keeps_the_earlier_token",
                 {"vyre://cb?token=good", "vyre://cb?token=%"},
                 "good",
                 std::nullopt,
                 true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(SignInPage, SignUpOnlyForTheExactMode) {
  EXPECT_EQ(sign_in_page_address("https://site.test", "signup"), "https://site.test/auth/sign-up?desktop=1");
  // The comparison is exact and case-sensitive, and other modes, the empty one included, lead to
  // the sign-in page.
  for (const char* mode : {"signin", "sign-up", "", "SIGNUP"}) {
    EXPECT_EQ(sign_in_page_address("https://site.test", mode), "https://site.test/auth/sign-in?desktop=1") << mode;
  }
}

}  // namespace
}  // namespace vyre::auth
