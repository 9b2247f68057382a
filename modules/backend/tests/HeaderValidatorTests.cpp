/*
 * Drives the header checks from tables of cases, first on single key and value pairs, then on
 * whole header maps. The pair tests fix which characters pass and which error is reported, and a
 * count over the 256 byte values keeps the two character sets from growing or shrinking unnoticed.
 * The map test runs in a fixture that swaps the engine's log sink for one that stores lines, so it
 * can check both the filtered map and what was logged. The sink is process-wide state, so the
 * fixture puts the previous one back after the test.
 */
#include "modules/backend/Headers/HeaderValidator.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Debug.hpp"

namespace backend {
namespace {

using Error = HeaderErrorType;
using OptText = std::optional<std::string_view>;

TEST(HeaderValidatorTest, KeysAndValuesAreCheckedCharacterByCharacter) {
    struct Case {
        OptText key;
        OptText value;
        Error error;
    };
    // A key made of blanks counts as empty, while a blank inside a key is an incorrect symbol. An
    // absent value is an error, but an empty one is valid. The value with a NUL is given its
    // length, 3, because a view built from the bare literal would end at the NUL and test just
    // "a".
    const Case cases[] = {
        {"x-zell-platform", "android", Error::None},
        {"Az09_~!#$%&'*+-.^`|", "v", Error::None},
        {"x-empty", "", Error::None},
        {"x", " !#$%&'*+,-./09:;<=>?@AZ[]^_`az{|}~", Error::None},
        {std::nullopt, "v", Error::NullKey},
        {"", "v", Error::EmptyKey},
        {" ", "v", Error::EmptyKey},
        {" \t ", "v", Error::EmptyKey},
        {"a:b", "v", Error::IncorrectSymbolsKey},
        {"a b", "v", Error::IncorrectSymbolsKey},
        {"a\"b", "v", Error::IncorrectSymbolsKey},
        {"(a)", "v", Error::IncorrectSymbolsKey},
        {"caf\xC3\xA9", "v", Error::IncorrectSymbolsKey},
        {"x", std::nullopt, Error::NullValue},
        {"x", "say \"hi\"", Error::IncorrectSymbolsValue},
        {"x", "a\tb", Error::IncorrectSymbolsValue},
        {"x", "caf\xC3\xA9", Error::IncorrectSymbolsValue},
        {"x", "(a)", Error::IncorrectSymbolsValue},
        {"x", "a\\b", Error::IncorrectSymbolsValue},
        {"x", "a\r\nInjected: 1", Error::IncorrectSymbolsValue},
        {"x", std::string_view("a\0b", 3), Error::IncorrectSymbolsValue},
        // Both bad: only the key's error.
        {"a:b", "\"", Error::IncorrectSymbolsKey},
        {std::nullopt, std::nullopt, Error::NullKey},
    };
    for (const auto& c : cases) {
        // Starts as an error, so the valid cases pass only if the validator itself writes None.
        Error error = Error::IncorrectSymbolsValue;
        const bool valid = HeaderValidator::ValidateHeaderKeyValue(c.key, c.value, error);
        EXPECT_EQ(error, c.error) << (c.key ? std::string(*c.key) : "<none>") << " / "
                                  << (c.value ? std::string(*c.value) : "<none>");
        EXPECT_EQ(valid, c.error == Error::None);
    }
}

TEST(HeaderValidatorTest, TheCharacterSetsHaveTheirSizes) {
    int keys = 0, values = 0;
    for (int c = 0; c < 256; ++c) {
        keys += HeaderValidator::IsKeySymbol(static_cast<char>(c)) ? 1 : 0;
        values += HeaderValidator::IsValueSymbol(static_cast<char>(c)) ? 1 : 0;
    }
    // 62 ASCII letters and digits plus the 15 signs in the second table row above make 77.
    EXPECT_EQ(keys, 77);
    // The 95 printable ASCII characters, space included, less the double quote, both parentheses
    // and the backslash make 91.
    EXPECT_EQ(values, 91);
}

class HeaderMapCheck : public testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so it must be taken out before the fixture is destroyed.
        // The lock lets lines arrive from other threads while Log() copies the list.
        previous_ = engine::Debug::SetSink([this](engine::LogType, std::string_view line) {
            std::lock_guard lock(mutex_);
            log_.emplace_back(line);
        });
    }
    void TearDown() override { engine::Debug::SetSink(std::move(previous_)); }

    std::vector<std::string> Log() {
        std::lock_guard lock(mutex_);
        return log_;
    }

private:
    engine::Debug::Sink previous_;
    std::mutex mutex_;
    std::vector<std::string> log_;
};

TEST_F(HeaderMapCheck, InvalidPairsAreLeftOutOrEndTheCheck) {
    // The bad key sits between two good ones, so the two modes give different maps: going on keeps
    // a-first and c-third, aborting keeps just a-first, the pair accepted before the stop.
    const HeaderMap three{{"a-first", "1"}, {"b bad", "secret-token"}, {"c-third", "3"}};
    struct Case {
        const char* name;
        std::optional<HeaderMap> headers;
        bool abortOnError;
        bool result;
        std::optional<HeaderMap> valid;
    };
    const Case cases[] = {
        {"absent", std::nullopt, true, true, std::nullopt},
        {"empty", HeaderMap{}, true, true, HeaderMap{}},
        {"all valid", HeaderMap{{"x-zell-locale", "en-US"}}, true, true, HeaderMap{{"x-zell-locale", "en-US"}}},
        {"second bad, go on", three, false, true, HeaderMap{{"a-first", "1"}, {"c-third", "3"}}},
        {"second bad, abort", three, true, false, HeaderMap{{"a-first", "1"}}},
        {"absent value", HeaderMap{{"x", std::nullopt}, {"y", "2"}}, false, true, HeaderMap{{"y", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stale entry must be gone in every case, also when the headers are absent and the
        // result must be reset to none.
        std::optional<HeaderMap> valid = HeaderMap{{"stale", "value"}};
        EXPECT_EQ(HeaderValidatorInternal::ValidateHeadersWithAnalytics(c.headers, "https://h.example/p?quid=42",
                                                                        c.abortOnError, valid),
                  c.result);
        EXPECT_EQ(valid, c.valid);
    }
    // Logged by key, error and address, never with a header value or the query's ids.
    const auto log = Log();
    // Stops the test here on an empty log, since log[0] below would read past the end.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("Invalid header. key: 'b bad', error: IncorrectSymbolsKey, url: 'https://h.example/p'"),
              std::string::npos);
    for (const auto& line : log) {
        EXPECT_EQ(line.find("secret-token"), std::string::npos);
        EXPECT_EQ(line.find("quid=42"), std::string::npos);
    }
}

}  // namespace
}  // namespace backend
