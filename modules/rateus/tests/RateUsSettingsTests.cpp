/*
 * Checks which settings the module accepts and refuses, for the shipped JSON assets and for texts
 * written in the tests. Load and Parse return either the settings or an error with a message, so
 * the tests assert the result before they read a field. An absent field can keep its default,
 * while a value of the wrong type or out of range fails the whole asset. The last test covers the
 * iOS provider when it has no utilities to ask.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.hpp"
#include "modules/rateus/Localization/RateUsFontsSettings.hpp"
#include "modules/rateus/Logic/NativeRateUsProviders.hpp"
#include "modules/rateus/Logic/RateUsConfig.hpp"

namespace rateus {
namespace {

using Mode = RateUsConfig::RateUsMode;
using NoButton = RateUsConfig::RateUsNoButtonMode;

// The folder comes from a macro that the build has to define.
std::filesystem::path Content() { return RATEUS_CONTENT_DIR; }

TEST(RateUsSettings, TheShippedConfigAsksAtTheFirstWinFilteredFirst) {
    auto config = RateUsConfig::Load(Content() / "settings" / std::string(RateUsConfig::AssetName));
    ASSERT_TRUE(config) << config.error().message;
    EXPECT_TRUE(config->IsEnabled);
    // Fatal on purpose of the next check: front() on an empty vector is undefined.
    ASSERT_FALSE(config->Impressions.empty());
    EXPECT_EQ(config->Impressions.front(), 1);
    EXPECT_GT(config->Interval, 0);
    EXPECT_EQ(config->DaysAfterRate, 0);
    EXPECT_EQ(config->DaysAfterCrash, 0);
    EXPECT_EQ(config->DaysAfterAnr, 0);
    EXPECT_EQ(config->Mode, Mode::FilteredRateForFirstPlacement);
    EXPECT_EQ(config->NoButtonMode, NoButton::OpenFeedbackPopup);
    EXPECT_EQ(config->CustomSortingOrder, 10);
    auto fonts = RateUsFontsSettings::Load(Content() / "settings" / std::string(RateUsFontsSettings::AssetName));
    ASSERT_TRUE(fonts) << fonts.error().message;
    EXPECT_FALSE(fonts->UseLocalBundles());
}

TEST(RateUsSettings, TheConfigReadsItsFieldsAndKeepsDefaultsForMissingOnes) {
    // The impressions keep the order of the text, 10 before 3, and are not sorted. A negative
    // value is accepted for DaysAfterRate, whereas the next test expects a negative impression to
    // be refused.
    auto config = RateUsConfig::Parse(R"({"Impressions":[10,3],"Mode":7,"NoButtonMode":1,"DaysAfterRate":-2})");
    ASSERT_TRUE(config) << config.error().message;
    EXPECT_EQ(config->Impressions, (std::vector<std::int32_t>{10, 3}));
    EXPECT_EQ(static_cast<int>(config->Mode), 7) << "an unknown mode is kept: it opens nothing";
    EXPECT_EQ(config->NoButtonMode, NoButton::OpenZendesk);
    EXPECT_EQ(config->DaysAfterRate, -2);
    EXPECT_TRUE(config->IsEnabled);
    EXPECT_EQ(config->CustomSortingOrder, 10);
}

TEST(RateUsSettings, BadAssetsAreClearErrors) {
    // Numbers must be whole and fit 32 bits, so 2.5, 4294967296 and 9999999999 fail.
    // 18446744073709551615 is the largest unsigned 64-bit value; narrowed carelessly to a signed
    // type it would turn into -1 and look valid. Quoted numbers are not converted either.
    const char* configs[] = {
        "",
        "[1,2]",
        "{\"IsEnabled\":1}",
        "{\"Impressions\":\"1,3\"}",
        "{\"Impressions\":[1,-3]}",
        "{\"Impressions\":[1,4294967296]}",
        "{\"Interval\":2.5}",
        "{\"Mode\":\"3\"}",
        "{\"CustomSortingOrder\":9999999999}",
        "{\"CustomSortingOrder\":18446744073709551615}",
        "{\"Interval\":8.9e89}",
        "{\"Interval\":1",
    };
    for (const char* text : configs) {
        SCOPED_TRACE(text);
        auto config = RateUsConfig::Parse(text);
        ASSERT_FALSE(config);
        // The message must name the settings type, so that a reader can tell which asset was bad.
        EXPECT_NE(config.error().message.find("RateUsConfig"), std::string::npos);
    }
    // An entry with languages but no QgasLink is an error, unlike an absent field of the config,
    // which takes a default.
    const char* fonts[] = {
        "nope",
        "{\"Fonts\":{}}",
        "{\"Fonts\":[{\"Languages\":[\"de\"]}]}",
        "{\"Fonts\":[{\"QgasLink\":7}]}",
        "{\"Fonts\":[{\"QgasLink\":\"x\",\"Languages\":\"de\"}]}",
        "{\"Fonts\":[{\"QgasLink\":\"x\",\"Languages\":[1]}]}",
    };
    for (const char* text : fonts) {
        SCOPED_TRACE(text);
        auto parsed = RateUsFontsSettings::Parse(text);
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.error().message.find("RateUsFontsSettings"), std::string::npos);
    }
    // A file that cannot be read gives an error value as well, and its message carries the path.
    auto missing = RateUsConfig::Load("/nonexistent/RateUsConfig.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("/nonexistent/RateUsConfig.json"), std::string::npos);
}

TEST(RateUsSettings, TheFontEntriesAndTheirLinkPrefix) {
    auto fonts = RateUsFontsSettings::Parse(R"({"Fonts":[{"Languages":["ar","fa"],"QgasLink":"font_arabic"},
        {"Languages":["de","en"],"QgasLink":"font_latin"}]})");
    ASSERT_TRUE(fonts) << fonts.error().message;
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(fonts->Fonts().size(), 2u);
    EXPECT_EQ(fonts->Fonts()[0].Languages, (std::vector<std::string>{"ar", "fa"}));
    // The prefix is not part of parsing. This call changes the entries in place, so Fonts()
    // returns the new links afterwards.
    fonts->AddPrefixToLinks();
    EXPECT_EQ(fonts->Fonts()[0].QgasLink, "u6_font_arabic");
    EXPECT_EQ(fonts->Fonts()[1].QgasLink, "u6_font_latin");
}

TEST(RateUsSettings, TheOtherPlatformsStorePageAnswersTheReachability) {
    NativeRateUsProviderIos ios(nullptr);
    // Reachability is static state. The test ends with the local network set, so tests that run
    // later in the process find a reachable device.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(ios.OpenAppInStore());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(ios.OpenAppInStore());
    EXPECT_EQ(ios.GetLastCrashDateTime(), core::QTime::Ticks::zero()) << "no utilities: no crash known";
}

}  // namespace
}  // namespace rateus
