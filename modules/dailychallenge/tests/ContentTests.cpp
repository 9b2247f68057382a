/*
 * Checks the data the daily challenge module ships with and the code that reads it: the settings
 * file and its parser, the sound set, the English localization source and the sound controller.
 * The content tests load files below the application's content path, so an edit to those files can
 * fail them without a code change. The parser test feeds in JSON text and expects either a value
 * or an error message. The last test runs two sound controllers against one shared playback engine
 * and reads the playing counts back by sound id.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeConstants.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeSettings.hpp"
#include "modules/dailychallenge/Sounds/DailyChallengeSoundController.hpp"
#include "modules/dailychallenge/tests/DailyChallengeTestSupport.hpp"
#include "modules/soundengine/PlaybackController.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"

namespace {

using namespace dailychallenge;

TEST(DcContent, TheShippedSettingsNameTheContentService) {
    auto settings =
        DailyChallengeSettings::Load(engine::Application::ContentPath() / "settings/DailyChallengeSettings.json");
    // The asserts stop the test before a failed load is dereferenced, and the stream prints the
    // loader's own message.
    ASSERT_TRUE(settings) << settings.error().message;
    EXPECT_EQ(settings->AppId, 332244);
    EXPECT_EQ(settings->Url, "https://dailychallenge.quorvanta.example/");
    EXPECT_EQ(settings->RequestTimeoutContent, 20);
    EXPECT_EQ(settings->MonthBeforeInstallDate, 3);
    EXPECT_FALSE(settings->UseStaticData);
    EXPECT_FALSE(settings->UseCustomQvr);
    EXPECT_FALSE(settings->ClickSoundId.empty());
}

// Each case pairs a JSON text with a fragment of the message it must produce, so the wording
// around the fragment may change freely. The last text lacks its closing brace: it is reported as
// not being an object, not as a wrong type for Url, because parsing fails before any field is
// looked at.
TEST(DcContent, BadSettingsAreRefusedWithTheirReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"AppId\": \"many\"}", "\"AppId\" has the wrong type"},
        {"{\"AppId\": true}", "\"AppId\" has the wrong type"},
        {"{\"InstallDateMonth\": 13}", "no month"},
        {"{\"MonthBeforeInstallDate\": -2}", "out of range"},
        {"{\"Url\": 5", "not a JSON object"},
    };
    for (const auto& c : cases) {
        auto parsed = DailyChallengeSettings::Parse(c.json);
        ASSERT_FALSE(parsed) << c.json;
        EXPECT_NE(parsed.error().message.find(c.reason), std::string::npos) << parsed.error().message;
    }
    EXPECT_EQ(DailyChallengeSettings::Parse("{}")->AppId, 332244) << "missing keys keep their defaults";
    // A missing file is an error and does not fall back to the defaults, unlike the empty object
    // above.
    EXPECT_FALSE(DailyChallengeSettings::Load("/nonexistent/DailyChallengeSettings.json"));
}

// Every whole-number field refuses a number it cannot hold with the field's name, as it refuses a
// text; none is converted (UBSan would stop on 8.9e89 going into an int).
TEST(DcContent, SettingsNumbersTheirFieldsCannotHoldAreRefused) {
    // Seven fields times ten numbers give 70 refusals. A new whole-number setting belongs in this
    // list too, or its range goes untested.
    const char* fields[] = {"AppId",
                            "MonthBeforeInstallDate",
                            "InstallDateYear",
                            "InstallDateMonth",
                            "RequestTimeoutConfigs",
                            "RequestServerTimeTimeout",
                            "RequestTimeoutContent"};
    // The first two values lie one step outside the 32-bit range. A narrowing cast would turn
    // 4294967297 into 1 and 18446744073709551615 into -1, both of which look plausible.
    // 66448899999999999999 does not fit 64 bits, so the JSON library holds it as a floating-point
    // number. 2.5 and -0.5 would lose their fraction and become 2 and 0.
    const char* numbers[] = {
        "2147483648", "-2147483649", "4294967297", "18446744073709551615", "66448899999999999999", "8.9e89", "-8.9e89",
        "1e39",       "2.5",         "-0.5"};
    for (const char* field : fields)
        for (const char* number : numbers) {
            const std::string json = std::string("{\"") + field + "\": " + number + "}";
            const auto parsed = DailyChallengeSettings::Parse(json);
            ASSERT_FALSE(parsed) << json;
            // The whole message is compared, so the integer check has to come before the checks of
            // a single field: 2147483648 as InstallDateMonth must give this text, not the "no
            // month" one.
            EXPECT_EQ(parsed.error().message, std::string("DailyChallengeSettings: \"") + field +
                                                  "\" must be an integer from -2147483648 to 2147483647")
                << json;
        }
    // Both limits are inclusive, so the lowest and the highest 32-bit value must come through
    // unchanged.
    const auto edge = DailyChallengeSettings::Parse(R"({"AppId": -2147483648, "RequestTimeoutContent": 2147483647})");
    ASSERT_TRUE(edge) << edge.error().message;
    EXPECT_EQ(edge->AppId, -2147483648);
    EXPECT_EQ(edge->RequestTimeoutContent, 2147483647);
}

TEST(DcContent, TheSoundSetHoldsTheAnimationsAndTheClick) {
    auto asset = soundengine::SoundEngineSettingsAsset::Load("sounds/dailychallenge_sounds.json");
    ASSERT_TRUE(asset) << asset.error().message;
    // Ids are gathered first so that the animations and the click can be looked up in the same
    // set, whatever their order in the file.
    std::set<std::string> ids;
    for (const auto& model : (*asset)->SoundsModels()) {
        ids.insert(model.Id);
        // A model without clips would have a valid id and still nothing to play.
        EXPECT_FALSE(model.AudioClipModels.empty()) << model.Id;
    }
    // The enum's names double as the ids in the JSON, so renaming one side alone fails here.
    for (auto type : {DailyChallengeSoundType::StarFlyAnimation, DailyChallengeSoundType::CalendarMonthAnimation,
                      DailyChallengeSoundType::CupScreenAnimation})
        EXPECT_TRUE(ids.contains(std::string(NameOf(type)))) << NameOf(type);
    auto settings =
        DailyChallengeSettings::Load(engine::Application::ContentPath() / "settings/DailyChallengeSettings.json");
    ASSERT_TRUE(settings);
    // The click id comes from the settings file while the sound lives in the sound set; this ties
    // the two files together.
    EXPECT_TRUE(ids.contains(settings->ClickSoundId));
}

TEST(DcContent, EveryTextKeyHasItsEnglishText) {
    std::ifstream in(engine::Application::ContentPath() / "localization/Source/en.json");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, bad JSON gives a discarded value. A file that cannot be opened
    // leaves the text empty, which ends at the same assert.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    std::set<std::string> keys;
    for (const auto& entry : json["LocalizationList"])
        if (!entry.value("Value", std::string()).empty()) keys.insert(entry.value("Key", std::string()));
    // 22 named constants, 36 month keys and 7 weekday keys make 65 wanted keys.
    std::vector<std::string> wanted;
    for (std::string_view key : {Constants::BannerPlay,
                                 Constants::BannerContinue,
                                 Constants::BannerCompleted,
                                 Constants::WinDescription,
                                 Constants::CupDescription,
                                 Constants::NotificationTitle,
                                 Constants::NotificationBody,
                                 Constants::NoInternetPopupTitle,
                                 Constants::NoInternetPopupText,
                                 Constants::DatePopupTitle,
                                 Constants::DatePopupText,
                                 Constants::SmthWrongPopupTitle,
                                 Constants::SmthWrongPopupText,
                                 Constants::SmthWrongPopupButton,
                                 Constants::PopupButtonOk,
                                 Constants::LoseScreenProgressTitle,
                                 Constants::ToastTitleError,
                                 Constants::ToastTitleOffline,
                                 Constants::ToastDescriptionError,
                                 Constants::ToastDescriptionOffline,
                                 Constants::ToastCupScreenDescriptionError,
                                 Constants::ToastCupScreenDescriptionOffline})
        wanted.emplace_back(key);
    // Builds month_1_day up to month_12_year_in_sentence; months count from 1 and carry no leading
    // zero.
    for (int month = 1; month <= 12; ++month)
        for (const char* form : {"_day", "_year", "_year_in_sentence"})
            wanted.push_back("month_" + std::to_string(month) + form);
    for (int day = 1; day <= 7; ++day) wanted.push_back(std::string(Constants::DayShort) + std::to_string(day));
    // A non-fatal check, so one run lists every missing key.
    for (const auto& key : wanted) EXPECT_TRUE(keys.contains(key)) << key;
}

}  // namespace

namespace {

using DcSounds = dc_test::DcFixture;

// The playing counts belong to the shared engine, not to a controller, so they carry over from the
// first controller to the second and the order of the steps matters.
TEST_F(DcSounds, TheControllerPlaysTheSetsSoundsByTheirNames) {
    auto asset = soundengine::SoundEngineSettingsAsset::Load("sounds/dailychallenge_sounds.json");
    ASSERT_TRUE(asset) << asset.error().message;
    DailyChallengeSoundController sounds(*asset, "DcClick");
    sounds.Initialize();
    sounds.PlaySound(DailyChallengeSoundType::CupScreenAnimation);
    // The second count shows that only the requested animation was started.
    EXPECT_EQ(soundengine::PlaybackController::GetPlayingSounds("CupScreenAnimation"), 1);
    EXPECT_EQ(soundengine::PlaybackController::GetPlayingSounds("StarFlyAnimation"), 0);
    sounds.PlayClick();
    EXPECT_EQ(soundengine::PlaybackController::GetPlayingSounds("DcClick"), 1);
    // Without a set or a click id of its own: no click, and the registered sounds still play.
    DailyChallengeSoundController silent(nullptr, "");
    silent.Initialize();
    silent.PlayClick();
    // Still the one click started by the first controller; a click from this one would have made
    // it 2.
    EXPECT_EQ(soundengine::PlaybackController::GetPlayingSounds("DcClick"), 1);
    silent.PlaySound(DailyChallengeSoundType::StarFlyAnimation);
    // This count was 0 earlier and rises to 1 although the controller was given no set, so playing
    // by type does not need one of its own.
    EXPECT_EQ(soundengine::PlaybackController::GetPlayingSounds("StarFlyAnimation"), 1);
}

}  // namespace
