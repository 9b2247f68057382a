#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/ui/HoleOverlay.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/Game/Tutorial/Elements/Blackout/BlackoutMaterialWrapper.hpp"
#include "game/Game/Tutorial/Elements/Blackout/TutorialBlackoutController.hpp"
#include "game/Game/Tutorial/GameplayOnboarding.hpp"
#include "game/Game/Tutorial/HintButtonTutorial.hpp"
#include "game/Game/Tutorial/HintMoveTutorial.hpp"
#include "game/tests/TutorialFixture.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Testing/FakeAdsProvider.hpp"

namespace {

using gametest::TutorialTest;

class GuidedMatch : public TutorialTest {
protected:
    // The cells that take a tile now.
    std::vector<gametest::Cell> EnabledCells() const {
        std::vector<gametest::Cell> cells;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (Slot(x, y).IsEnabled()) cells.emplace_back(x, y);
        return cells;
    }
    // What a save service started afresh over the same folder reads, once the writes are done. The
    // writes run on the worker threads, so the bound is a generous wall-clock while, not a count of
    // tries that a loaded machine can use up before the writer runs.
    bool SavedOnboardingCompleted() {
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (int attempt = 0; attempt < 200 || std::chrono::steady_clock::now() < patience; ++attempt) {
            saves.mainQueue->RunPending();
            localdatastorage::LocalStorageEnvironment environment;
            environment.mainThreadScheduler = saves.mainQueue;
            environment.persistentDataPath = saves.root.string();
            auto storage = std::make_shared<localdatastorage::LocalStorage>(
                localdatastorage::LocalStorageConfig::Create(2), std::make_shared<gametest::PlentyOfSpace>(),
                std::move(environment));
            auto reread = std::make_shared<game::SaveDataManager>(saves.levels.Blocks, storage, saves.saveFolder);
            reread->Initialize();
            if (reread->TutorialProgress().WasOnboardingCompleted()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::vector<bool> Draggable() const {
        std::vector<bool> flags;
        for (std::size_t i = 0; i < 5; ++i) flags.push_back(HandTile(i).Interactable());
        return flags;
    }
};

// The shipped script: tile 0 (a 2) into (2, 1), tile 1 (a 6) into (4, 1), tile 4 (a 3) into (3, 2).
TEST_F(GuidedMatch, OnlyTheNamedTileGoesOnlyIntoItsCellAndTheThreeDropsAreOneSubmittedMove) {
    BuildTutorialMatch();
    ASSERT_TRUE(match->Setup().IsShowingOnboarding);
    StepSeconds(1);
    ASSERT_TRUE(tutorialView->Onboarding()->IsShown());
    EXPECT_EQ(EnabledCells(), (std::vector<gametest::Cell>{{2, 1}}));
    EXPECT_EQ(Draggable(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(tutorialView->Tooltip()->Text(), "Drag the 2 into the cell that needs it");
    EXPECT_FALSE(backButton->activeSelf());
    EXPECT_FALSE(bottomButtons->gameObject()->activeSelf());
    EXPECT_FALSE(topBar->gameObject()->activeSelf());
    EXPECT_FALSE(banner->gameObject()->activeSelf());
    EXPECT_FALSE(bagButton->gameObject()->activeSelf());

    // Another tile does not move; the named tile dropped on another open cell flies home.
    DropOn(HandTile(1), 2, 1);
    EXPECT_FALSE(HandTile(1).IsPlacedInSlot());
    {
        const engine::Vector2 from = ScreenPointOf(HandTile(0));
        Press(from);
        const engine::Vector2 to = FingerFor(Slot(5, 1), HandTile(0));
        DragTo(from, to);
        Release(to);
    }
    StepSeconds(1);
    EXPECT_FALSE(HandTile(0).IsPlacedInSlot());
    EXPECT_EQ(EnabledCells(), (std::vector<gametest::Cell>{{2, 1}})) << "the step keeps waiting";

    DropOn(HandTile(0), 2, 1);
    EXPECT_EQ(HandTile(0).CurrentSlot(), &Slot(2, 1));
    StepSeconds(1.5f);
    EXPECT_EQ(EnabledCells(), (std::vector<gametest::Cell>{{4, 1}}));
    EXPECT_EQ(Draggable(), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_FALSE(Progress().WasOnboardingCompleted());

    DropOn(HandTile(1), 4, 1);
    StepSeconds(1.5f);
    // Saved as the third drop begins: a fresh save service over the same folder reads it.
    EXPECT_TRUE(Progress().WasOnboardingCompleted());
    EXPECT_TRUE(SavedOnboardingCompleted());
    EXPECT_EQ(EnabledCells(), (std::vector<gametest::Cell>{{3, 2}}));
    DropOn(HandTile(4), 3, 2);
    StepSeconds(2.5f);

    // Submit is the last step; nothing has been played yet.
    EXPECT_TRUE(bottomButtons->gameObject()->activeSelf());
    EXPECT_FALSE(labelContainer->activeSelf());
    EXPECT_EQ(tutorialView->Tooltip()->Text(), "Tap Submit to play your move");
    for (const auto& [x, y] : std::vector<gametest::Cell>{{2, 1}, {4, 1}, {3, 2}})
        EXPECT_TRUE(match->Grid().Item(x, y).IsNotFilled()) << x << "," << y;
    using E = TutorialEvent;
    EXPECT_EQ(TutorialEvents(), (std::vector<E>{{"g_tutorial_display", 1, ""},
                                                {"g_tutorial_action", 1, "drop"},
                                                {"g_tutorial_display", 2, ""},
                                                {"g_tutorial_action", 2, "drop"},
                                                {"g_tutorial_display", 3, ""},
                                                {"g_tutorial_action", 3, "drop"},
                                                {"g_tutorial_display", 4, ""}}));

    const std::vector<game::LetterMove> scripted = match->Tutorial().GetOpponentMoves();
    TapSubmit();
    StepSeconds(4);
    EXPECT_FALSE(tutorialView->Onboarding()->IsShown());
    EXPECT_EQ(TutorialEvents().size(), 9u);
    EXPECT_EQ(TutorialEvents()[7], (E{"g_tutorial_action", 4, "submit"}));
    EXPECT_EQ(TutorialEvents()[8], (E{"g_tutorial_finish", 0, ""}));
    for (const auto& [x, y] : std::vector<gametest::Cell>{{2, 1}, {4, 1}, {3, 2}})
        EXPECT_TRUE(match->Grid().Item(x, y).IsFilled()) << x << "," << y;
    EXPECT_EQ(Progress().TutorialMovesAmount(), 1) << "one move";

    // The bot answered with its own move: the script's cells were filled already.
    ASSERT_EQ(match->LastMovePlayer(), game::PlayerType::Opponent);
    ASSERT_FALSE(match->LastMove().empty());
    for (game::GridPosition cell : match->LastMove())
        for (const game::LetterMove& move : scripted) EXPECT_FALSE(cell == move.Position);

    // The back button stays held until the tutorial is completed by the next move.
    EXPECT_FALSE(match->InteractivityLocker().IsLocked());
    EXPECT_TRUE(match->BackButtonLocker().IsLocked());
    EXPECT_FALSE(backButton->activeSelf());
    EXPECT_TRUE(topBar->gameObject()->activeSelf());
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    EXPECT_FALSE(bagButton->gameObject()->activeSelf()) << "the bag stays hidden for the guided match";
    TapSubmit();
    StepSeconds(4);
    EXPECT_TRUE(Progress().WasTutorialCompleted());
    EXPECT_FALSE(match->InteractivityLocker().IsLocked());
    EXPECT_FALSE(match->BackButtonLocker().IsLocked());
    EXPECT_TRUE(backButton->activeSelf());
}

}  // namespace

namespace {

class HintTutorials : public TutorialTest {
protected:
    // A touch far from every button and tile.
    static void TouchEmptyScreen() { Tap({540, 1900}); }
    bool PointerShown() const { return tutorialView->HintButton()->IsShown(); }
};

TEST_F(HintTutorials, AfterTwentyIdleSecondsOnThePlayersTurnThePointerStandsMirroredAtTheHintButton) {
    BuildTutorialMatch({.guided = false});
    ASSERT_EQ(match->LastMovePlayer(), game::PlayerType::Opponent);
    StepSeconds(15);
    TouchEmptyScreen();
    StepSeconds(15);
    EXPECT_FALSE(PointerShown()) << "a touch starts the 20 seconds over";
    StepSeconds(6);
    ASSERT_TRUE(PointerShown());

    const engine::Rect button = Layout().HintButtonRect();
    game::TutorialPointerController* pointer = tutorialView->Pointer();
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(pointer->gameObject()->activeSelf());
    EXPECT_EQ(pointer->RectTransform()->anchoredPosition(), (engine::Vector2{button.x + 5, button.y + 15}));
    EXPECT_EQ(pointer->RectTransform()->sizeDelta(), (engine::Vector2{50, 50}));
    EXPECT_TRUE(pointer->IsMirrored());
    EXPECT_EQ(engine::RectTransform::Of(tutorialView->Tooltip()->transform())->anchoredPosition(),
              (engine::Vector2{button.x, button.y}));
    EXPECT_EQ(tutorialView->Tooltip()->Text(), "Stuck? Tap here for a hint");

    // The next touch anywhere completes it for good.
    TouchEmptyScreen();
    EXPECT_TRUE(Progress().WasHintTutorialCompleted());
    StepSeconds(1);
    EXPECT_FALSE(PointerShown());
    EXPECT_FALSE(pointer->gameObject()->activeSelf());
    EXPECT_FALSE(pointer->IsMirrored());
    StepSeconds(30);
    EXPECT_FALSE(PointerShown());
    tutorialView->StartHintButtonTutorialAwaiting();
    StepSeconds(30);
    EXPECT_FALSE(PointerShown());
}

// The countdown runs only while the player could act on the game screen.
TEST_F(HintTutorials, NoPointerWhileAPopupCoversTheScreenAMoveRunsOrItIsTheBotsTurn) {
    BuildTutorialMatch({.guided = false});
    struct Case {
        const char* name;
        std::function<void(bool)> hold;
    };
    const int requester = 0;
    const Case cases[] = {
        {"popup", [&](bool on) { windows->gameOnTop = !on; }},
        {"move in progress",
         [&](bool on) {
             if (on) match->GameStateMonitor().MakeUnstable(&requester);
             else match->GameStateMonitor().RevertToStable(&requester);
         }},
        {"bot's turn",
         [&](bool on) { match->SetLastMovePlayer(on ? game::PlayerType::User : game::PlayerType::Opponent); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold(true);
        StepSeconds(25);
        EXPECT_FALSE(PointerShown());
        c.hold(false);
        StepSeconds(15);
        EXPECT_FALSE(PointerShown()) << "the countdown started over";
        TouchEmptyScreen();
    }
    StepSeconds(21);
    EXPECT_TRUE(PointerShown());
}

TEST_F(HintTutorials, TheFirstHintCutsHolesLocksTheButtonsAndOnlyHintedCellsTakeATile) {
    BuildTutorialMatch({.guided = false});
    // A tile on the grid before the hint flies home first.
    DropOn(HandTile(3), 6, 1);
    ASSERT_TRUE(HandTile(3).IsPlacedInSlot());
    const std::vector<gametest::Cell> hinted = {{2, 1}, {5, 1}, {3, 2}};
    for (const auto& [x, y] : hinted) Slot(x, y).SetIsHint(true);

    tutorialView->ShowHintMove();
    StepSeconds(1.5f);
    EXPECT_FALSE(tutorialView->ScreenLocker()->activeSelf());
    EXPECT_FALSE(HandTile(3).IsPlacedInSlot());
    game::HintMoveTutorial& tutorial = *tutorialView->HintMove();
    ASSERT_TRUE(tutorial.IsShown());
    ASSERT_EQ(tutorial.ShapesIds().size(), hinted.size() + 2) << "one per hinted cell, the hand, the button";
    for (int id : tutorial.ShapesIds()) EXPECT_GE(id, 0);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(Slot(x, y).IsEnabled(), Slot(x, y).IsHint()) << x << "," << y;
    // (3, 2) is nearest to the centre cell (4, 4).
    const engine::Rect cell = Layout().GetCellRectOnLayout(game::GridPosition(3, 2));
    EXPECT_EQ(engine::RectTransform::Of(tutorialView->Tooltip()->transform())->anchoredPosition(),
              (engine::Vector2{cell.x, cell.y}));
    EXPECT_TRUE(match->BackButtonLocker().IsLocked());
    ASSERT_EQ(buttonLocks.size(), 1u);
    EXPECT_TRUE(buttonLocks[0].locked);
    EXPECT_TRUE(HandTile(0).IsTutorialLayerOn());

    // A tile off the hinted cells goes home and the lock stays.
    DropOn(HandTile(0), 4, 1);
    StepSeconds(1);
    EXPECT_FALSE(HandTile(0).IsPlacedInSlot());
    EXPECT_TRUE(tutorial.IsShown());
    DropOn(HandTile(2), 5, 1);
    StepSeconds(0.1f);
    EXPECT_FALSE(tutorial.IsShown());
    EXPECT_FALSE(match->BackButtonLocker().IsLocked());
    ASSERT_EQ(buttonLocks.size(), 2u);
    EXPECT_FALSE(buttonLocks[1].locked);
    EXPECT_EQ(buttonLocks[1].requester, buttonLocks[0].requester);
    StepSeconds(0.5f);
    EXPECT_TRUE(Slot(6, 1).IsEnabled());
    EXPECT_FALSE(HandTile(0).IsTutorialLayerOn());
}

}  // namespace

namespace {

// A guided drop on screen: the dark overlay with the hand's and the column's holes, the moving
// pointer and the tooltip naming the tile, on a phone and on a tablet.
class GuidedStepPicture : public GuidedMatch, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(GuidedStepPicture, WritesAPictureOfAGuidedStep) {
    const auto [width, height] = GetParam();
    BuildTutorialMatch({.width = width, .height = height});
    engine::HeadlessBackend backend;
    backend.EnableOffscreenRendering();
    // Far enough into the pointer's run that it travels between the tile and the cell.
    for (int i = 0; i < 100; ++i) backend.Step();
    ASSERT_TRUE(tutorialView->Onboarding()->IsShown());

    const std::string name = "tutorial-guided-step-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    const std::filesystem::path path = std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / name;
    std::filesystem::remove(path);
    const auto saved = backend.SaveScreenshot(path);
    ASSERT_TRUE(saved) << saved.error().message;
    EXPECT_GT(std::filesystem::file_size(path), 10'000u);

    // The step's column is cut out of the overlay; the cells beside it are darkened.
    const auto brightness = [&](const game::NumberSlot& slot) {
        const engine::Vector2 p = ScreenOf(slot);
        const float off = slot.Size().x * 0.3f * static_cast<float>(height) / (2 * kOrthographicSize);
        const engine::Color c =
            backend.offscreenTarget()->ReadPixel(static_cast<int>(p.x + off), static_cast<int>(p.y + off));
        return c.r + c.g + c.b;
    };
    EXPECT_GT(brightness(Slot(2, 6)), brightness(Slot(6, 6)) + 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Screens, GuidedStepPicture,
                         ::testing::Values(std::make_pair(1080, 1920), std::make_pair(1536, 2048)));

}  // namespace

namespace {

// After the onboarding, a match before the tutorial's completion shows the whole screen but
// keeps the back button hidden and held.
TEST_F(GuidedMatch, AMatchAfterTheOnboardingKeepsItsScreenButHoldsTheBackButtonUntilTheTutorialIsDone) {
    BuildTutorialMatch({.guided = false, .tutorialCompleted = false});
    StepSeconds(1);
    EXPECT_FALSE(match->Setup().IsShowingOnboarding);
    EXPECT_FALSE(tutorialView->Onboarding()->IsShown());
    EXPECT_TRUE(topBar->gameObject()->activeSelf());
    EXPECT_TRUE(bottomButtons->gameObject()->activeSelf());
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    EXPECT_FALSE(backButton->activeSelf());
    EXPECT_FALSE(match->InteractivityLocker().IsLocked());
    EXPECT_TRUE(match->BackButtonLocker().IsLocked());

    Progress().IncrementTutorialMovesAmount();
    Progress().IncrementTutorialMovesAmount();
    ASSERT_TRUE(Progress().WasTutorialCompleted());
    EXPECT_FALSE(match->BackButtonLocker().IsLocked());
    EXPECT_TRUE(backButton->activeSelf());
}

// Each guided drop starts with a moment in which no touch reaches the screen.
TEST_F(GuidedMatch, TheScreenLockerSwallowsTouchesForAMomentAtEachDrop) {
    BuildTutorialMatch();
    engine::GameObject* locker = tutorialView->ScreenLocker();
    ASSERT_NE(locker, nullptr);
    DropOn(HandTile(0), 2, 1);
    int frames = 0;
    while (!locker->activeSelf() && frames++ < 120) Step();
    ASSERT_TRUE(locker->activeSelf()) << "the second drop locks the screen";
    // A drag started now, within the 0.3 s, never picks the tile up.
    DropOn(HandTile(1), 4, 1);
    EXPECT_FALSE(HandTile(1).IsPlacedInSlot());
    StepSeconds(0.3f);
    EXPECT_FALSE(locker->activeSelf());
    DropOn(HandTile(1), 4, 1);
    EXPECT_TRUE(HandTile(1).IsPlacedInSlot());
}

}  // namespace

namespace {

// The tutorials hold the game's banner through the ads manager's banner locker.
class TutorialBanner : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        wrappers::WrapperContext::Reset();
        adsManager = game::PendraAdsManager::Create(provider);
        adsManager->Initialize();
        provider->Ready();
    }
    void TearDown() override {
        TutorialTest::TearDown();
        adsManager.reset();
        wrappers::WrapperContext::Reset();
    }
    std::shared_ptr<wrappers::testing::FakeAdsProvider> provider =
        std::make_shared<wrappers::testing::FakeAdsProvider>();
};

TEST_F(TutorialBanner, TheGuidedMatchHoldsTheBannerAndAGoneScreenLetsItGo) {
    BuildTutorialMatch();
    EXPECT_TRUE(adsManager->BannerLocker().IsLocked());
    EXPECT_FALSE(banner->gameObject()->activeSelf());
    engine::Destroy(tutorialView->gameObject());
    Step();
    EXPECT_FALSE(adsManager->BannerLocker().IsLocked()) << "a hold of a screen that is gone";
}

TEST_F(TutorialBanner, TheFirstHintHoldsTheBannerUntilJustAfterItsDrop) {
    BuildTutorialMatch({.guided = false});
    ASSERT_FALSE(adsManager->BannerLocker().IsLocked());
    Slot(2, 1).SetIsHint(true);
    tutorialView->ShowHintMove();
    EXPECT_TRUE(adsManager->BannerLocker().IsLocked());
    // The tiles fly home, the holes appear and the input lock of the wait passes.
    StepSeconds(1.5f);
    DropOn(HandTile(0), 2, 1);
    Step(2);
    ASSERT_FALSE(tutorialView->HintMove()->IsShown());
    EXPECT_TRUE(adsManager->BannerLocker().IsLocked()) << "for 0.3 s more";
    StepSeconds(0.4f);
    EXPECT_FALSE(adsManager->BannerLocker().IsLocked());
}

}  // namespace

namespace {

// The moving pointer starts no new run while the player holds the tile, and the debugging hide
// takes down whatever is shown.
TEST_F(GuidedMatch, ThePointerWaitsWhileTheTileIsHeldAndADebugHideTakesEverythingDown) {
    BuildTutorialMatch();
    game::TutorialPointerController* pointer = tutorialView->Pointer();
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(pointer->gameObject()->activeSelf());
    const engine::Vector2 from = ScreenPointOf(HandTile(0));
    Press(from);
    DragTo(from, ScreenOf(Slot(6, 6)));
    ASSERT_TRUE(HandTile(0).DragHandler().IsDragging());
    StepSeconds(2);
    float brightest = 0;
    for (int frame = 0; frame < 180; ++frame, Step()) brightest = std::max(brightest, pointer->CanvasGroup()->alpha());
    EXPECT_LT(brightest, 0.01f) << "no run while the tile is held";
    Release(ScreenOf(Slot(6, 6)));
    for (int frame = 0; frame < 60; ++frame, Step()) brightest = std::max(brightest, pointer->CanvasGroup()->alpha());
    EXPECT_GT(brightest, 0.5f) << "the runs go on once the tile is let go";

    tutorialView->HideAllTutorials();
    StepSeconds(0.5f);
    EXPECT_FALSE(tutorialView->Onboarding()->IsShown());
    EXPECT_FALSE(pointer->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(tutorialView->Tooltip()->CanvasGroup()->alpha(), 0);
    EXPECT_TRUE(Slot(5, 1).IsEnabled());
    EXPECT_TRUE(match->BackButtonLocker().IsLocked()) << "the view's own hold stays until the tutorial is done";
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FALSE(HandTile(i).IsTutorialLayerOn());
    StepSeconds(3);
    EXPECT_FALSE(pointer->gameObject()->activeSelf()) << "the stopped runs stay stopped";
}

}  // namespace

namespace {

// An overlay whose material cannot be set up draws nothing, and the guided drops go on.
TEST_F(GuidedMatch, WithABrokenOverlayTheGuidedDropsGoOn) {
    engine::Resources::RegisterTemplate("Test.BrokenBlackout", [] {
        auto* root = game::GameUiKit::Child("Test.BrokenBlackout", nullptr);
        root->SetActive(false);
        game::GameUiKit::Stretch(root);
        auto* overlay = root->AddComponent<engine::HoleOverlay>();
        auto* wrapper = root->AddComponent<game::BlackoutMaterialWrapper>();
        wrapper->_image = engine::MakeRef(overlay);
        root->AddComponent<game::TutorialBlackoutController>()->_materialWrapper = engine::MakeRef(wrapper);
        root->SetActive(true);
        return root;
    });
    BuildTutorialMatch({.blackoutTemplate = "Test.BrokenBlackout"});
    ASSERT_TRUE(tutorialView->Onboarding()->IsShown());
    ASSERT_NE(tutorialView->BlackoutController(), nullptr);
    EXPECT_FALSE(tutorialView->BlackoutController()->_materialWrapper->IsInitialized());
    DropOn(HandTile(0), 2, 1);
    StepSeconds(1.5f);
    EXPECT_EQ(HandTile(0).CurrentSlot(), &Slot(2, 1));
    EXPECT_TRUE(Slot(4, 1).IsEnabled()) << "the second drop began";
    DropOn(HandTile(1), 4, 1);
    EXPECT_EQ(HandTile(1).CurrentSlot(), &Slot(4, 1));
}

}  // namespace
