/*
 * Builds one playable tutorial match for a test, then drives it by finger and reads back what it
 * did. The options first become saved progress, and that progress decides whether the match is
 * guided. The match, the screen elements and the tutorial view are then wired together, and the
 * setup command makes the layout from which the hand, submit button and label take their places.
 * Helpers that touch tiles, the layout or the button need BuildTutorialMatch to have run. Locks
 * and analytics events are recorded for tests to compare, and TearDown drops the match before the
 * things it was built over.
 */
#pragma once

// A match on a real board under the game screen's layout, with the shipped hand, submit button and
// tutorial view, the real save service and the shipped tutorial script: the tutorials as the game
// window runs them.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "game/Game/Levels/LevelsProviders.hpp"
#include "game/Game/Save/SaveDataMatchProgress.hpp"
#include "game/Game/Tutorial/Elements/TutorialPointerController.hpp"
#include "game/Game/Tutorial/Elements/TutorialTooltip.hpp"
#include "game/Game/Tutorial/TutorialTemplates.hpp"
#include "game/Game/Tutorial/TutorialView.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "game/UI/Windows/GameWindow/Components/DraggableHandNumber.hpp"
#include "game/UI/Windows/GameWindow/Components/HudTemplates.hpp"
#include "game/UI/Windows/GameWindow/Components/PanelTemplates.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/GameWindow/Components/UserNumbersHandBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Layout/DefaultGameScreenLayoutBuildStrategy.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"
#include "game/UI/Windows/GameWindow/Layout/LayoutRectTransformExtensions.hpp"
#include "game/UI/Windows/TileBag/BagRemainingTiles.hpp"
#include "game/UI/Windows/TileBag/TileBagTemplates.hpp"
#include "game/tests/BoardFixture.hpp"
#include "game/tests/KitFixture.hpp"
#include "game/tests/SaveTestSupport.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace gametest {

// Lays the screen out as the game window does and puts the board on the layout's grid.
class LayoutWindowView final : public game::IGameWindowView {
public:
    // Reads width, height and tablet at the time of the call, so they must be set before the setup
    // command runs. The data it makes is shared between this view and the match.
    void BuildLayout(game::GameInstance& match) override {
        game::DefaultGameScreenLayoutBuildStrategy strategy({.GridSize = {9, 9},
                                                             .LayoutWidth = width,
                                                             .LayoutHeight = height,
                                                             .LetterHandSize = match.LetterHandSize(),
                                                             .IsTutorial = match.Setup().IsShowingOnboarding,
                                                             .IsTablet = tablet});
        strategy.Initialize();
        data = std::make_shared<game::GameScreenLayoutData>(strategy.Build());
        match.SetLayoutData(data);
    }
    // Layout y grows upwards and a rectangle's y is its top edge, so the bottom is y minus height.
    // On a 1080 by 1920 screen a grid at x 40, y 1400, sized 1000 by 1000, has its bottom at 400
    // and gives about {0.037, 0.208, 0.926, 0.521}. Needs BuildLayout first, as data is null until
    // then.
    engine::Rect GetGridScreenRect() const override {
        const engine::Rect grid = data->GridRect();
        // The bottom-left corner and the size, as fractions of the screen.
        return {grid.x / width, (grid.y - grid.height) / height, grid.width / width, grid.height / height};
    }
    // One default rectangle for each cell of the 9 by 9 grid: the count fits the board, but the
    // rectangles carry no layout positions.
    std::vector<engine::Rect> CellsTargetRects() const override { return std::vector<engine::Rect>(81); }
    std::shared_ptr<game::GameScreenLayoutData> data;
    float width = 1080;
    float height = 1920;
    bool tablet = false;
};

// What a test may vary about the match. With `guided` true, `tutorialCompleted` is not read at
// all.
struct TutorialOptions {
    // The guided first match, as a fresh profile plays it; else a new match of the tutorial level
    // with the tutorial completed.
    bool guided = true;
    // With `guided` false: the onboarding done but the tutorial not yet, as when a guided match
    // is left after its second drop and continued later.
    bool tutorialCompleted = true;
    // The screen in pixels; the canvas's units are its pixels.
    int width = 1080;
    // Any size other than 1080 by 1920 makes the build reset the screen and the camera's reference
    // size before it lays anything out.
    int height = 1920;
    // In place of the shipped overlay.
    std::string blackoutTemplate = {};
};

// Owns the services around one match and points at the scene objects made for it. A derived
// fixture that wants its own ads manager must set adsManager before calling BuildTutorialMatch,
// because the view receives it there.
class TutorialTest : public BoardTest {
protected:
    // Call it once, before the other helpers. A fatal assertion returns only from the function it
    // stands in, so a failed load here ends the build but not the calling test.
    void BuildTutorialMatch(TutorialOptions options = {}) {
        // Templates are looked up by name when instantiated, so they are registered before the
        // first element is made.
        game::HudTemplates::Register();
        game::PanelTemplates::Register();
        game::TutorialTemplates::Register();
        // The recorded events outlive a single match. Clearing them lets TutorialEvents list just
        // what this match sends.
        engine::android::DesktopAnalyticsHost::Clear();
        // The screen size has to change before IsTablet is asked below, since the answer picks the
        // layout and the label and view templates.
        if (options.width != 1080 || options.height != 1920) {
            engine::Screen::SetResolution(options.width, options.height);
            core::ScreenUtils::ResetForTests();
            view->SetReferencePixelSize(camera, static_cast<float>(options.height));
            Step();
        }
        layoutWindow.width = static_cast<float>(options.width);
        layoutWindow.height = static_cast<float>(options.height);
        layoutWindow.tablet = core::ScreenUtils::IsTablet();
        LoadShippedEnglish();
        // The elements take their colours from the theme when they are made.
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
        // Progress must be written before the setup below reads it. With `guided` false and
        // `tutorialCompleted` false only the onboarding flag is set, so the match is not guided
        // yet the tutorial still counts as open.
        if (!options.guided) {
            Progress().SetWasOnboardingCompleted(true);
            if (options.tutorialCompleted) Progress().SetWasTutorialCompleted(true);
        }
        const game::TutorialSettings& script = saves.levels.Tutorial;

        game::GameInstanceSetup setup;
        const auto stored = saves.levels.Storage->GetLevel(script.TutorialLevelKey.IdInStorage,
                                                           script.TutorialLevelKey.StorageDifficulty);
        // The result is dereferenced directly, so the script's level key must lead to level data.
        setup.LevelData = *game::ToLevelData(script.TutorialLevelKey, stored);
        setup.InstanceSaver = saver;
        setup.IsShowingOnboarding = !Progress().WasOnboardingCompleted();
        // A guided match names the opponent as first mover; otherwise the player starts. Tests can
        // rely on this: after an unguided build the last mover reads as the opponent, which means
        // it is the player's turn.
        setup.FirstMovePlayer = setup.IsShowingOnboarding ? game::PlayerType::Opponent : game::PlayerType::User;

        game::MatchServices services;
        services.AdsManager = ads;
        // Works over the same save service as Progress(), so what the match records is what tests
        // read back.
        services.Progress = std::make_shared<game::SaveDataMatchProgress>(saves.saves);
        services.Analytics = analytics;
        services.GameModeController = mode;
        services.CreateGsInterController = [this] { return gsInter; };
        services.Tutorial = script;
        // The setup and services are moved away here and must not be used afterwards. The script
        // is still valid, being a reference into the saves.
        match = std::make_unique<game::GameInstance>(std::move(setup), view->ForMatch(), windows, std::move(services));

        safeArea = game::GameUiKit::Child("SafeArea", canvas->gameObject());
        game::GameUiKit::Stretch(safeArea);
        // The back button sits under the top bar and Submit under the bottom buttons, so each
        // group can be shown or hidden as a whole while the back button keeps its own active flag
        // for tests to check.
        topBar = game::GameUiKit::Child("TopBar", safeArea)->AddComponent<engine::CanvasGroup>();
        game::GameUiKit::Stretch(topBar->gameObject());
        backButton = game::GameUiKit::Child("Back", topBar->gameObject());
        bottomButtons = game::GameUiKit::Child("BottomButtons", safeArea)->AddComponent<engine::CanvasGroup>();
        game::GameUiKit::Stretch(bottomButtons->gameObject());
        banner = game::GameUiKit::Child("Banner", safeArea)->AddComponent<engine::CanvasGroup>();
        labelContainer = game::GameUiKit::Child("TutorialLabel", safeArea);
        auto* label =
            engine::Resources::Instantiate(game::TutorialTemplates::InfoLabel(layoutWindow.tablet), labelContainer)
                ->GetComponent<engine::Label>();

        game::TileBagTemplates::RegisterBagButton();
        bagButton = engine::Resources::Instantiate(game::TileBagTemplates::BagButton, safeArea)
                        ->GetComponent<game::BagRemainingTiles>();
        auto* handObject = engine::Resources::Instantiate(game::HudTemplates::UserHand, safeArea);
        hand = handObject->GetComponent<game::UserNumbersHandBehaviour>();
        submit = engine::Resources::Instantiate(game::PanelTemplates::SubmitButton, bottomButtons->gameObject())
                     ->GetComponent<game::SubmitButton>();

        tutorialView = engine::Resources::Instantiate(game::TutorialTemplates::View(layoutWindow.tablet), safeArea)
                           ->GetComponent<game::TutorialView>();
        // The label and any replacement overlay are set before the view gets its services, its
        // screen parts and the match.
        tutorialView->_tutorialInfoLabel = engine::MakeRef(label);
        if (!options.blackoutTemplate.empty()) tutorialView->_blackoutTemplate = options.blackoutTemplate;
        // This is the fixture's adsManager, null unless a test supplied one; the match itself was
        // given the separate `ads`.
        tutorialView->SetServices({saves.saves, adsManager});
        engine::CanvasGroup* top = topBar;
        tutorialView->SetScreenParts({.BackButton = engine::MakeRef(backButton),
                                      .TopBarButtons = engine::MakeRef(top),
                                      .BottomButtons = engine::MakeRef(bottomButtons),
                                      .BannerContainer = engine::MakeRef(banner),
                                      .TutorialInfoLabelContainer = engine::MakeRef(labelContainer),
                                      .BagButton = engine::MakeRef(bagButton),
                                      .SubmitButton = engine::MakeRef(submit),
                                      .LockButtons =
                                          [this](const void* r) {
                                              // The requester is kept only as an identity. Tests
                                              // check that the unlock comes from the same one as
                                              // the lock; it is never dereferenced here.
                                              buttonLocks.push_back({r, true});
                                          },
                                      .UnlockButtons =
                                          [this](const void* r) {
                                              buttonLocks.push_back({r, false});
                                          },
                                      .Camera = camera});

        game::GameInstanceUiDependencies ui;
        ui.UserHand = hand->ForMatch();
        ui.ScorePanel = scorePanel;
        ui.SubmitButton = submit->ForMatch();
        ui.TutorialView = tutorialView->ForMatch();
        input = std::make_shared<game::InputStateMachine>(*view);
        ui.InputStateMachine = input;
        // The dependencies go in before the setup command, which completes the match with them in
        // place.
        match->SetUiDependencies(std::move(ui));
        // This step fills layoutWindow.data through BuildLayout. The next line dereferences it, so
        // everything placed by layout rectangles has to come after.
        game::GameInstanceSetupCommand(*match, &layoutWindow).Execute();
        const game::GameScreenLayoutData& layout = *layoutWindow.data;
        hand->SetRects(HandRects());
        game::LayoutRectTransformExtensions::SetRect(engine::RectTransform::Of(submit->transform()),
                                                     layout.SubmitButtonRect());
        // With the pivot in the middle, the transform's position is the button's centre, which is
        // the point TapSubmit aims at.
        engine::RectTransform::Of(submit->transform())->SetPivot({0.5f, 0.5f});
        game::LayoutRectTransformExtensions::SetRect(engine::RectTransform::Of(labelContainer->transform()),
                                                     layout.TutorialInfoLabelRect());
        BuildCellTargets();
        // The game window's own submit handler.
        windowSubmit = std::make_shared<const std::function<void()>>([this] {
            // A tap while a move is being processed is ignored, so one move cannot be submitted
            // twice.
            if (!match->GameplayController().IsProcessingMove())
                match->GameplayController().StartUserMoveProcessing(false);
        });
        submit->Subscribe(windowSubmit);
        // The game starts only once the submit handler and the elements are in place. Tests
        // therefore begin one second into the match, and that second counts in any timing they
        // check.
        match->GameplayController().StartGame();
        StepSeconds(1);
    }

    // The match goes first, while the view, windows and elements it refers to still exist. The
    // theme's static state and its listeners are cleared last so that none reach the next test.
    void TearDown() override {
        match.reset();
        BoardTest::TearDown();
        localization.reset();
        themeManager.reset();
        themes::ThemeManager::ResetStatic();
        themes::ThemeManager::OnThemeChanged().Clear();
    }

    // Fills the in-memory texts before the controller is made over them. Parsing is told not to
    // throw: malformed JSON gives a discarded value, which fails the object check. The file must
    // hold LocalizationList; an entry lacking a value gets an empty text.
    void LoadShippedEnglish() {
        const auto text =
            engine::ContentFile::ReadText(engine::Application::ContentPath() / "localization" / "Source" / "en.json",
                                          engine::ContentFile::kSettingsBytes);
        ASSERT_TRUE(text) << text.error().message;
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_TRUE(json.is_object());
        for (const auto& entry : json["LocalizationList"])
            texts->texts[entry.value("Key", "")] = entry.value("Value", "");
        localization = std::make_unique<localization::LocalizationController>(texts);
        localization->Initialize();
    }

    // The layout's hand band holds squares smaller than the shipped tiles: the tiles stand on a
    // wider row centred on the band, so none covers its neighbour.
    std::vector<engine::Rect> HandRects() const {
        const engine::Rect band = Layout().UserHandRect();
        constexpr float size = 168, pitch = 190;
        // Five tiles at pitch 190 take 950, less the 22 gap after the last one, so the row is 928
        // wide. In a band 1080 wide it starts at 540 - 464 = 76 and the last tile ends at 76 + 760
        // + 168 = 1004, leaving 76 on both sides.
        const float first = band.width / 2 - (5 * pitch - (pitch - size)) / 2;
        // The top edge lies half a tile above the band's middle. For a band with its top at 500
        // and height 200, the middle is 400 and the top is 484, so the tile reaches down to 316.
        const float top = band.y - band.height / 2 + size / 2;
        std::vector<engine::Rect> rects;
        for (int i = 0; i < 5; ++i) rects.push_back({first + pitch * static_cast<float>(i), top, size, size});
        return rects;
    }

    game::TutorialProgressDataManager& Progress() const { return saves.saves->TutorialProgress(); }
    const game::GameScreenLayoutData& Layout() const { return *layoutWindow.data; }

    // The index is the place in the hand, not the number on the tile: in the shipped script place
    // 0 holds a 2. It must be below the hand's size.
    game::DraggableNumber& HandTile(std::size_t i) const {
        return *dynamic_cast<game::DraggableHandNumber*>(hand->HandNumbers()[i])->Tile();
    }

    // A drag of the tile by the finger until it floats over the cell, then the release.
    void DropOn(game::DraggableNumber& tile, int column, int row) {
        const engine::Vector2 from = ScreenPointOf(tile);
        Press(from);
        // The target is where the finger must be for the tile to float over the cell, which need
        // not be the cell's own centre. Nothing here checks that the tile was accepted, so the
        // same helper serves drops that should be refused.
        const engine::Vector2 to = FingerFor(Slot(column, row), tile);
        DragTo(from, to);
        Release(to);
    }

    // Goes through touch input instead of calling the handler, so whatever blocks touches blocks
    // this too.
    void TapSubmit() {
        const engine::Vector3 p = camera->WorldToScreenPoint(submit->transform()->position());
        Tap({p.x, p.y});
    }

    // Screen 0 and an empty action mean that the event carried no such parameter. Equality
    // compares all three fields, letting a test match a whole sequence at once.
    struct TutorialEvent {
        std::string id;
        int screen = 0;
        std::string action;
        friend bool operator==(const TutorialEvent&, const TutorialEvent&) = default;
    };
    static std::vector<TutorialEvent> TutorialEvents() {
        std::vector<TutorialEvent> sent;
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events()) {
            // rfind with position 0 can match only at the start, so this keeps ids that begin with
            // the prefix.
            if (event.eventId.rfind("g_tutorial_", 0) != 0) continue;
            TutorialEvent e{event.eventId, 0, ""};
            // An event without parameters is read as an empty object. One whose JSON does not
            // parse is still listed, with the default screen and action.
            const auto params = nlohmann::json::parse(event.json.empty() ? "{}" : event.json, nullptr, false);
            if (params.is_object()) {
                // The screen may arrive as a number or as text: 3 and "3" both become 3. Text that
                // does not start with a number makes stoi throw.
                if (params.contains("screen"))
                    e.screen = params["screen"].is_number() ? params["screen"].get<int>()
                                                            : std::stoi(params["screen"].get<std::string>());
                if (params.contains("action")) e.action = params["action"].get<std::string>();
            }
            sent.push_back(e);
        }
        return sent;
    }

    // One call of the view's lock or unlock callback, kept in the order the calls came.
    struct ButtonLock {
        const void* requester;
        bool locked;
    };

    // The game's ads manager, when a test gives one.
    std::shared_ptr<game::PendraAdsManager> adsManager;
    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<MemoryTexts> texts = std::make_shared<MemoryTexts>();
    std::unique_ptr<localization::LocalizationController> localization;
    mutable SavesFixture saves;
    LayoutWindowView layoutWindow;
    // This and the element pointers below are null until the build and do not own their objects.
    // Once a test destroys an object, its pointer must not be used again.
    engine::GameObject* safeArea = nullptr;
    engine::CanvasGroup* topBar = nullptr;
    engine::GameObject* backButton = nullptr;
    engine::CanvasGroup* bottomButtons = nullptr;
    engine::CanvasGroup* banner = nullptr;
    engine::GameObject* labelContainer = nullptr;
    game::BagRemainingTiles* bagButton = nullptr;
    game::UserNumbersHandBehaviour* hand = nullptr;
    game::SubmitButton* submit = nullptr;
    game::TutorialView* tutorialView = nullptr;
    // Held here as well as passed to the button, so the handler lives as long as the fixture.
    game::ButtonAction windowSubmit;
    std::vector<ButtonLock> buttonLocks;
};

}  // namespace gametest
