/*
 * Checks that JSON values are read as integers only when they are written as integers and fit both
 * the target type and any range given. A table covers the 32-bit signed type, single checks cover
 * unsigned types and the ordered JSON type, and the member readers add a narrower range and a
 * fallback.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/JsonInteger.hpp"

namespace engine {
namespace {

TEST(JsonIntegerTest, ReadsOnlyIntegersThatFitTheTypeAndTheRange) {
    struct Case {
        const char* json;
        bool fits;
        std::int64_t value;
    };
    // The limits of the type pass and their neighbours fail. "3.0" is refused too: a JSON number
    // with a fraction part is parsed as floating point, even when it is whole.
    const Case cases[] = {
        {"0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483648LL},
        {"2147483648", false, 0},
        {"4294967297", false, 0},  // its low 32 bits read as 1
        {"-2147483649", false, 0},
        {"18446744073709551615", false, 0},
        {"-9223372036854775808", false, 0},
        {"3.0", false, 0},
        {"3.5", false, 0},
        {"true", false, 0},
        {"\"3\"", false, 0},
        {"null", false, 0},
        {"[3]", false, 0},
    };
    for (const Case& c : cases) {
        const auto read = JsonInteger<std::int32_t>(nlohmann::json::parse(c.json), "N");
        ASSERT_EQ(read.has_value(), c.fits) << c.json;
        if (c.fits) {
            EXPECT_EQ(*read, c.value) << c.json;
        } else {
            EXPECT_EQ(read.error().message, "\"N\" must be an integer from -2147483648 to 2147483647") << c.json;
        }
    }
    EXPECT_EQ(JsonInteger<std::uint8_t>(nlohmann::json(255), "b"), std::uint8_t{255});
    // Must be refused instead of wrapping round to 255.
    EXPECT_FALSE(JsonInteger<std::uint8_t>(nlohmann::json(-1), "b"));
    // This value lies above the signed 64-bit maximum, so it is lost if it passes through a signed
    // integer.
    EXPECT_EQ(JsonInteger<std::uint64_t>(nlohmann::json::parse("18446744073709551615"), "u"),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(JsonInteger<std::uint64_t>(nlohmann::json(-1), "u"));
    EXPECT_EQ(JsonInteger<std::uint32_t>(nlohmann::ordered_json(4294967295U), "o"), 4294967295U);
    // 2^32 has 32 zero low bits and would read as 0 if it were cut to the type.
    EXPECT_FALSE(JsonInteger<std::uint32_t>(nlohmann::ordered_json(4294967296U), "o"));

    const auto object = nlohmann::json::parse(R"({"cell": 9, "hand": 4})");
    EXPECT_EQ(JsonMemberInteger<int>(object, "hand", 0, 9), 4);
    // Both ends of the range are allowed, so 9 is one too many for 0 to 8, and the message gives
    // this range instead of the type's.
    EXPECT_EQ(JsonMemberInteger<int>(object, "cell", 0, 8).error().message, "\"cell\" must be an integer from 0 to 8");
    EXPECT_EQ(JsonMemberInteger<int>(object, "row", 0, 8).error().message, "\"row\" is missing");
    EXPECT_EQ(JsonMemberIntegerOr<int>(object, "row", 7, 0, 8), 7);
    // A member that is present but out of range is an error, and the fallback of 7 does not hide
    // it.
    EXPECT_FALSE(JsonMemberIntegerOr<int>(object, "cell", 7, 0, 8));
}

}  // namespace
}  // namespace engine
