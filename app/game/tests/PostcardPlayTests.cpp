// The postcard event as a new player meets it, headless against the loopback back-end: its banner
// in the menu's carousel opens the event screen, the first visit shows the tutorial, Play starts a
// postcard match, the won match completes the level, and back on the screen the next level is
// selected. Finishing a postcard plays its celebration and opens the rewards popup.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/game/PlayScenes.hpp"
#include "app/game/tests/BackEndGame.hpp"
#include "engine/core/Engine.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/ModulesImplementation/EventsCore/IEventsCoreFacade.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/events_core/Core/_Controller/CoreEventsController.hpp"
#include "modules/events_core/Ui/Common/EventsUiHost.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPagedPopupVc.hpp"
#include "modules/events_postcard/Data/PostcardDataProviders.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"
#include "modules/events_postcard/ui/PostcardEventBanner.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenVc.hpp"
#include "modules/events_postcard/ui/PostcardLevelView.hpp"
#include "modules/events_postcard/ui/PostcardPlayButton.hpp"
#include "modules/events_postcard/ui/PostcardViewer.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/LiveopsService.hpp"
#include "tools/devserver/QgasService.hpp"

namespace {

using playtest::BackToTheMenu;
using playtest::Click;
using playtest::MenuOnTop;
using playtest::PlayToTheEnd;
using playtest::Step;
using playtest::StepUntil;
using playtest::Top;
using playtest::TopAs;
using playtest::TopId;
using playtest::Wait;

class PostcardPlay : public playtest::BackEndGame {
protected:
    void SetUp() override {
        ServeAwards();
        ASSERT_NO_FATAL_FAILURE(ServePackages());
        liveops = std::make_shared<devserver::LiveopsService>();
        liveops->Install(server);
        ASSERT_NO_FATAL_FAILURE(Listen("game-postcard"));
        // The look of this process (the phone's by default).
        look = playtest::Look::FromEnvironment("POSTCARD_LOOK", "1080x1920@420");
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void Start() {
        ASSERT_TRUE(process.Start(profile, server.BaseUrl(), look.window, "5"));
        if (look.dark) themes::ThemeManager::SetThemeStatic(1);
    }
    // As a new process would: the game stops and starts again over the same profile. The event's
    // records are written on workers: the old game's last writes land before the new one reads.
    void Restart() {
        for (int i = 0; i < 60; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        process.Stop();
        events_postcard::ResetPostcardProvidersForTests();
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void TearDown() override {
        // Kept on request, to start the game on it by hand.
        if (std::getenv("POSTCARD_KEEP_PROFILE")) profile.clear();
        BackEndGame::TearDown();
    }

    void Shoot(const std::string& name) const { playtest::Shoot("postcard_" + look.tag + "_" + name + ".png"); }
    static std::shared_ptr<events_postcard::PostcardEvent> Event() {
        auto* controller = events_postcard::PostcardController::Instance();
        if (!controller) return nullptr;
        const auto events = controller->Processor().Events();
        return events.empty() ? nullptr : events.front();
    }
    static events_postcard::PostcardEventProgressController* Progress() {
        const auto ev = Event();
        return ev ? events_postcard::PostcardEventLookup::Progress(*ev) : nullptr;
    }
    static events_postcard::PostcardEventBanner* Banner() {
        for (auto* banner : engine::FindObjectsOfType<events_postcard::PostcardEventBanner>())
            if (banner->gameObject()->activeInHierarchy()) return banner;
        return nullptr;
    }
    // The banner in the carousel: swiped to until it is the one in view, then tapped.
    static bool TapBanner() {
        for (int swipe = 0; swipe < 6; ++swipe) {
            auto* banner = Banner();
            if (banner && Click(banner->_button.Get())) return true;
            engine::UiTestDriver().DragScreen({900, 1100}, {200, 1100}, 12);
            Step(60);
        }
        return false;
    }
    // Play on the screen: the match it starts, played to its end.
    static ::testing::AssertionResult PlayFromTheScreen(events_postcard::PostcardEventScreenVc& screen) {
        // The cover the screen opens behind fades first.
        Step(30);
        const int opened = app::PlayScenes::MatchesOpened();
        if (!Click(screen._playButton->_button.Get())) return ::testing::AssertionFailure() << "Play takes no tap";
        return playtest::PlayOpenedMatch(opened);
    }

    // Levels [from, to) won as a match would report them, each step watched as the screen would.
    static ::testing::AssertionResult WinLevels(std::uint32_t from, std::uint32_t to) {
        auto* progress = Progress();
        if (!progress) return ::testing::AssertionFailure() << "no progress";
        for (std::uint32_t level = from; level < to; ++level) {
            const std::uint32_t perStage = static_cast<std::uint32_t>(progress->LevelsByStages(0));
            auto request = progress->GetPlayRequest(level, level / perStage, level % perStage);
            if (!request) return ::testing::AssertionFailure() << "no request for level " << level;
            request->Progress = 1;
            progress->LevelCompleted(*request, 30);
            if (level + 1 < to) progress->ApplyWatchedStep();
        }
        return ::testing::AssertionSuccess();
    }
    static events_core::CommonFinishPopupVc* FinishPopup() { return TopAs<events_core::CommonFinishPopupVc>(); }

    playtest::Look look;
};

TEST_F(PostcardPlay, TheBannerOpensTheScreenWhosePlayWinsALevel) {
    ASSERT_TRUE(Wait(MenuOnTop, 3600)) << "no menu; top " << TopId();
    ASSERT_TRUE(Wait([] { return Event() && Event()->IsCanShowFullUi() && Banner(); }, 6000))
        << "no postcard banner; top " << TopId() << " controller "
        << (events_postcard::PostcardController::Instance() != nullptr) << " event " << (Event() != nullptr) << " full "
        << (Event() && Event()->IsCanShowFullUi()) << " state " << (Event() ? int(Event()->GeneralState()) : -1)
        << " banners " << engine::FindObjectsOfType<events_postcard::PostcardEventBanner>().size() << " host "
        << (events_core::EventsUiHost::Instance() != nullptr) << " facade " <<
        [] {
            auto facade = core::ProjectContext::FindInstance<game::IEventsCoreFacade>();
            auto* init = dynamic_cast<core::IQInitialize*>(facade.get());
            return std::string(facade ? base::TypeKey::OfObject(*facade).ShortName() : "none") +
                   (init && init->IsInitialized() ? " initialized" : " not initialized") +
                   (facade && facade->IsEnabled() ? " enabled" : " disabled") + [&facade] {
                       auto core = facade ? std::dynamic_pointer_cast<events_core::CoreEventsController>(
                                                facade->EventsController())
                                          : nullptr;
                       if (!core) return std::string(" no core");
                       return std::string(core->IsEnabled() ? " core on" : " core off") +
                              (core->IsInitialized() ? " core init " : " core uninit ") + core->ValidationError();
                   }();
        }()
        << " requests " << [this] {
               std::string all;
               for (const auto& r : server.Requests()) all += r.path + " ";
               return all;
           }();
    Step(60);
    Shoot("banner");
    ASSERT_TRUE(TapBanner()) << "the banner takes no tap";

    // First visit: the tutorial opens over the screen after its short wait.
    ASSERT_TRUE(Wait([] { return TopAs<events_core::CommonTutorialPopupVc>() != nullptr; }, 1200))
        << "no tutorial; top " << TopId();
    Step(90);
    Shoot("tutorial");
    for (int page = 0; page < 6 && TopAs<events_core::CommonTutorialPopupVc>(); ++page) {
        auto* tutorial = TopAs<events_core::CommonTutorialPopupVc>();
        ASSERT_TRUE(Click(tutorial->_button->Button()));
        Step(40);
    }
    ASSERT_TRUE(Wait([] { return TopAs<events_postcard::PostcardEventScreenVc>() != nullptr; }, 600)) << TopId();
    auto* screen = TopAs<events_postcard::PostcardEventScreenVc>();
    ASSERT_TRUE(Wait([screen] { return screen->AreControlsBound(); }, 120));
    ASSERT_NE(screen->SelectedLevelView(), nullptr);
    EXPECT_EQ(screen->SelectedLevelView()->Level().GlobalLevelIndex, 0u);
    Step(30);
    Shoot("screen");

    ASSERT_TRUE(PlayFromTheScreen(*screen));
    ASSERT_TRUE(Wait([] { return Progress() && Progress()->CurrentLevelIndexGlobal() == 1; }, 3600))
        << "the won match did not complete the level";
    // The event's result page: its colours, with the texts readable on them.
    ASSERT_NE(playtest::ShownResultPage(), nullptr);
    Step(60);
    Shoot("result_page");
    ASSERT_TRUE(BackToTheMenu());

    // The first postcard but its last level is won; the last one is played through the screen.
    auto* progress = Progress();
    for (std::uint32_t level = 1; level < 8; ++level) {
        auto request = progress->GetPlayRequest(level, 0, level);
        ASSERT_TRUE(request) << level;
        request->Progress = 1;
        progress->LevelCompleted(*request, 30);
    }
    ASSERT_EQ(progress->CurrentLevelIndexGlobal(), 8u);
    progress->ApplyWatchedStep();
    ASSERT_TRUE(TapBanner());
    ASSERT_TRUE(Wait([] { return TopAs<events_postcard::PostcardEventScreenVc>() != nullptr; }, 1200)) << TopId();
    screen = TopAs<events_postcard::PostcardEventScreenVc>();
    ASSERT_TRUE(Wait([screen] { return screen->AreControlsBound(); }, 240));
    EXPECT_FALSE(screen->IsTutorialDue()) << "the tutorial shows once";
    ASSERT_NE(screen->SelectedLevelView(), nullptr);
    EXPECT_EQ(screen->SelectedLevelView()->Level().GlobalLevelIndex, 8u);
    ASSERT_TRUE(PlayFromTheScreen(*screen));
    ASSERT_TRUE(Wait([] { return Progress() && Progress()->IsUnwatchedAward; }, 3600)) << "no postcard finished";
    ASSERT_TRUE(BackToTheMenu());

    // Back on the screen the finished postcard pops under its particles; the rewards popup follows.
    ASSERT_TRUE(TapBanner());
    ASSERT_TRUE(Wait([] { return Top() && Top()->ScreenId() == "ge_screen" && Top()->IsShown(); }, 1200)) << TopId();
    screen = dynamic_cast<events_postcard::PostcardEventScreenVc*>(Top());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->AreControlsBound()) << "the controls wait for the celebration";
    Step(30);
    ASSERT_NE(screen->ParticleMaker(), nullptr) << "the celebration's particles";
    Shoot("celebration");
    ASSERT_TRUE(Wait([] { return TopAs<events_core::CommonRewardPopupVc>() != nullptr; }, 600))
        << "no rewards popup; top " << TopId();
    Step(60);
    Shoot("rewards");
    for (int page = 0; page < 6 && TopAs<events_core::CommonRewardPopupVc>(); ++page) {
        ASSERT_TRUE(Click(TopAs<events_core::CommonRewardPopupVc>()->_button->Button()));
        Step(40);
    }
    ASSERT_TRUE(Wait([] { return TopAs<events_postcard::PostcardEventScreenVc>() != nullptr; }, 600)) << TopId();
    ASSERT_TRUE(Wait([screen] { return screen->AreControlsBound(); }, 120));
    Step(60);
    ASSERT_NE(screen->SelectedLevelView(), nullptr);
    EXPECT_EQ(screen->SelectedLevelView()->Level().StageIndex, 1u) << "the second postcard is played next";
    Shoot("second_postcard");
    // Play on another card pages instead of starting: from an earlier card one card forward, from
    // a later one back to the card being played.
    auto* viewer = screen->_cardsViewer.Get();
    ASSERT_EQ(viewer->PlayableCardIndex(), 1);
    const int matches = app::PlayScenes::MatchesOpened();
    struct Move {
        int from;
        int expected;
    };
    for (const Move move : {Move{0, 1}, Move{2, 1}}) {
        viewer->MoveContentToSlideIndex(move.from, false, 0, true, true);
        Step(5);
        ASSERT_TRUE(Click(screen->_playButton->_button.Get()));
        Step(40);
        EXPECT_EQ(viewer->SelectedSlideIndex(), move.expected) << "from card " << move.from;
    }
    EXPECT_EQ(app::PlayScenes::MatchesOpened(), matches) << "paging starts no match";
    // Back returns to the menu.
    ASSERT_TRUE(Click(screen->_backButton.Get()));
    EXPECT_TRUE(Wait(MenuOnTop, 600)) << TopId();
}

// The banner, the tutorial over the screen and the screen itself in this process's look: the
// pictures a player sees on each device, theme and language.
TEST_F(PostcardPlay, TheBannerTutorialAndScreenInThisLook) {
    ASSERT_TRUE(Wait(MenuOnTop, 3600)) << "no menu; top " << TopId();
    ASSERT_TRUE(Wait([] { return Event() && Event()->IsCanShowFullUi() && Banner(); }, 6000)) << TopId();
    Step(60);
    Shoot("banner");
    ASSERT_TRUE(TapBanner());
    ASSERT_TRUE(Wait([] { return TopAs<events_core::CommonTutorialPopupVc>() != nullptr; }, 1200)) << TopId();
    Step(90);
    Shoot("tutorial");
    // The popup stands whole in the window: its card, with the title and the button on it.
    {
        auto* popup = TopAs<events_core::CommonTutorialPopupVc>();
        auto* window = engine::RectTransform::Of(popup->transform());
        const engine::Rect room = window->rect();
        ASSERT_NE(popup->_scaler->_popup.Get(), nullptr);
        for (const auto& corner : popup->_scaler->_popup->GetWorldCorners()) {
            const engine::Vector3 local = window->transform()->InverseTransformPoint(corner);
            EXPECT_GE(local.x, room.x - 0.5f);
            EXPECT_LE(local.x, room.xMax() + 0.5f);
            EXPECT_GE(local.y, room.y - 0.5f) << "the popup's foot is cut";
            EXPECT_LE(local.y, room.yMax() + 0.5f) << "the popup's head is cut";
        }
    }
    // Every page explains something: each has its text.
    for (auto* page : TopAs<events_core::CommonTutorialPopupVc>()
                          ->gameObject()
                          ->GetComponentsInChildren<events_core::CommonTutorialSliderPage>(true)) {
        ASSERT_TRUE(page->_description.Text);
        EXPECT_FALSE(page->_description.Text->text().empty()) << page->gameObject()->name() << " has no text";
    }
    for (int page = 0; page < 6 && TopAs<events_core::CommonTutorialPopupVc>(); ++page) {
        if (page > 0) Shoot("tutorial_page" + std::to_string(page + 1));
        ASSERT_TRUE(Click(TopAs<events_core::CommonTutorialPopupVc>()->_button->Button()));
        Step(40);
    }
    ASSERT_TRUE(Wait([] { return TopAs<events_postcard::PostcardEventScreenVc>() != nullptr; }, 600)) << TopId();
    auto* screen = TopAs<events_postcard::PostcardEventScreenVc>();
    Step(60);
    Shoot("screen");
    // Nothing the player needs leaves the window: the buttons, the title and the play button.
    auto* root = engine::RectTransform::Of(screen->transform());
    const engine::Rect window = root->rect();
    for (engine::Component* part :
         std::initializer_list<engine::Component*>{screen->_backButton.Get(), screen->_infoButton.Get(),
                                                   screen->_playButton.Get(), screen->_titleLoc.Get()}) {
        ASSERT_NE(part, nullptr);
        for (const auto& corner : engine::RectTransform::Of(part->transform())->GetWorldCorners()) {
            const engine::Vector3 local = root->transform()->InverseTransformPoint(corner);
            EXPECT_GE(local.x, window.x - 0.5f) << part->gameObject()->name();
            EXPECT_LE(local.x, window.x + window.width + 0.5f) << part->gameObject()->name();
            EXPECT_GE(local.y, window.y - 0.5f) << part->gameObject()->name();
            EXPECT_LE(local.y, window.y + window.height + 0.5f) << part->gameObject()->name();
        }
    }
}

// What the player won outlives the app: the two hints of the third level join the saved stock
// through the game's rewards, and stay after a restart; the won event's finish popup opens on the
// menu once, takes the event off the list as it opens, and never comes back after a restart.
TEST_F(PostcardPlay, TheHintsAndTheFinishPopupOutliveARestart) {
    const auto ready = [] { return MenuOnTop() && Event() && Event()->IsCanShowFullUi() && Banner(); };
    ASSERT_TRUE(Wait(ready, 6000)) << "no postcard banner; top " << TopId();
    Step(60);
    const std::uint8_t before = app::PlayScenes::Saves()->ConsumableItems().Hints();
    ASSERT_TRUE(WinLevels(0, 2));
    EXPECT_EQ(app::PlayScenes::Saves()->ConsumableItems().Hints(), before) << "no reward before the third level";
    ASSERT_TRUE(WinLevels(2, 3));
    EXPECT_EQ(app::PlayScenes::Saves()->ConsumableItems().Hints(), before + 2);

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(Wait(ready, 6000)) << "no postcard banner after the restart; top " << TopId();
    EXPECT_EQ(app::PlayScenes::Saves()->ConsumableItems().Hints(), before + 2) << "the hints were saved";
    ASSERT_NE(Progress(), nullptr);
    EXPECT_EQ(Progress()->CurrentLevelIndexGlobal(), 3u);
    // The step still waits to be shown on the screen, but its hints are not given a second time.
    EXPECT_TRUE(Progress()->IsUnwatchedReward);

    // The rest of the postcards won: the event ends won and its popup opens over the menu.
    Progress()->ApplyWatchedStep();
    const std::uint32_t total = Progress()->LevelsTotal;
    ASSERT_TRUE(WinLevels(3, total));
    ASSERT_TRUE(Wait([] { return FinishPopup() != nullptr; }, 1200)) << "no finish popup; top " << TopId();
    EXPECT_EQ(app::PlayScenes::Saves()->ConsumableItems().Hints(), before + 2) << "one reward in the balance";
    auto ev = Event();
    ASSERT_TRUE(ev);
    EXPECT_TRUE(ev->MetaData().HasFlag(events_postcard::PostcardEventFlags::FinishPopupShown));
    EXPECT_EQ(ev->MetaData().FinishReasonEnum(), events_postcard::PostcardFinishReason::Complete);
    auto* popup = FinishPopup();
    ASSERT_TRUE(popup->Settings());
    EXPECT_EQ(popup->Settings()->ScreenId, std::optional<std::string>("g_event_win"));
    EXPECT_EQ(popup->Settings()->OpenPlacement, std::optional<std::string>("g_startscreen"));
    EXPECT_EQ(popup->Settings()->LocalizedTitle, "All postcards collected!");
    Step(60);
    Shoot("finish");
    // Asked again while it shows, nothing opens a second one.
    auto* controller = events_postcard::PostcardController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->SubControllers().Ui()->TryShowPopup({})) << "the popup opens once";
    ASSERT_TRUE(Click(popup->_button.Get()));
    ASSERT_TRUE(Wait(MenuOnTop, 600)) << TopId();
    Step(120);
    EXPECT_EQ(Banner(), nullptr) << "the finished event leaves the carousel";
    EXPECT_FALSE(controller->SubControllers().Ui()->TryShowPopup({}));

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(Wait(MenuOnTop, 3600)) << TopId();
    const bool reopened = playtest::WaitFrames([] { return FinishPopup() != nullptr; }, 900);
    EXPECT_FALSE(reopened) << "the finish popup came back after a restart";
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_EQ(app::PlayScenes::Saves()->ConsumableItems().Hints(), before + 2);
}

}  // namespace
