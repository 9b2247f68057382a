/*
 * Turns link and intent strings into objects and compares their public members with tables of
 * expected values. Each table row builds a fresh object, so no row depends on an earlier one.
 * Refused input is expected to leave the parsed members absent or zero, not partly filled. The
 * intent test also feeds the builder's output back to the parser, so the two must agree on the
 * format.
 */
#include <gtest/gtest.h>

#include "modules/events_core/Core/Extensions/StringExt.hpp"
#include "modules/events_core/Core/Utils/Deeplinks/EventDeeplink.hpp"
#include "modules/events_core/Core/Utils/Deeplinks/EventNotificationIntent.hpp"

namespace events_core {
namespace {

using Params = std::map<std::string, std::optional<std::string>>;

TEST(EventDeeplink, SplitsAppLinksAndRefusesOthers) {
    struct Case {
        std::optional<std::string> link;
        bool valid;
        std::optional<std::string> scheme, target;
        std::optional<Params> parameters;
    };
    const Case cases[] = {
        {"game://map?eventid=42&src=push", true, "game", "map", Params{{"eventid", "42"}, {"src", "push"}}},
        {"Game://Map", true, "game", "map", std::nullopt},
        {"GAME://X?Ref=ABC", true, "game", "x", Params{{"ref", "abc"}}},
        {"x://y?", true, "x", "y", std::nullopt},
        {"x://y?a&=b&c=", true, "x", "y", Params{{"a", std::nullopt}, {"c", std::nullopt}}},
        {"x://y?k=v=w&&", true, "x", "y", Params{{"k", "v=w"}, {"", std::nullopt}}},
        {"x://y?k=1&k=2", true, "x", "y", Params{{"k", "1"}}},
        {"my_app2://t", true, "my_app2", "t", std::nullopt},
        {"https://example.com/game://map", false, {}, {}, {}},
        {"HTTPS://x", false, {}, {}, {}},
        {"http://x", false, {}, {}, {}},
        {"shh://x", false, {}, {}, {}},
        {"https://example.com/?next=game://map", false, {}, {}, {}},
        {" game://map", false, {}, {}, {}},
        {"game://", false, {}, {}, {}},
        {"game:/map", false, {}, {}, {}},
        {"://map", false, {}, {}, {}},
        {"gä://map", false, {}, {}, {}},
        {"game://" + std::string(2041, 'm'), true, "game", std::string(2041, 'm'), std::nullopt},
        {"game://" + std::string(2042, 'm'), false, {}, {}, {}},
        {std::nullopt, false, {}, {}, {}},
        {"", false, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.value_or("(absent)").substr(0, 60));
        const EventDeeplink link(c.link);
        // The input is kept even when the link is refused, and an absent link stays distinct from
        // an empty one.
        EXPECT_EQ(link.OriginalDeeplink, c.link);
        EXPECT_EQ(link.IsValid, c.valid);
        EXPECT_EQ(link.UrlScheme, c.scheme);
        EXPECT_EQ(link.Target, c.target);
        EXPECT_EQ(link.Parameters, c.parameters);
    }
}

TEST(EventDeeplink, ReadsParametersAndTheEventId) {
    struct Case {
        const char* link;
        bool hasId;
        std::uint32_t id;
    };
    // Spaces and a plus sign around the number are accepted, but %20 is not decoded, so %2042 is
    // no number. 4294967295 is the largest 32-bit value; one more is refused instead of wrapping
    // to 0.
    const Case cases[] = {
        {"game://map?eventid=42&src=push", true, 42},
        {"game://map?eventid=%2042", false, 0},
        {"game://map?eventid= +7 ", true, 7},
        {"game://map?eventid=4294967295", true, 4294967295u},
        {"game://map?eventid=4294967296", false, 0},
        {"game://map?eventid=-1", false, 0},
        {"game://map?eventid", false, 0},
        {"game://map", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const EventDeeplink link{std::string(c.link)};
        // Starts at 99 so that the rows expecting 0 prove a failed call overwrites the output.
        std::uint32_t id = 99;
        EXPECT_EQ(link.IsEventIdParameter(id), c.hasId);
        EXPECT_EQ(id, c.id);
    }
    const EventDeeplink link{std::string("game://map?eventid=42&src=push&flag")};
    std::optional<std::string> value;
    EXPECT_TRUE(link.IsParameter("src", value));
    EXPECT_EQ(value, "push");
    EXPECT_TRUE(link.IsParameter("flag", value));
    // The variable still held "push" from the call before, so a parameter without a value must
    // clear it while returning true.
    EXPECT_FALSE(value.has_value());
    EXPECT_FALSE(link.IsParameter("SRC", value)) << "keys are lowered with the link";
}

TEST(EventNotificationIntent, BuildsAndParsesIntents) {
    struct Case {
        std::optional<std::string> intent;
        bool valid;
        std::uint32_t type;
        std::optional<std::string> data;
        bool validId;
        std::uint32_t id;
    };
    // The text splits at the first two colons, so promo:x stays whole as data. A trailing colon
    // gives empty data, no second colon gives absent data. An intent can be valid while its data
    // is no event id.
    const Case cases[] = {
        {"events_core:108:42", true, 108, "42", true, 42},
        {"events_core:108", true, 108, std::nullopt, false, 0},
        {"events_core:108:promo:x", true, 108, "promo:x", false, 0},
        {"EVENTS_CORE:108", true, 108, std::nullopt, false, 0},
        {"events_core:7:", true, 7, "", false, 0},
        {"events_core: 7 :+9", true, 7, "+9", true, 9},
        {"other:108:1", false, 0, std::nullopt, false, 0},
        {"events_core:abc:1", false, 0, std::nullopt, false, 0},
        {"events_core", false, 0, std::nullopt, false, 0},
        {"events_core:99999999999", false, 0, std::nullopt, false, 0},
        {std::nullopt, false, 0, std::nullopt, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent.value_or("(absent)"));
        const EventNotificationIntent intent(c.intent);
        EXPECT_EQ(intent.IsValid, c.valid);
        EXPECT_EQ(intent.EventTypeId, c.type);
        EXPECT_EQ(intent.Data, c.data);
        EXPECT_EQ(intent.IsValidEventId, c.validId);
        EXPECT_EQ(intent.EventId, c.id);
    }
    const std::string built = EventNotificationIntent::GetIntentString(108, 42);
    EXPECT_EQ(built, "events_core:108:42");
    const EventNotificationIntent back(built);
    EXPECT_TRUE(back.IsValid && back.IsValidEventId);
    EXPECT_EQ(back.EventTypeId, 108u);
    EXPECT_EQ(back.EventId, 42u);
    EXPECT_EQ(EventNotificationIntent::GetIntentString(107, std::optional<std::string>("promo")),
              "events_core:107:promo");
    // Absent text still writes the second colon, so parsing this string back would give empty
    // data, not absent data.
    EXPECT_EQ(EventNotificationIntent::GetIntentString(107, std::optional<std::string>()), "events_core:107:");
    EXPECT_TRUE(StringExt::IsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(StringExt::IsNullOrEmpty(std::string()));
    EXPECT_FALSE(StringExt::IsNullOrEmpty(std::string("a")));
}

}  // namespace
}  // namespace events_core
