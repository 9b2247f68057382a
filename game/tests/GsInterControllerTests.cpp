/*
 * Runs the real interstitial controller inside a test match and checks when it shows an ad, what
 * it asks the ads double for and how long it holds the banner lock. Make copies the config, text,
 * banner and emoji members into the controller's services, so a test that replaces one of them
 * does so before Make. Time is simulated: raising the match timer's second event counts up the
 * controller's delay, while Step lets the started routine go on. A due show goes from emoji to ad
 * to the closed state, and the test supplies both ends, through FakeEmoji and through
 * InterstitialStateChanged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/Random.hpp"
#include "game/ModulesImplementation/Ads/GsInterController.hpp"
#include "game/tests/MatchTestDoubles.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"

namespace {

// The shipped English texts, as the localization would give them.
class ShippedEnglish final : public localization::ILocalizationController {
public:
    ShippedEnglish() {
        std::ifstream in(engine::Application::ContentPath() / "localization" / "Source" / "en.json");
        const nlohmann::json source = nlohmann::json::parse(in, nullptr, false);
        // The list may be the whole document or sit under "LocalizationList". The two branches
        // differ in value category, so the result is a temporary copy, and binding it to a const
        // reference keeps it alive to the end of the constructor.
        const nlohmann::json& entries =
            source.is_array() ? source : source.value("LocalizationList", nlohmann::json::array());
        // Items that are not objects are passed over, and a repeated key keeps its last text.
        for (const auto& entry : entries)
            if (entry.is_object()) texts_[entry.value("Key", "")] = entry.value("Value", "");
    }
    // An unknown key gives an empty string instead of failing, which is why the text test below
    // checks that no expected text is empty.
    std::string GetValueByKey(const std::string& key) const override {
        const auto found = texts_.find(key);
        return found == texts_.end() ? std::string() : found->second;
    }
    const std::shared_ptr<localization::ILocalizationFileProvider>& Provider() const override { return provider_; }
    localization::CultureNumberFormatter* NumberFormatter() const override { return nullptr; }
    void Initialize() override {}
    std::vector<std::string> GetLanguagesList() const override { return {}; }
    std::vector<std::string> GetLanguagesListUnique() const override { return {}; }
    std::vector<localization::LocalizationLanguage> GetLanguages() const override { return {}; }
    std::vector<localization::LocalizationLanguage> GetLanguagesUnique() const override { return {}; }
    std::optional<std::string> GetActual() const override { return "en"; }
    std::optional<std::string> GetDefault() const override { return "en"; }
    bool IsExist(const std::string&) const override { return true; }
    bool IsArabic() const override { return false; }
    bool UseHindu() const override { return false; }
    bool UseHijriCalendar() const override { return false; }
    void SetLanguage(const std::string&) override {}
    std::size_t Size() const { return texts_.size(); }

private:
    std::map<std::string, std::string> texts_;
    std::shared_ptr<localization::ILocalizationFileProvider> provider_;
};

// Records the emoji it is asked to play and finishes it when the test says.
class FakeEmoji final : public game::IEmojiPlayer {
public:
    // Comes back as EmojiAreaSize.x in the banner test, so the two numbers have to change
    // together.
    float ContainerWidth() const override { return 640; }
    // The callback is stored before finishAtOnce is looked at, because Finish takes it from
    // pending. A second Play before Finish replaces the callback of the first.
    void Play(std::shared_ptr<uielements::ZellEmojiData> data, std::function<void()> onComplete) override {
        played.push_back(std::move(data));
        pending = std::move(onComplete);
        if (finishAtOnce) Finish();
    }
    void Finish() {
        // The exchange empties pending before the call, so a second Finish does nothing and a
        // callback that plays another emoji does not have its new callback wiped.
        if (auto callback = std::exchange(pending, nullptr)) callback();
    }
    bool finishAtOnce = true;
    std::vector<std::shared_ptr<uielements::ZellEmojiData>> played;
    std::function<void()> pending;
};

// A match whose interstitial controller is the real one, over the ads double.
class GsInterTest : public gametest::MatchTest {
protected:
    // Builds the controller before the match, since the match options carry it. The fixed seed
    // makes the random picks the same on each run, and the default of 2 completed levels is just
    // enough for an ad.
    void Make(int completions = 2) {
        engine::Random::InitState(7);
        game::GsInterServices services;
        services.Config = config;
        services.TotalCompletions = [completions] { return completions; };
        services.Localization = english;
        services.BannerLocker = banner;
        services.Emoji = emoji;
        controller = std::make_shared<game::GsInterController>(services);
        gametest::MatchOptions options;
        options.open = gametest::FirstCellsOf(1, 9);
        options.gsInterController = controller;
        Build(options);
    }
    // Raises the clock event directly and steps no frames, so waiting 240 seconds is 240 calls and
    // takes no real time.
    void Seconds(int count) {
        for (int i = 0; i < count; ++i) match->Timer().OnSecondElapsed.Raise();
    }
    engine::RoutineHandle Show(int cellsLeft) {
        return core::RoutineManager::Instance()->StartCor(controller->ShowGsInter(cellsLeft));
    }
    // Runs one interstitial that is due and ready to its end.
    void ShowOne() {
        // Asks the controller for its delay, so this also fits a remote value. Callers need
        // ads->ready and emoji->finishAtOnce set: nothing here ends the emoji, and without an end
        // the ad would not be reached.
        Seconds(static_cast<int>(controller->Delay()));
        engine::RoutineHandle routine = Show(9);
        Step(2);
        ads->InterstitialStateChanged.Raise(game::AdState::closed);
        Step(2);
        ASSERT_FALSE(routine.IsRunning());
    }

    std::shared_ptr<wrappers::testing::FakeConfigController> config =
        std::make_shared<wrappers::testing::FakeConfigController>();
    std::shared_ptr<ShippedEnglish> english = std::make_shared<ShippedEnglish>();
    std::shared_ptr<game::Locker> banner = std::make_shared<game::Locker>("banner");
    std::shared_ptr<FakeEmoji> emoji = std::make_shared<FakeEmoji>();
    std::shared_ptr<game::GsInterController> controller;
};

TEST_F(GsInterTest, ComesOnlyWhenEnoughTimeHasPassedEnoughCellsAreEmptyAndEnoughLevelsAreDone) {
    // What `remote` holds is laid over an empty configuration; an empty map leaves the defaults of
    // 240 seconds, 5 empty cells and 2 completed levels.
    struct Case {
        const char* name;
        int completions;
        std::map<std::string, nlohmann::json> remote;
        int seconds;
        int cellsLeft;
        bool shown;
    };
    // The first rows hold one condition just short of its limit while the others are met: 239 of
    // 240 seconds, 4 of 5 cells, 1 of 2 levels. The 2.5 row runs for 239 seconds because a delay
    // cut down to 2 would show an ad by then, while the text "60" does count as 60.
    const Case cases[] = {
        {"239 seconds", 2, {}, 239, 5, false},
        {"240 seconds", 2, {}, 240, 5, true},
        {"4 empty cells", 2, {}, 10000, 4, false},
        {"one completed level", 1, {}, 240, 81, false},
        {"switched off", 2, {{"gsinter_enable", 0}}, 240, 81, false},
        {"delay -1 is 240, early", 2, {{"gsinter_delay", -1}}, 239, 81, false},
        {"delay -1 is 240, due", 2, {{"gsinter_delay", -1}}, 240, 81, true},
        {"remote delay", 2, {{"gsinter_delay", 30}}, 30, 81, true},
        {"a delay that is no integer is 240", 2, {{"gsinter_delay", 2.5}}, 239, 81, false},
        {"a text delay is read", 2, {{"gsinter_delay", "60"}}, 60, 81, true},
        {"remote cell limit", 2, {{"cells_limit", 2}}, 240, 2, true},
        {"remote level count", 0, {{"gsinter_min_solved", 0}}, 240, 81, true},
        {"unreadable switch takes its default", 2, {{"gsinter_enable", "yes"}}, 240, 81, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New doubles for each row: a remote value, a recorded placement or a played emoji from
        // the row before would otherwise spoil the counts below.
        config = std::make_shared<wrappers::testing::FakeConfigController>();
        config->SetConfigJson("{}");
        for (const auto& [key, value] : c.remote) config->SetValue(key, value);
        ads = std::make_shared<gametest::FakeAds>();
        ads->ready = true;
        emoji = std::make_shared<FakeEmoji>();
        Make(c.completions);
        Seconds(c.seconds);
        engine::RoutineHandle routine = Show(c.cellsLeft);
        Step(2);
        EXPECT_EQ(emoji->played.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(ads->shownPlacements, c.shown ? std::vector<std::string>{"gamescreen"} : std::vector<std::string>{});
        EXPECT_EQ(routine.IsRunning(), c.shown) << "waits for the ad only when one shows";
        // Also raised in the rows that show nothing, where the routine is already over and a stray
        // closed state must change nothing.
        ads->InterstitialStateChanged.Raise(game::AdState::closed);
        Step(1);
        EXPECT_FALSE(routine.IsRunning());
        EXPECT_FALSE(banner->IsLocked());
        match.reset();
    }
}

TEST_F(GsInterTest, WithoutAConfigurationTheDefaultsHold) {
    ads->ready = true;
    Make();
    EXPECT_TRUE(controller->IsEnabled());
    EXPECT_EQ(controller->Delay(), 240);
    EXPECT_EQ(controller->CellsLimit(), 5);
}

TEST_F(GsInterTest, TheBannerHidesForTheEmojiAndTheAdAndReturnsAfter) {
    ads->ready = true;
    // Holds the emoji open so that the time between its start and the ad can be looked at.
    emoji->finishAtOnce = false;
    Make();
    Seconds(240);
    // No step follows before the checks, so the routine has to lock the banner and play the emoji
    // as part of being started.
    engine::RoutineHandle routine = Show(20);
    EXPECT_TRUE(banner->IsLocked()) << "hidden as the emoji starts";
    ASSERT_EQ(emoji->played.size(), 1u);
    const uielements::ZellEmojiData& data = *emoji->played[0];
    EXPECT_TRUE(std::set<int>({3, 4, 5, 6}).contains(data.EmojiId));
    EXPECT_FALSE(data.Text.empty()) << "an English congratulation";
    EXPECT_TRUE(data.SubText.empty());
    EXPECT_EQ(data.EmojiAreaSize.x, 640);
    EXPECT_EQ(data.EmojiAreaSize.y, 0);
    EXPECT_TRUE(data.ShowParticles);
    EXPECT_FALSE(data.FitEmojiHeightInAreaSize);
    EXPECT_TRUE(data.NeedArabicFix);
    Step(3);
    EXPECT_TRUE(ads->shownPlacements.empty()) << "the ad waits for the emoji";

    emoji->Finish();
    Step(2);
    EXPECT_EQ(ads->shownPlacements, std::vector<std::string>{"gamescreen"});
    EXPECT_TRUE(banner->IsLocked()) << "still hidden while the ad shows";
    // The shown state must not end the wait; only the closed state below does.
    ads->InterstitialStateChanged.Raise(game::AdState::shown);
    Step(2);
    EXPECT_TRUE(routine.IsRunning());
    ads->InterstitialStateChanged.Raise(game::AdState::closed);
    Step(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(banner->IsLocked()) << "back after the ad";
    EXPECT_EQ(controller->Timer(), 0) << "the delay starts again";

    // Another holder keeps it hidden: the pacer lets go of its own hold only.
    const int other = 0;
    // A holder is known by its address here, so the value of the int plays no part.
    banner->Lock(&other);
    emoji->finishAtOnce = true;
    ShowOne();
    EXPECT_TRUE(banner->IsLocked());
}

TEST_F(GsInterTest, AnAdThatIsNotReadyIsAskedUnderItsOwnNameWithoutEmojiOrBannerChange) {
    ads->ready = false;
    Make();
    // Counts lock events instead of reading IsLocked at the end, since a lock that was released
    // again within the call would go unseen there.
    int locks = 0;
    auto connection = banner->OnLock.Connect([&] { ++locks; });
    Seconds(300);
    engine::RoutineHandle routine = Show(20);
    Step(1);
    EXPECT_FALSE(routine.IsRunning()) << "done at once";
    EXPECT_TRUE(emoji->played.empty());
    EXPECT_EQ(locks, 0);
    EXPECT_EQ(ads->shownPlacements, std::vector<std::string>{"gamescreen_progress_is_ready_false"});
    EXPECT_EQ(controller->Timer(), 0) << "the next one waits another full delay";

    ads->ready = true;
    // One second short of 240 after the restart. If the 300 seconds from before still counted, the
    // ad, ready by now, would show and make a second placement.
    Seconds(239);
    routine = Show(20);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(ads->shownPlacements.size(), 1u);
}

TEST_F(GsInterTest, EveryEmojiAndEveryTextComesOnceBeforeAnyRepeats) {
    ads->ready = true;
    Make();
    // Fourteen shows use up the fourteen texts exactly once, while the four emoji ids go round
    // more than three times; only their first round is checked.
    for (int i = 0; i < 14; ++i) ShowOne();
    ASSERT_EQ(emoji->played.size(), 14u);
    std::set<int> firstFour;
    for (int i = 0; i < 4; ++i) firstFour.insert(emoji->played[static_cast<std::size_t>(i)]->EmojiId);
    EXPECT_EQ(firstFour, (std::set<int>{3, 4, 5, 6}));
    std::set<std::string> texts, expected;
    for (const auto& data : emoji->played) texts.insert(data->Text);
    // Built from the controller's own key list. Two keys with the same text would leave fewer than
    // 14 entries, and a key without a text would add the empty string.
    for (std::string_view key : game::GsInterController::_LocalizationKeys)
        expected.insert(english->GetValueByKey(std::string(key)));
    EXPECT_EQ(expected.size(), 14u) << "fourteen different English texts ship";
    EXPECT_FALSE(expected.contains(""));
    EXPECT_EQ(texts, expected);
}

TEST(GsInterUniqueIndexTest, PicksEachOnceThenRestartsFromTheRandomStart) {
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        engine::Random::InitState(seed);
        // Starts empty, so the function has to size the flags itself; the caller keeps them
        // between calls, and they are the memory of what was already picked.
        std::vector<bool> flags;
        std::set<int> seen;
        for (int i = 0; i < 14; ++i) seen.insert(game::GsInterController::GetRandomUniqueIndex(14, flags));
        EXPECT_EQ(seen.size(), 14u) << seed;
        // The fifteenth pick finds all 14 flags used, so the flags are cleared and only the new
        // pick is marked, which gives the count of 1 below.
        const int next = game::GsInterController::GetRandomUniqueIndex(14, flags);
        EXPECT_GE(next, 0);
        EXPECT_LT(next, 14);
        EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1) << "a new cycle";
    }
}

TEST_F(GsInterTest, LeavingTheMatchDuringTheAdGivesTheBannerBack) {
    ads->ready = true;
    Make();
    Seconds(240);
    engine::RoutineHandle routine = Show(20);
    Step(1);
    ASSERT_TRUE(banner->IsLocked());
    match->Dispose();
    EXPECT_FALSE(banner->IsLocked());
    // Stays at 240 and not 1240 because the disposed match's clock no longer reaches the
    // controller, and not 0 because the interrupted routine never came to the restart of its
    // delay.
    Seconds(1000);
    EXPECT_EQ(controller->Timer(), 240) << "the match clock no longer counts";
}

}  // namespace
