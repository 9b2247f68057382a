/*
 * Checks what a caller gets when a feature is left out, and how the wrapper around a feature
 * builds it. The first test runs a table of labelled checks against the dummy facades, sharing one
 * pop-up provider variable that the loop refills. The next writes to a dummy store and gets
 * defaults back. The last two drive FeatureWrapperBase through a subclass that logs its hooks into
 * the Dependencies passed to Init, so order and repetition can be compared as a list of strings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ModulesImplementation/Awards/IAwardsInitializer.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/ModulesImplementation/EventsCore/IEventsCoreFacade.hpp"
#include "game/ModulesImplementation/Features/DummyDataProvider.hpp"
#include "game/ModulesImplementation/Features/FeatureWrapperBase.hpp"
#include "game/ModulesImplementation/Tournaments/ITournamentsFacade.hpp"
#include "game/UI/Windows/PopUps/DcPopUpProvider.hpp"

namespace {

using game::ActiveOptions;

struct Answer {
    std::string member;
    // Runs inside the loop, not while the table is built, so the locals it captures by reference
    // must outlive the table.
    std::function<bool()> holds;
};

// Every answer of the do-nothing facades, as a caller that knows only the interfaces sees them.
TEST(DoNothingFacades, AnswerThatTheirFeatureIsAbsent) {
    std::shared_ptr<game::ITournamentsFacade> tournaments = std::make_shared<game::DummyTournamentsFacade>();
    std::shared_ptr<game::IDailyChallengeFacade> dailyChallenge = std::make_shared<game::DummyDailyChallengeFacade>();
    std::shared_ptr<game::IEventsCoreFacade> events = std::make_shared<game::DummyEventsCoreFacade>();
    std::shared_ptr<game::IAwardsInitializer> awards = std::make_shared<game::DummyAwardsInitializer>();
    const core::DateTime day = core::DateTime::FromFields(2026, 3, 14, 0, 0, 0, 0);
    // Shared by the three pop-up checks. They capture it by reference, so each sees the object the
    // loop has just stored and must find null after the call.
    std::shared_ptr<game::IPopUpProvider> provider;
    auto handler = std::make_shared<std::function<void()>>([] {});

    const std::vector<Answer> answers = {
        {"tournaments IsEnabled", [&] { return !tournaments->IsEnabled(); }},
        {"tournaments HasActiveAndVisibleTournament", [&] { return !tournaments->HasActiveAndVisibleTournament(); }},
        {"tournaments AwardsOption", [&] { return tournaments->AwardsOption() == ActiveOptions::None; }},
        {"tournaments PopUpProvider", [&] { return tournaments->PopUpProvider() == nullptr; }},
        {"tournaments OnLevelCompleted",
         [&] {
             // There is no answer to compare here; the check passes when the call returns without
             // throwing.
             tournaments->OnLevelCompleted(1);
             return true;
         }},
        {"daily challenge IsEnabled", [&] { return !dailyChallenge->IsEnabled(); }},
        {"daily challenge AwardsOption", [&] { return dailyChallenge->AwardsOption() == ActiveOptions::None; }},
        {"daily challenge DailyChallengeController",
         [&] { return dailyChallenge->DailyChallengeController() == nullptr; }},
        {"daily challenge DailyChallengeAppStateSender",
         [&] { return dailyChallenge->DailyChallengeAppStateSender() == nullptr; }},
        {"daily challenge FeatureConfig", [&] { return dailyChallenge->FeatureConfig() == nullptr; }},
        {"daily challenge DcBannerTemplate",
         [] { return game::DummyDailyChallengeFacade().DcBannerTemplate().empty(); }},
        {"daily challenge OpenCalendar(placement)",
         [&] {
             dailyChallenge->OpenCalendar(game::ShowCalendarPlacement::banner);
             dailyChallenge->OpenCalendar(game::ShowCalendarPlacement::awards, day);
             dailyChallenge->ResetPopUpProvider();
             return true;
         }},
        {"daily challenge OpenCalendar(year, month) from the awards screen",
         [&] {
             // The year and month form is called through the awards-side interface, and here it
             // must return false.
             game::IAwardsAdapterChallenges& adapter = *dailyChallenge;
             return !adapter.OpenCalendar(2026, 3);
         }},
        {"daily challenge TryCreatePopUpProvider",
         [&] { return !dailyChallenge->TryCreatePopUpProvider(provider) && provider == nullptr; }},
        {"events IsEnabled", [&] { return !events->IsEnabled(); }},
        {"events AwardsOption", [&] { return events->AwardsOption() == ActiveOptions::None; }},
        {"events PublicApi", [&] { return events->PublicApi() == nullptr; }},
        {"events FeatureConfig", [&] { return events->FeatureConfig() == nullptr; }},
        {"events EventsController", [&] { return events->EventsController() == nullptr; }},
        {"events AppStateSender", [&] { return events->AppStateSender() == nullptr; }},
        {"events TryCreatePopUpProvider",
         [&] { return !events->TryCreatePopUpProvider(provider, [] {}) && provider == nullptr; }},
        {"events TryCreateWinScreenPopUpProvider",
         [&] { return !events->TryCreateWinScreenPopUpProvider(provider, [] {}) && provider == nullptr; }},
        {"awards IsAwardsFeatureEnabled", [&] { return !awards->IsAwardsFeatureEnabled(); }},
        {"awards AwardsManager", [&] { return awards->AwardsManager() == nullptr; }},
        {"awards GetTotalUnwatched", [&] { return awards->GetTotalUnwatched() == 0; }},
        {"awards Subscribe, Unsubscribe, AddFeatureOptions",
         [&] {
             awards->Subscribe(handler);
             awards->AddFeatureOptions(*tournaments);
             // The same handler pointer goes to both calls, and the unwatched total must still be
             // 0 afterwards.
             awards->Unsubscribe(handler);
             return awards->GetTotalUnwatched() == 0;
         }},
    };
    for (const Answer& answer : answers) {
        // Each answer starts from a provider the call must clear.
        provider = std::make_shared<game::DcPopUpProvider>();
        // EXPECT rather than ASSERT, so one wrong answer does not hide the others; the label tells
        // which one failed.
        EXPECT_TRUE(answer.holds()) << answer.member;
    }
}

TEST(DummyDataProvider, KeepsNothing) {
    game::DummyDataProvider store;
    core::IDataProvider& data = store;
    data.SetValue("best_score", 42);
    // A store that kept the write would return 42 here, so 7 proves the value was dropped.
    EXPECT_EQ(data.GetValue("best_score", 7), 7) << "the default, right after the write";
    data.SetValue("nickname", std::string("ada"));
    // The type is spelled out because the default is a string literal, not a std::string.
    EXPECT_EQ(data.GetValue<std::string>("nickname", "guest"), "guest");
    // With no default given, the answer for an int is 0.
    EXPECT_EQ(data.GetValue<int>("never_written"), 0);
    EXPECT_FALSE(data.HasKey("best_score"));
    data.Delete("best_score");
    data.DeleteAll();
    data.ForceSave();
    EXPECT_FALSE(data.HasKey("nickname"));
}

// A feature wrapper over recorded steps.
struct Controller : base::Object {};
// Carries no data: for these tests only a null or non-null config pointer matters.
struct Config {};
struct Facade {
    std::string name;
};
// Passed by reference through the hooks, so one object gathers the steps of repeated Init calls.
struct Dependencies {
    std::vector<std::string> steps;
};

class RecordingWrapper final : public game::FeatureWrapperBase<Controller, Config, Facade, Dependencies> {
public:
    using FeatureWrapperBase::FeatureWrapperBase;
    // Inside the class, Controller is the inherited member and not the struct of that name above.
    bool HasController() const { return Controller != nullptr; }

protected:
    // The leading :: reaches the struct, since the plain name would find the inherited member.
    std::shared_ptr<::Controller> CreateController(Dependencies& dep) override {
        dep.steps.push_back("CreateController");
        return std::make_shared<::Controller>();
    }
    void OnInitStart(Dependencies& dep) override { dep.steps.push_back("OnInitStart"); }
    std::shared_ptr<::Facade> CreateFacade(Dependencies& dep) override {
        // The text depends on whether the controller is already stored, so the log proves more
        // than call order: the facade can rely on its controller.
        dep.steps.push_back(HasController() ? "CreateFacade after its controller" : "CreateFacade alone");
        return std::make_shared<::Facade>(::Facade{"real"});
    }
    void OnInitFinish(Dependencies& dep) override { dep.steps.push_back("OnInitFinish"); }
};

TEST(FeatureWrapperBase, WithoutAConfigKeepsItsFirstFacadeAndNeverRetries) {
    auto stand = std::make_shared<Facade>(Facade{"do-nothing"});
    RecordingWrapper wrapper(nullptr, stand);
    Dependencies dep;
    wrapper.Init(dep);
    // The second call would show a retry; after both, the log must still be empty.
    wrapper.Init(dep);
    // Compares pointers, so it must be the very object passed in, not an equal one.
    EXPECT_EQ(wrapper.Facade(), stand);
    EXPECT_FALSE(wrapper.HasController());
    EXPECT_TRUE(dep.steps.empty());
    EXPECT_EQ(RecordingWrapper::LogTag(), "Controller");
}

TEST(FeatureWrapperBase, WithAConfigBuildsTheFeatureOnceInOrder) {
    auto stand = std::make_shared<Facade>(Facade{"do-nothing"});
    RecordingWrapper wrapper(std::make_shared<Config>(), stand);
    EXPECT_EQ(wrapper.Facade(), stand) << "until it is built";
    Dependencies dep;
    wrapper.Init(dep);
    const std::vector<std::string> once = {"CreateController", "OnInitStart", "CreateFacade after its controller",
                                           "OnInitFinish"};
    EXPECT_EQ(dep.steps, once);
    // ASSERT, because the next line dereferences the facade.
    ASSERT_NE(wrapper.Facade(), nullptr);
    EXPECT_EQ(wrapper.Facade()->name, "real");
    // Building again would append the four steps a second time and make eight.
    wrapper.Init(dep);
    EXPECT_EQ(dep.steps, once);
}

}  // namespace
