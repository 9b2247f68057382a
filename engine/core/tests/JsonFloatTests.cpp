/*
 * Checks that JSON values are read as floats when they are numbers within float's range, and that
 * other values give an error naming the field. One table runs through both the plain and the
 * ordered JSON type; the member readers are then tried on a small object.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/JsonFloat.hpp"

namespace engine {
namespace {

TEST(JsonFloatTest, ReadsOnlyNumbersAFloatHolds) {
    struct Case {
        const char* json;
        bool fits;
        float value;
    };
    // Integers may lose digits: 18446744073709551615 becomes the nearest float, 2^64. Size is what
    // refuses a number, so the largest float passes and 3.4028236e38, just above it, does not.
    const Case cases[] = {
        {"0", true, 0.0f},
        {"-2.5", true, -2.5f},
        {"3", true, 3.0f},
        {"18446744073709551615", true, 18446744073709551615.0f},
        {"-9223372036854775808", true, -9223372036854775808.0f},
        {"3.4028234663852886e38", true, std::numeric_limits<float>::max()},
        {"-3.4028234663852886e38", true, -std::numeric_limits<float>::max()},
        {"1e-50", true, 0.0f},  // below float's smallest: rounds to zero, a value a float holds
        {"3.4028236e38", false, 0},
        {"1e39", false, 0},
        {"-1e39", false, 0},
        {"8.9e89", false, 0},
        {"true", false, 0},
        {"\"3\"", false, 0},
        {"null", false, 0},
        {"[3]", false, 0},
    };
    for (const Case& c : cases) {
        const auto plain = JsonFloat(nlohmann::json::parse(c.json), "N");
        const auto ordered = JsonFloat(nlohmann::ordered_json::parse(c.json), "N");
        // Stops the test on a mismatch, because the value or the error read below exists in just
        // one of the two outcomes.
        ASSERT_EQ(plain.has_value(), c.fits) << c.json;
        ASSERT_EQ(ordered.has_value(), c.fits) << c.json;
        if (c.fits) {
            EXPECT_EQ(*plain, c.value) << c.json;
            EXPECT_EQ(*ordered, c.value) << c.json;
        } else {
            EXPECT_EQ(plain.error().message, "\"N\" must be a number from -3.4e38 to 3.4e38") << c.json;
        }
    }

    const auto object = nlohmann::json::parse(R"({"scale": 1.5, "far": 1e40})");
    EXPECT_EQ(JsonMemberFloat(object, "scale"), 1.5f);
    EXPECT_EQ(JsonMemberFloat(object, "size").error().message, "\"size\" is missing");
    EXPECT_EQ(JsonMemberFloat(object, "far").error().message, "\"far\" must be a number from -3.4e38 to 3.4e38");
    EXPECT_EQ(JsonMemberFloatOr(object, "size", 7.0f), 7.0f);
    EXPECT_EQ(JsonMemberFloatOr(object, "scale", 7.0f), 1.5f);
    // The fallback stands in for a missing member, not for one that is present but out of range.
    EXPECT_FALSE(JsonMemberFloatOr(object, "far", 7.0f));
    // A value that is not an object counts as having no such member, so the fallback is returned.
    EXPECT_EQ(JsonMemberFloatOr(nlohmann::json::array(), "scale", 7.0f), 7.0f);
}

}  // namespace
}  // namespace engine
