/*
 * Pins the exact text of analytics payloads. The first tests compare the project's own JSON string
 * writer with the nlohmann library on chosen and generated bytes; the others send events through a
 * capturing implementation and compare the finished payload. That implementation is installed
 * globally by the fixture and removed after each test, so the sender tests depend on SetUp having
 * run.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "modules/wrappers/Analytics/AnalyticsEvents.hpp"
#include "modules/wrappers/Analytics/JsonEscape.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace wrappers {
namespace {

enum class ShopEvent { shop_opened = 0, shop_closed = 1 };

}  // namespace
}  // namespace wrappers

// Specialized outside the unnamed namespace, because a template of core can only be specialized
// from a namespace that encloses it. This is why the namespaces are closed above and opened again
// below.
template <>
struct core::EnumValues<wrappers::ShopEvent> {
    static constexpr std::array values{wrappers::ShopEvent::shop_opened, wrappers::ShopEvent::shop_closed};
};
template <>
struct core::EnumNames<wrappers::ShopEvent> {
    // In the same order as the values above, so that the second name belongs to the second value.
    static constexpr std::array names{std::string_view("shop_opened"), std::string_view("shop_closed")};
};

namespace wrappers {
namespace {

std::string LibraryString(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// AppendJsonString adds to the end of a caller's buffer, quotes included, so an empty one is
// supplied here.
std::string OurString(const std::string& text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

TEST(JsonEscapeTest, TextsAreWrittenByteForByteAsTheJsonLibraryWritesThem) {
    // The texts with explicit lengths need them: without the 12, the string with a zero byte would
    // end after its first four characters and the zero would never be tested.
    const std::string cases[] = {
        "",
        "plain",
        "quote \" backslash \\ slash /",
        std::string("\b\f\n\r\t\x01\x1f\x7f", 8),
        std::string("nul \0 inside", 12),
        "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",  // two-, three- and four-byte characters
        "\xff",
        "\x80\x80",
        "\xC3",              // cut at the end
        "\xC3(",             // a broken sequence followed by a character
        "\xE2\x82(",         // broken after two bytes
        "\xE0\x80\xAF",      // overlong
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xF0\x9F\x98",      // four-byte sequence cut
        "\xC0\xAF",
        "a\xF5z",
        "\xE2\x82\xAC\xE2\x82",
    };
    for (const std::string& text : cases) EXPECT_EQ(OurString(text), LibraryString(text)) << LibraryString(text);

    // And on many generated texts, biased to the bytes that matter.
    std::mt19937 random(20261227);
    const unsigned char interesting[] = {0x00, 0x08, 0x09, 0x0A, 0x0C, 0x0D, 0x1F, 0x22, 0x5C, 0x7F, 0x80, 0x9F, 0xA0,
                                         0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 'a',  ' '};
    for (int n = 0; n < 5000; ++n) {
        std::string text;
        // Lengths run from 0 to 11, so empty texts and sequences cut off at the end both come up.
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) {
            const auto pick = random();
            // The remainder by 3 decides between an arbitrary byte, about one time in three, and
            // one from the table. The byte itself comes from the bits above the lowest eight, so
            // the two choices do not use the same part of the number.
            text += static_cast<char>(pick % 3 == 0 ? pick >> 8 : interesting[(pick >> 8) % sizeof interesting]);
        }
        ASSERT_EQ(OurString(text), LibraryString(text)) << LibraryString(text);
    }
}

TEST(JsonEscapeTest, AnEscapedTextInAWarmBufferDoesNotAllocate) {
    std::string out;
    out.reserve(256);
    // Growth beyond the reserved 256 bytes would move the buffer, so an unchanged address shows
    // that the text was written in place.
    const char* before = out.data();
    AppendJsonString(out, "tab\there \"quoted\" \x01 \xff");
    EXPECT_EQ(out.data(), before);
}

// ---- the sender ----

class CapturingAnalytics : public IAnalytics {
public:
    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    // Throws before recording, so a failed event never appears in sent. The views are copied into
    // strings, because the text they point to need not outlive the call.
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        if (fail) throw std::runtime_error("native analytics is gone");
        sent.emplace_back(eventId, json);
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}

    bool fail = false;
    std::vector<std::pair<std::string, std::string>> sent;
};

class SenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        analytics = std::make_shared<CapturingAnalytics>();
        QuorvantaAnalytics::SetImplementation(analytics);
    }
    // The implementation is global; clearing it keeps later tests from writing into this one.
    void TearDown() override { QuorvantaAnalytics::SetImplementation(nullptr); }

    std::shared_ptr<CapturingAnalytics> analytics;
};

TEST_F(SenderTest, KeysAndValuesAreEscapedAndEveryTypeHasItsForm) {
    // The optional parameters show both outcomes of a condition: 3 is not above 5 and leaves no
    // key at all, 7 is kept. The null text pointer becomes an empty string, while null JSON and an
    // empty JSON text both become {}.
    QuorvantaAnalytics::Create(ShopEvent::shop_closed)
        .AddParam("k\"ey\n", "v\x02")
        .AddParam("when", core::DateTime::FromFields(2024, 3, 7, 9, 5, 1))
        .AddParam("event", ShopEvent::shop_opened)
        .AddParam("u16", std::uint16_t{65535})
        .AddParam("i64", std::int64_t{-9000000000})
        .AddParam("absent", static_cast<const char*>(nullptr))
        .AddJson("nested", nlohmann::json{{"a", 1}, {"b", std::string("\xff")}})
        .AddJson("none", nlohmann::json())
        .AddJson("emptyText", nlohmann::json(""))
        .AddOptionalParam(
            "skipped", [](int v) { return v > 5; }, 3)
        .AddOptionalParam(
            "kept", [](int v) { return v > 5; }, 7)
        .Send(false, "Test");
    ASSERT_EQ(analytics->sent.size(), 1u);
    EXPECT_EQ(analytics->sent[0].first, "shop_closed");
    EXPECT_EQ(analytics->sent[0].second,
              "{\"k\\\"ey\\n\":\"v\\u0002\",\"when\":\"03/07/2024 09:05:01\",\"event\":\"shop_opened\","
              "\"u16\":65535,\"i64\":-9000000000,\"absent\":\"\",\"nested\":{\"a\":1,\"b\":\"\xEF\xBF\xBD\"},"
              "\"none\":{},\"emptyText\":{},\"kept\":7}");
    // Parsing without exceptions marks bad input as discarded, so this confirms that the pieces
    // joined above form one valid document.
    EXPECT_FALSE(nlohmann::json::parse(analytics->sent[0].second, nullptr, false).is_discarded());
}

TEST_F(SenderTest, AFailingNativeCallReachesTheCallerAndTheBuilderStillGoesBack) {
    // Compared with the count before the call, not with zero, so builders taken elsewhere do not
    // matter.
    const std::size_t taken = QuorvantaAnalytics::PoolTaken();
    analytics->fail = true;
    EXPECT_THROW(QuorvantaAnalytics::Create("e").AddParam("k", 1).Send(false, "Test"), std::runtime_error);
    EXPECT_EQ(QuorvantaAnalytics::PoolTaken(), taken);
    analytics->fail = false;
    QuorvantaAnalytics::Create("after").Send(false, "Test");
    // The failed event was not recorded, so this one is first. Its payload is {}, so nothing of
    // the earlier "k" parameter is carried over.
    EXPECT_EQ(analytics->sent.at(0), (std::pair<std::string, std::string>{"after", "{}"}));
}

// An event without a usable id is not dropped: something is still sent, and its message tells null
// from empty and names the caller.
TEST_F(SenderTest, AbsentAndEmptyEventIdsAreReportedByKind) {
    QuorvantaAnalytics::Create(std::optional<std::string>()).Send(false, "Foo");
    QuorvantaAnalytics::SendEvent(std::string(""), {}, "Bar");
    ASSERT_EQ(analytics->sent.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(analytics->sent[0].second)["message"], "event_id is null, caller: Foo/SendEvent");
    EXPECT_EQ(nlohmann::json::parse(analytics->sent[1].second)["message"], "event_id is empty, caller: Bar/SendEvent");
}

TEST_F(SenderTest, TheDictionaryFormKeepsItsOrderAndDoesNotValidateKeys) {
    // The keys come out in the order given, not sorted, and an empty key passes. A value without
    // content is written as an empty text.
    QuorvantaAnalytics::SendEvent(
        std::string("dict"),
        {{"z", std::int64_t{1}}, {"", std::string("no key check")}, {"a", AnalyticsValue{}}, {"f", 0.25}, {"b", true}},
        "Test");
    QuorvantaAnalytics::SendEvent(std::string("none"), {}, "Test");
    ASSERT_EQ(analytics->sent.size(), 2u);
    EXPECT_EQ(analytics->sent[0].second, R"({"z":1,"":"no key check","a":"","f":0.25,"b":true})");
    EXPECT_EQ(analytics->sent[1].second, "{}");
}

TEST_F(SenderTest, AnalyticsEventsStripObjectAndMessageAndPutTheVersionFirst) {
    AnalyticsEvents::SendCustomHandledException("m", "s", "r", std::string("o\"bj"), std::string("line\none"),
                                                std::string("1.2"));
    AnalyticsEvents::SendGameHandledException("s", GameHandledReason::no_file, std::nullopt, std::nullopt);
    AnalyticsEvents::SendWrapperException("s", HandledExceptionReason::no_data, std::nullopt, std::nullopt);
    // Three calls, two events: the wrapper exception adds nothing to this capture.
    ASSERT_EQ(analytics->sent.size(), 2u);
    // The quote in the object and the line break in the message are removed, not escaped, and the
    // version stands before both.
    EXPECT_EQ(analytics->sent[0].second,
              R"({"module":"m","source":"s","reason":"r","version":"1.2","object":"obj","message":"lineone"})");
    // Absent optional values leave out their keys instead of writing empty ones.
    EXPECT_EQ(analytics->sent[1].second, R"({"module":"game","source":"s","reason":"no_file"})");
}

}  // namespace
}  // namespace wrappers
