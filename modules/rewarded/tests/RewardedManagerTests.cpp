#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/DesktopAdPlaceholder.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "modules/rewarded/Manager/RewardedManager.hpp"
#include "modules/rewarded/Testing/ScriptedAdsProvider.hpp"
#include "modules/wrappers/tests/WrappersTestSupport.hpp"

namespace rewarded {
namespace {

using wrappers::AdState;

// One report as the caller heard it, in a form that compares and prints.
struct Heard {
    RewardedState state;
    int count = 0;
    std::optional<RewardedAdditionalData> data;
    std::string message;

    friend bool operator==(const Heard&, const Heard&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Heard& heard) {
        out << ToString(heard.state) << "(" << heard.count;
        if (heard.data) out << ", free key " << heard.data->IsFreeKey << ", free after " << heard.data->IsFreeAfter;
        return out << (heard.message.empty() ? "" : ", ") << heard.message << ")";
    }
};

Heard H(RewardedState state, int count = 0, std::optional<RewardedAdditionalData> data = std::nullopt) {
    return {state, count, data, {}};
}

RewardedManagerSettings Settings() {
    RewardedManagerSettings settings;
    RewardedItem hint;
    hint.Key = "game_hint";
    hint.Placement = "game_hint";
    hint.CountRewards = 1;
    RewardedItem lenient = hint;
    lenient.Key = "lenient";
    lenient.Placement = "lenient_placement";
    lenient.FreeAfter = 1;
    lenient.CountRewards = 2;
    RewardedItem shadow = hint;
    shadow.Placement = "shadowed";
    settings.RewardedItems = {hint, lenient, shadow};
    return settings;
}

class RewardedManagerTest : public wrappers::testing::WrappersFixture {
protected:
    void SetUp() override {
        WrappersFixture::SetUp();
        ads = wrappers::AdsManager::Create(provider);
        ads->Initialize();
        provider->Ready();
        manager.Init({ads, nullptr, nullptr}, Settings());
    }

    RewardCallback Recorder() {
        return [this](RewardedState state, int count, std::shared_ptr<core::IFallbackData> fallback,
                      std::optional<RewardedAdditionalData> data) {
            std::string message;
            if (auto text = std::dynamic_pointer_cast<core::MessageFallbackData>(fallback)) message = text->Message;
            heard.push_back({state, count, data, message});
        };
    }

    std::shared_ptr<testing::ScriptedAdsProvider> provider = std::make_shared<testing::ScriptedAdsProvider>();
    std::shared_ptr<wrappers::AdsManager> ads;
    RewardedManager manager;
    std::vector<Heard> heard;
};

TEST_F(RewardedManagerTest, ReportsEachPathOfARequestInOrder) {
    struct Case {
        const char* name;
        std::string key;
        bool ready = true;
        bool showAnswer = true;
        bool free = false;
        std::vector<AdState> played;
        std::vector<Heard> expected;
        bool asksForTheAd = true;
    };
    const RewardedAdditionalData watched{false, false};
    const Case cases[] = {
        {"watched to the end",
         "game_hint",
         true,
         true,
         false,
         {AdState::showing, AdState::shown, AdState::completed, AdState::closed},
         {H(RewardedState::ShownAd), H(RewardedState::CompletedAd, 1, watched), H(RewardedState::ClosedAd),
          H(RewardedState::FinallyDone)}},
        {"closed early",
         "game_hint",
         true,
         true,
         false,
         {AdState::shown, AdState::clicked, AdState::closed},
         {H(RewardedState::ShownAd), H(RewardedState::ClosedAd), H(RewardedState::FinallyDone)}},
        {"reported no ad while showing",
         "game_hint",
         true,
         true,
         false,
         {AdState::noads},
         {H(RewardedState::FinallyDone)}},
        {"no ad ready", "game_hint", false, true, false, {}, {H(RewardedState::FinallyDone)}, false},
        {"show refused", "game_hint", true, false, false, {}, {H(RewardedState::FinallyDone)}},
        {"no ad ready, free after one try",
         "lenient",
         false,
         true,
         false,
         {},
         {H(RewardedState::CompletedAd, 2, RewardedAdditionalData{false, true}), H(RewardedState::FinallyDone)},
         false},
        {"free key",
         "game_hint",
         true,
         true,
         true,
         {},
         {H(RewardedState::CompletedAd, 1, RewardedAdditionalData{true, false}), H(RewardedState::ClosedAd),
          H(RewardedState::FinallyDone)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        provider->rewardedShows.clear();
        provider->rewardedReady = c.ready;
        provider->showAnswer = c.showAnswer;
        manager.SetFreeStatus(c.key, c.free);
        manager.GetReward(c.key, Recorder(), false, 0);
        for (AdState state : c.played) provider->RewardedStates({state});
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(provider->rewardedShows.size(), c.asksForTheAd ? 1u : 0u);
        if (c.asksForTheAd && !provider->rewardedShows.empty()) {
            EXPECT_EQ(provider->rewardedShows.front(), "game_hint") << "the first of two same keys";
        }
        // Nothing of a finished request reaches the caller any more.
        provider->RewardedStates({AdState::completed, AdState::closed});
        EXPECT_EQ(heard.size(), c.expected.size());
        manager.SetFreeStatus(c.key, false);
    }
}

TEST_F(RewardedManagerTest, AnUnknownKeyIsAnErrorNamingIt) {
    manager.GetReward("game_coins", Recorder(), false, 0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].state, RewardedState::Error);
    EXPECT_EQ(heard[0].message, "[Rewarded] reward key \"game_coins\" not exist in settings");
    EXPECT_EQ(manager.RewardedItem(), nullptr);
    EXPECT_TRUE(provider->rewardedShows.empty());
}

TEST_F(RewardedManagerTest, TheCallersCountWinsOverTheItemsWhenAboveZero) {
    for (const auto& [asked, granted] : std::vector<std::pair<int, int>>{{0, 1}, {-4, 1}, {3, 3}}) {
        heard.clear();
        manager.GetReward("game_hint", asked, Recorder(), false, 0);
        provider->RewardedStates({AdState::shown, AdState::completed, AdState::closed});
        ASSERT_EQ(heard.size(), 4u);
        EXPECT_EQ(heard[1].count, granted) << asked;
    }
}

TEST_F(RewardedManagerTest, AbortSilencesTheAdAndTheNextRequestWorks) {
    int aborted = 0;
    auto connection = manager.OnAborted.Connect([&] { ++aborted; });
    manager.Abort();
    EXPECT_EQ(aborted, 1) << "even with no request running";

    manager.GetReward("game_hint", Recorder(), false, 0);
    provider->RewardedStates({AdState::shown});
    manager.Abort();
    provider->RewardedStates({AdState::completed, AdState::closed});
    EXPECT_EQ(heard, std::vector<Heard>{H(RewardedState::ShownAd)});
    EXPECT_EQ(aborted, 2);

    heard.clear();
    manager.GetReward("game_hint", Recorder(), false, 0);
    EXPECT_FALSE(manager.IsAborted());
    provider->RewardedStates({AdState::shown, AdState::completed, AdState::closed});
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(RewardedManagerTest, ACallerMayStartTheNextRequestFromTheLastReport) {
    int finished = 0;
    RewardCallback chained = [&](RewardedState state, int, std::shared_ptr<core::IFallbackData>,
                                 std::optional<RewardedAdditionalData>) {
        if (state != RewardedState::FinallyDone) return;
        if (++finished == 1) manager.GetReward("game_hint", chained, false, 0);
    };
    manager.SetFreeStatus("game_hint", true);
    manager.GetReward("game_hint", chained, false, 0);
    EXPECT_EQ(finished, 2) << "the second request runs to its end from inside the first's report";
}

TEST(RewardedManagerSettingsTest, ReadsTheShippedFormAndRefusesBrokenOnes) {
    auto parsed = RewardedManagerSettings::Parse(
        R"({"WaitSeconds": 5, "RewardedItems": [{"Key": "game_hint", "Placement": "p", "CountRewards": 1,
            "FreeAfter": -1, "ShowPopup": true, "Unknown": [1]}, {"Key": "game_hint", "Placement": "q"}]})",
        "RewardedManagerSettings.json");
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(parsed->WaitSeconds, 5);
    ASSERT_NE(parsed->GetItemByKey("game_hint"), nullptr);
    EXPECT_EQ(parsed->GetItemByKey("game_hint")->Placement, "p");
    EXPECT_EQ(parsed->GetItemByKey("game_hint")->FreeAfter, -1);
    EXPECT_TRUE(parsed->GetItemByKey("game_hint")->ShowPopup);
    EXPECT_EQ(parsed->GetItemByKey("GAME_HINT"), nullptr) << "keys compare exactly";
    EXPECT_EQ(RewardedManagerSettings::Parse("{}", "a")->WaitSeconds, 7);

    const std::pair<const char*, const char*> broken[] = {
        {"[]", "a: not a JSON object"},
        {"{\"WaitSeconds\": ", "a: not a JSON object"},
        {R"({"WaitSeconds": "7"})", "a: \"WaitSeconds\" has the wrong type"},
        {R"({"RewardedItems": {}})", "a: \"RewardedItems\" is not a list"},
        {R"({"RewardedItems": [3]})", "a: item 0: not a JSON object"},
        {R"({"RewardedItems": [{"Placement": "p"}]})", "a: item 0: \"Key\" is missing"},
        {R"({"RewardedItems": [{"Key": "k"}]})", "a: item 0: \"Placement\" is missing"},
        {R"({"RewardedItems": [{"Key": "k", "Placement": "p", "CountRewards": 1e12}]})",
         "a: item 0: \"CountRewards\" has the wrong type"},
        {R"({"RewardedItems": [{"Key": "k", "Placement": "p", "ShowPopup": 1}]})",
         "a: item 0: \"ShowPopup\" has the wrong type"},
    };
    for (const auto& [json, message] : broken) {
        auto result = RewardedManagerSettings::Parse(json, "a");
        ASSERT_FALSE(result) << json;
        EXPECT_EQ(result.error().message, message) << json;
    }
}

TEST(RewardedManagerSettingsTest, TheShippedAssetOffersTheHintAndTheSwap) {
    auto shipped = RewardedManagerSettings::Load(engine::Application::ContentPath() / "settings" /
                                                 std::string(RewardedManagerSettings::AssetName));
    ASSERT_TRUE(shipped) << shipped.error().message;
    for (const char* key : {"game_hint", "game_swap"}) {
        const RewardedItem* item = shipped->GetItemByKey(key);
        ASSERT_NE(item, nullptr) << key;
        EXPECT_EQ(item->Placement, key);
        EXPECT_EQ(item->CountRewards, 1);
    }
    EXPECT_FALSE(RewardedManagerSettings::Load("/nonexistent/RewardedManagerSettings.json"));
}

// The desktop ad host plays a rewarded ad for a few seconds, then offers its close button.
class RewardedDesktopTest : public wrappers::testing::WrappersFixture {
protected:
    void SetUp() override {
        WrappersFixture::SetUp();
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Screen::SetResolution(1080, 1920);
        ads = wrappers::AdsManager::Create();
        ads->Initialize();
        ads->SetIsRewardedEnable(true);
        Settle();
        manager.Init({ads, nullptr, nullptr}, Settings());
    }
    void Settle() {
        ASSERT_TRUE(engine::android::DesktopMessaging::WaitForIdle());
        Step();
    }

    std::shared_ptr<wrappers::AdsManager> ads;
    RewardedManager manager;
};

TEST_F(RewardedDesktopTest, AWatchedAdGrantsItsCountAndAnEarlyCloseDoesNot) {
    using engine::android::DesktopAdPlaceholder;
    for (const auto& [seconds, granted] :
         std::vector<std::pair<float, bool>>{{DesktopAdPlaceholder::kRewardedSeconds + 0.1f, true}, {1.0f, false}}) {
        SCOPED_TRACE(seconds);
        engine::UiTestDriver driver;
        std::vector<RewardedState> states;
        manager.GetReward(
            "game_hint",
            [&](RewardedState state, int, std::shared_ptr<core::IFallbackData>, std::optional<RewardedAdditionalData>) {
                states.push_back(state);
            },
            false, 0);
        Settle();
        driver.StepSeconds(seconds);
        Settle();
        ASSERT_TRUE(driver.Click(std::string(DesktopAdPlaceholder::kCloseButtonName)));
        Settle();
        std::vector<RewardedState> expected{RewardedState::ShownAd, RewardedState::ClosedAd,
                                            RewardedState::FinallyDone};
        if (granted) expected.insert(expected.begin() + 1, RewardedState::CompletedAd);
        EXPECT_EQ(states, expected);
    }
}

}  // namespace
}  // namespace rewarded
