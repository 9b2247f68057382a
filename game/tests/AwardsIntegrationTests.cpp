/*
 * Drives the awards module through its initializer, with a fake awards manager behind it that
 * records what it is handed. Make wires a config, the fixture's manager and a callback that
 * collects scene registrations. The tests then call the initializer and read the effects back from
 * the manager, the collected list or the daily challenge double. Initializers made in one test
 * share that manager, so its records pile up in call order. The sound test works without Make and
 * gives its adapter the project's sound manager directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "game/ModulesImplementation/Awards/AwardsInitializer.hpp"
#include "game/ModulesImplementation/Tournaments/ITournamentsFacade.hpp"
#include "game/tests/FeatureIntegrationsFixture.hpp"

namespace gametest {
namespace {

using game::ActiveOptions;

// Hands back the option it was built with, so a test can push a chosen bit through
// AddFeatureOptions without a real feature behind it.
class OptionFeature final : public game::IAwardsFeature {
public:
    explicit OptionFeature(ActiveOptions option) : option_(option) {}
    ActiveOptions AwardsOption() const override { return option_; }

private:
    ActiveOptions option_;
};

// Reports itself enabled and logs the months it is asked to open. The getters that return null are
// enough for the paths tested here.
class EnabledDailyChallenge final : public game::IDailyChallengeFacade {
public:
    bool IsEnabled() const override { return true; }
    ActiveOptions AwardsOption() const override { return ActiveOptions::Challenges; }
    std::shared_ptr<game::DailyChallengeController> DailyChallengeController() const override { return nullptr; }
    std::shared_ptr<game::DailyChallengeAppStateSender> DailyChallengeAppStateSender() const override {
        return nullptr;
    }
    std::shared_ptr<game::DailyChallengeFeatureConfig> FeatureConfig() const override { return nullptr; }
    void OpenCalendar(game::ShowCalendarPlacement) override {}
    void OpenCalendar(game::ShowCalendarPlacement, core::DateTime) override {}
    // Returning true lets the test tell a call that reached this object from the false the adapter
    // gives once the object is gone.
    bool OpenCalendar(int year, int month) override {
        opened.emplace_back(year, month);
        return true;
    }
    std::vector<std::pair<int, int>> opened;
    bool TryCreatePopUpProvider(std::shared_ptr<game::IPopUpProvider>& provider) override {
        provider = nullptr;
        return false;
    }
    void ResetPopUpProvider() override {}
};

class AwardsIntegration : public FeatureIntegrationsTest {
protected:
    // SceneSettings stays unset unless withScreens is true, which decides whether Initialize has
    // anything to register. A null dailyChallenge is accepted too.
    std::shared_ptr<game::AwardsInitializer> Make(std::shared_ptr<game::IDailyChallengeFacade> dailyChallenge,
                                                  bool withScreens = false) {
        auto config = std::make_shared<game::AwardsFeatureConfig>();
        if (withScreens) config->SceneSettings = std::make_shared<ui::UiSceneSettings>();
        game::AwardsInitializer::Services s;
        s.dailyChallenge = std::move(dailyChallenge);
        // The callback captures the fixture, so an initializer made here must not register screens
        // after the test object is gone.
        s.registerSceneSettings = [this](game::ProjectScenes scene, std::shared_ptr<ui::UiSceneSettingsBase> screens) {
            registered.emplace_back(scene, std::move(screens));
        };
        return std::make_shared<game::AwardsInitializer>(config, manager, std::move(s));
    }

    // A second Make in the same test reuses this object: its Initialize is found at inits[1], not
    // in a fresh list.
    std::shared_ptr<FakeAwardsManager> manager = std::make_shared<FakeAwardsManager>();
    std::vector<std::pair<game::ProjectScenes, std::shared_ptr<ui::UiSceneSettingsBase>>> registered;
};

TEST_F(AwardsIntegration, FeaturesAddTheirTabBitsAndTheSavedBitsStay) {
    auto awards = Make(std::make_shared<game::DummyDailyChallengeFacade>());
    awards->Initialize();
    EXPECT_FALSE(awards->IsAwardsFeatureEnabled()) << "a first start has no tab";
    struct Step {
        ActiveOptions added;
        ActiveOptions expected;
    };
    // The steps build on each other. Adding Events after Challenges must give both bits; repeating
    // Challenges or adding None afterwards must leave both in place.
    const std::vector<Step> steps = {{ActiveOptions::None, ActiveOptions::None},
                                     {ActiveOptions::Challenges, ActiveOptions::Challenges},
                                     {ActiveOptions::Events, ActiveOptions::Challenges | ActiveOptions::Events},
                                     {ActiveOptions::Challenges, ActiveOptions::Challenges | ActiveOptions::Events},
                                     {ActiveOptions::None, ActiveOptions::Challenges | ActiveOptions::Events}};
    for (const Step& step : steps) {
        awards->AddFeatureOptions(OptionFeature(step.added));
        EXPECT_EQ(manager->options, step.expected) << static_cast<int>(step.added);
        EXPECT_EQ(awards->IsAwardsFeatureEnabled(), step.expected != ActiveOptions::None);
    }
    // A later start finds the bits the module saved, whoever added them.
    auto restarted = std::make_shared<FakeAwardsManager>();
    // The bit is put straight into the manager, and `again` gets neither Initialize nor
    // AddFeatureOptions, so its enabled state can only come from what the manager already holds.
    restarted->options = ActiveOptions::Events;
    game::AwardsInitializer again(std::make_shared<game::AwardsFeatureConfig>(), restarted);
    EXPECT_TRUE(again.IsAwardsFeatureEnabled());
    // Tournaments name the events tab but do not add it themselves.
    EXPECT_EQ(game::DummyTournamentsFacade().AwardsOption(), ActiveOptions::None);
}

TEST_F(AwardsIntegration, TheCalendarAdapterAndTheScreensComeOnlyWithTheirFeatures) {
    auto without = Make(std::make_shared<game::DummyDailyChallengeFacade>());
    without->Initialize();
    // An ASSERT, because the next lines index the list and must not run when it is empty.
    ASSERT_EQ(manager->inits.size(), 1u);
    EXPECT_EQ(manager->inits[0].adapterChallenges, nullptr) << "no daily challenge, no calendar";
    EXPECT_NE(manager->inits[0].awardsAdapterSounds, nullptr);
    EXPECT_TRUE(registered.empty()) << "no awards screens, nothing registered";
    EXPECT_TRUE(without->IsInitialized());

    auto dailyChallenge = std::make_shared<EnabledDailyChallenge>();
    auto with = Make(dailyChallenge, true);
    with->Initialize();
    ASSERT_EQ(manager->inits.size(), 2u);
    ASSERT_NE(manager->inits[1].adapterChallenges, nullptr);
    EXPECT_TRUE(manager->inits[1].adapterChallenges->OpenCalendar(2024, 3));
    EXPECT_EQ(dailyChallenge->opened, (std::vector<std::pair<int, int>>{{2024, 3}}));
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].first, game::ProjectScenes::Menu);
    EXPECT_EQ(registered[0].second, with->FeatureConfig()->SceneSettings);
    // The manager does not keep the calendar alive: the daily challenge holds the manager.
    const std::shared_ptr<game::IAwardsAdapterChallenges> adapter = manager->inits[1].adapterChallenges;
    // The adapter is still held here and in the manager's record, so an expired pointer proves
    // that the adapter keeps no strong reference. The initializer was given the daily challenge in
    // its services, so `with` is released as well.
    std::weak_ptr<EnabledDailyChallenge> gone = dailyChallenge;
    dailyChallenge.reset();
    with.reset();
    EXPECT_TRUE(gone.expired());
    // With its target gone the adapter must answer false instead of calling into a destroyed
    // object.
    EXPECT_FALSE(adapter->OpenCalendar(2024, 3));

    // Config and manager are both required. The services may be left out, as these calls do.
    EXPECT_THROW(game::AwardsInitializer(nullptr, manager), base::ArgumentNullException);
    EXPECT_THROW(game::AwardsInitializer(std::make_shared<game::AwardsFeatureConfig>(), nullptr),
                 base::ArgumentNullException);
}

TEST_F(AwardsIntegration, UnseenCountHandlersAreKnownByTheirFunction) {
    auto awards = Make(nullptr);
    manager->unwatched = 4;
    EXPECT_EQ(awards->GetTotalUnwatched(), 4);
    int calls = 0;
    // The handler is shared so that both Subscribe calls pass the very same function object; that
    // identity is what makes the second one a duplicate.
    auto handler = std::make_shared<std::function<void()>>([&] { ++calls; });
    awards->Subscribe(handler);
    awards->Subscribe(handler);
    // A null handler must be ignored: the Raise below would otherwise have nothing valid to call.
    awards->Subscribe(nullptr);
    manager->UnwatchedCountChanged.Raise();
    EXPECT_EQ(calls, 1) << "subscribed twice, told once";
    awards->Unsubscribe(handler);
    // Removing a handler that is no longer subscribed must do nothing.
    awards->Unsubscribe(handler);
    manager->UnwatchedCountChanged.Raise();
    EXPECT_EQ(calls, 1);
}

TEST_F(AwardsIntegration, OnlyTheClickHasASound) {
    OpenPhone();
    std::shared_ptr<game::SoundManager> sound;
    ASSERT_TRUE(core::ProjectContext::TryGetInstance(sound));
    game::AwardsAdapterSounds adapter(sound);
    // A placement other than click must stay silent; the cast passes the raw value 3 without
    // needing a named enumerator.
    adapter.SoundRequest(static_cast<game::AwardsSoundPlacements>(3));
    EXPECT_EQ(Clicks(), 0);
    adapter.SoundRequest(game::AwardsSoundPlacements::click);
    EXPECT_EQ(Clicks(), 1);
    // Without a sound manager the request must simply do nothing. There is no expectation to
    // check: getting past the line is the test.
    game::AwardsAdapterSounds(nullptr).SoundRequest(game::AwardsSoundPlacements::click);
}

}  // namespace
}  // namespace gametest
