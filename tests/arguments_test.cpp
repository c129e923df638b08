/*
 * Runs decode_arguments over one shared schema and pins both what it accepts and the exact wording
 * of what it refuses. A table of JSON payloads drives a parameterized test that compares each
 * error text in full, so a changed message in the decoder needs a changed table. A separate test
 * then reads values back through the getters of a decoded result.
 */
#include <gtest/gtest.h>

#include <array>

#include "commands/arguments.hpp"

namespace vyre::commands {
namespace {

using enum ArgType;
// The third field marks a key as optional; where it is left out, as for `mode` and `loc`, the key
// is required.
constexpr std::array kSchema{ArgSpec{"mode", String}, ArgSpec{"url", String, true}, ArgSpec{"loc", Object},
                             ArgSpec{"count", Number, true}};

struct DecodeCase {
  const char* name;
  const char* payload;
  const char* error;  // nullptr: accepted
};

class ArgumentDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ArgumentDecoding, AcceptsOrNamesTheKeyAndCommand) {
  auto decoded = decode_arguments("demo", kSchema, Json::parse(GetParam().payload));
  if (GetParam().error == nullptr) {
    EXPECT_TRUE(decoded) << decoded.error();
  } else {
    // Must stop the test when decoding succeeded, as the next line reads an error that would not
    // exist.
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error(), GetParam().error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentDecoding,
    ::testing::Values(
        DecodeCase{"all_present", R"({"mode":"a","url":"u","loc":{},"count":2})", nullptr},
        DecodeCase{"optional_absent", R"({"mode":"a","loc":{}})", nullptr},
        DecodeCase{"optional_null", R"({"mode":"a","url":null,"loc":{},"count":null})", nullptr},
        DecodeCase{"unknown_keys_ignored", R"({"mode":"a","loc":{},"extra":1})", nullptr},
        DecodeCase{"required_missing", R"({"loc":{}})", "invalid args `mode` for command `demo`: missing required key"},
        DecodeCase{"required_null", R"({"mode":null,"loc":{}})",
                   "invalid args `mode` for command `demo`: missing required key"},
        DecodeCase{"wrong_type", R"({"mode":5,"loc":{}})", "invalid args `mode` for command `demo`: expected a string"},
        DecodeCase{"optional_wrong_type", R"({"mode":"a","url":true,"loc":{}})",
                   "invalid args `url` for command `demo`: expected a string"},
        DecodeCase{"object_expected", R"({"mode":"a","loc":"x"})",
                   "invalid args `loc` for command `demo`: expected an object"},
        DecodeCase{"no_payload", "null", "invalid args `mode` for command `demo`: missing required key"},
        DecodeCase{"payload_not_an_object", "[1]", "invalid args for command `demo`: expected an object of arguments"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Accepting a null is not enough: the getter has to give nullopt for it, not an error or an empty
// string.
TEST(Arguments, OptionalNullReadsAsAbsent) {
  auto decoded = decode_arguments("demo", kSchema, Json::parse(R"({"mode":"a","url":null,"loc":{"k":1}})"));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->string("mode"), "a");
  EXPECT_EQ(decoded->optional_string("url"), std::nullopt);
  EXPECT_EQ(decoded->json("loc")["k"], 1);
}

}  // namespace
}  // namespace vyre::commands
