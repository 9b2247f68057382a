/*
 * Runs one set of tests over two JSON providers, which have to behave alike. A provider is handed
 * in as a shared pointer to the interface, and the tests write values, read them back and feed in
 * broken or mismatched text. Failures must come back as a failed result with a message, not as an
 * exception. The sample record lives in a named namespace together with its conversion functions,
 * where the JSON library finds them by argument-dependent lookup.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/core/Utils/EngineJsonProvider.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"

namespace json_test {

struct LevelRecord {
    int level = 0;
    std::string name;
    std::vector<int> cells;
    friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};
// Generates both conversion directions. Reading requires the listed keys, which is why a record
// without cells fails in the wrong-shape test.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelRecord, level, name, cells)

}  // namespace json_test

namespace {

using json_test::LevelRecord;

class JsonProviders : public testing::TestWithParam<std::shared_ptr<core::IJsonProvider>> {};

TEST_P(JsonProviders, WritesCompactTextAndReadsItBack) {
    const auto& provider = *GetParam();
    const LevelRecord record{7, "forest \"deep\"", {1, 2, 3}};
    const std::string text = provider.ToJson(record);
    // Keys come out in alphabetical order, cells before level before name, and not in the order
    // the struct declares them.
    EXPECT_EQ(text, R"({"cells":[1,2,3],"level":7,"name":"forest \"deep\""})");
    const auto back = provider.FromJson<LevelRecord>(text);
    ASSERT_TRUE(back.has_value()) << back.error().message;
    EXPECT_EQ(*back, record);

    const std::map<std::string, std::string> table{{"a", "1"}, {"b", "2"}};
    EXPECT_EQ(provider.ToJson(table), R"({"a":"1","b":"2"})");
    // Blanks around and inside the text are accepted when reading, although writing produces none.
    EXPECT_EQ((provider.FromJson<std::map<std::string, std::string>>(R"( {"a":"1", "b":"2"} )").value()), table);
    EXPECT_EQ(provider.ToJson(42), "42");

    // Without a type argument the call returns the parsed document itself.
    const auto untyped = provider.FromJson(R"({"x":[true,null]})");
    ASSERT_TRUE(untyped.has_value());
    EXPECT_EQ((*untyped)["x"][0], true);
}

TEST_P(JsonProviders, BadTextGivesAFailedResultNeverAnError) {
    const auto& provider = *GetParam();
    for (const std::string& bad : std::vector<std::string>{"", "   ", "{", R"({"level": })", "not json", "{} trailing",
                                                           "[1,2", "\"a\xFF\"", std::string(100000, '[')}) {
        base::Result<LevelRecord> result;
        // The failure text is cut to 20 characters because one of the inputs is 100000 brackets
        // long.
        ASSERT_NO_THROW(result = provider.FromJson<LevelRecord>(bad)) << bad.substr(0, 20);
        ASSERT_FALSE(result.has_value()) << bad.substr(0, 20);
        EXPECT_NE(result.error().message.find("invalid JSON"), std::string::npos) << result.error().message;
        EXPECT_FALSE(provider.FromJson(bad).has_value());
    }
}

// The text parses in these cases but does not fit the type: a string for a number, a missing key,
// an array for an object and a bad array element. Just a non-empty message is required, not the
// "invalid JSON" wording.
TEST_P(JsonProviders, JsonOfTheWrongShapeGivesAFailedResult) {
    const auto& provider = *GetParam();
    for (const char* wrong : {R"({"level":"seven","name":"a","cells":[]})", R"({"level":7,"name":"a"})", R"([1,2,3])",
                              R"({"level":7,"name":"a","cells":[1,"x"]})"}) {
        base::Result<LevelRecord> result;
        ASSERT_NO_THROW(result = provider.FromJson<LevelRecord>(wrong)) << wrong;
        EXPECT_FALSE(result.has_value()) << wrong;
        EXPECT_FALSE(result.error().message.empty());
    }
    // A quoted number is not converted to an int.
    EXPECT_FALSE(provider.FromJson<int>("\"7\"").has_value());
    // A deep but well-formed document is read without trouble.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    EXPECT_TRUE(provider.FromJson(deep).has_value());
}

// The invalid byte FF is written as EF BF BD, the replacement character U+FFFD, instead of making
// the write fail.
TEST_P(JsonProviders, TextThatIsNotUtf8IsWrittenWithReplacements) {
    const auto& provider = *GetParam();
    EXPECT_EQ(provider.ToJson(std::string("a\xFF"
                                          "b")),
              "\"a\xEF\xBF\xBD"
              "b\"");
}

// The names follow the position in the value list, so index 0 must stay the library provider for
// the test names to be right.
INSTANTIATE_TEST_SUITE_P(Both, JsonProviders,
                         testing::Values(std::make_shared<core::LibraryJsonProvider>(),
                                         std::make_shared<core::EngineJsonProvider>()),
                         [](const auto& paramInfo) { return paramInfo.index == 0 ? "Library" : "Engine"; });

}  // namespace
