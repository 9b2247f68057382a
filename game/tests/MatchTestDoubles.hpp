#pragma once

// Doubles of the game screen and the app services, and a fixture that builds and plays a match
// headless through the same calls the game window makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/GameInstanceSetupCommand.hpp"
#include "game/Game/Match/GameplayController.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/tests/MatchFixture.hpp"
#include "modules/core/tests/ScreenUtilsTestFixture.hpp"

namespace gametest {

using EventLog = std::vector<std::string>;

inline std::string Name(game::PlayerType player) { return player == game::PlayerType::User ? "User" : "Opponent"; }

class FakeSlot final : public game::INumberSlot {
public:
    explicit FakeSlot(game::GridPosition position) : _position(position) {}
    game::GridPosition Position() const override { return _position; }

private:
    game::GridPosition _position;
};

class FakeGridView final : public game::IGameGridView {
public:
    FakeGridView() {
        for (int row = 0; row < 9; ++row)
            for (int column = 0; column < 9; ++column) slots.push_back(std::make_unique<FakeSlot>(At(column, row)));
    }
    void Create(const game::GameInstance&, engine::Rect, std::span<const engine::Rect> targets, engine::Vector3 label) override {
        ++created;
        targetCount = targets.size();
        scoreLabel = label;
    }
    game::INumberSlot* GetCell(game::GridPosition position) override {
        if (position.X() >= 9 || position.Y() >= 9) return nullptr;
        return slots[position.X() + 9 * position.Y()].get();
    }
    void ClearLastMoveMarks() override { ++lastMoveClears; }

    std::vector<std::unique_ptr<FakeSlot>> slots;
    int created = 0;
    std::size_t targetCount = 0;
    engine::Vector3 scoreLabel;
    int lastMoveClears = 0;
};

class FakeNumber final : public game::IDraggableNumber {
public:
    void Hide() override { shown = false; }
    void Appear() override { shown = true; }
    void SetInteractable(bool value) override { interactable = value; }
    void UpdateWorldToLocalMatrix() override {}
    game::INumberSlot* CurrentSlot() const override { return slot; }
    void PlaceInSlot(game::INumberSlot& target, bool) override { slot = &target; }

    game::INumberSlot* slot = nullptr;
    bool shown = true;
    bool interactable = true;
};

class FakeHand final : public game::IUserNumbersHand {
public:
    explicit FakeHand(int size) : tiles(static_cast<std::size_t>(size)) {}
    void Initialize(game::GameInstance& match) override { _match = &match; }
    std::vector<game::IDraggableNumber*> Numbers() override {
        std::vector<game::IDraggableNumber*> numbers;
        for (FakeNumber& tile : tiles) numbers.push_back(&tile);
        return numbers;
    }
    void UpdateUserHand(bool refill) override {
        ++updates;
        if (refill && _match) _match->RefillEmptyLetterInHand(game::PlayerType::User);
    }
    // Every tile back in the hand, as after a move's animation.
    void ReturnAll() {
        for (FakeNumber& tile : tiles) tile.slot = nullptr;
    }

    std::vector<FakeNumber> tiles;
    int updates = 0;

private:
    game::GameInstance* _match = nullptr;
};

class FakeScorePanel final : public game::IScorePanel {
public:
    explicit FakeScorePanel(EventLog& events) : _log(&events) {}
    void Initialize(game::GameInstance&) override {}
    void HighlightPlayer(game::PlayerType player) override { _log->push_back("highlight " + Name(player)); }
    engine::Vector3 UserScoreLabelPosition() const override { return {1, 2, 7}; }

private:
    EventLog* _log;
};

// Each animation logs when it starts and lasts one frame; the turn delay is the real one.
class FakeAnimations final : public game::IGameWindowAnimations {
public:
    FakeAnimations(EventLog& events, FakeHand& hand) : _log(&events), _hand(&hand) {}
    void Initialize(game::GameInstance& match) override { _match = &match; }
    engine::Routine PlayUserMoveAnimations(std::vector<game::MoveResult> results) override {
        lastUser = results;
        return Play(this, "user move " + std::to_string(results.size()), true);
    }
    engine::Routine PlayOpponentMoveAnimations(std::vector<game::MoveResult> results, int delta) override {
        lastOpponent = results;
        return Play(this, "opponent move " + std::to_string(results.size()) + " +" + std::to_string(delta), false);
    }
    engine::Routine PlayTurnDelayAnimation() override { return Delay(this); }
    engine::Routine ShowGameEndingAnimation() override { return End(this); }

    std::vector<game::MoveResult> lastUser;
    std::vector<game::MoveResult> lastOpponent;

private:
    static engine::Routine Play(FakeAnimations* self, std::string entry, bool returnTiles) {
        self->_log->push_back(std::move(entry));
        co_await engine::NextFrame();
        if (returnTiles) self->_hand->ReturnAll();
    }
    static engine::Routine Delay(FakeAnimations* self) {
        self->_log->push_back("turn delay");
        co_await self->IGameWindowAnimations::PlayTurnDelayAnimation();
    }
    static engine::Routine End(FakeAnimations* self) {
        self->_log->push_back("game end");
        co_await engine::NextFrame();
        self->_match->Callbacks().InvokeWinScreen();
    }

    EventLog* _log;
    FakeHand* _hand;
    game::GameInstance* _match = nullptr;
};

class FakeWidget final : public game::ISubmitButton, public game::IActivatableWidget {
public:
    void SetIsInteractable(bool value) override { interactable = value; }
    void SetState(game::SubmitButtonState value) override { state = value; }
    void SetActive(bool value) override { active = value; }
    bool interactable = true;
    bool active = false;
    game::SubmitButtonState state = game::SubmitButtonState::Pass;
};

class FakeFader final : public game::ICanvasGroupFader {
public:
    void SetAlpha(float value) override { alpha = value; }
    void Fade(float value, float) override { alpha = value; }
    float alpha = -1;
};

class FakeBag final : public game::IBagRemainingTiles {
public:
    void Initialize(game::GameInstance&) override {}
    void UpdateLabel() override { ++labelUpdates; }
    void SetIsInteractable(bool value) override { interactable = value; }
    int labelUpdates = 0;
    bool interactable = true;
};

class FakeButtons final : public game::IHintBehaviour, public game::ISwapBehaviour {
public:
    void Initialize(game::GameInstance&) override {}
    void SetButtonActive(bool value) override { active = value; }
    void ResetHints() override { ++resets; }
    bool active = false;
    int resets = 0;
};

class FakeTutorialView final : public game::ITutorialView {
public:
    void Init(game::GameInstance&) override {}
    void ShowOnboarding() override { ++shown; }
    int shown = 0;
};

class FakeInput final : public game::IInputStateMachine {
public:
    void Start() override { started = true; }
    void EnterWait() override { state = "wait"; }
    void EnterBlocked() override { state = "blocked"; }
    bool started = false;
    std::string state;
};

class FakeAds final : public game::IAdsManager {
public:
    bool IsInterstitialReady(std::string_view) override { return ready; }
    bool ShowInterstitial(std::string_view placement) override {
        shownPlacements.emplace_back(placement);
        return accept;
    }
    bool IsRewardedEnable() const override { return true; }
    bool IsRewardedShown() const override { return rewardedShown; }
    bool IsInterstitialShown() const override { return interstitialShown; }
    void SetBannerNormalizedRect(engine::Rect rect, bool) override { bannerRects.push_back(rect); }
    void TryShowBanner() override { ++bannerRequests; }

    bool ready = false;
    bool accept = true;
    bool rewardedShown = false;
    bool interstitialShown = false;
    std::vector<std::string> shownPlacements;
    std::vector<engine::Rect> bannerRects;
    int bannerRequests = 0;
};

class FakeProgress final : public game::IMatchProgress {
public:
    game::GameProgressAnalyticsData& ProgressAnalytics() override { return progress; }
    void SaveProgressAnalytics() override { ++saves; }
    bool WasOnboardingCompleted() const override { return onboardingCompleted; }
    bool WasTutorialCompleted() const override { return tutorialCompleted; }
    void IncrementTutorialMovesAmount() override {
        if (++tutorialMoves >= 2) tutorialCompleted = true;
    }
    game::GameProgressAnalyticsData progress;
    bool onboardingCompleted = true;
    bool tutorialCompleted = true;
    int tutorialMoves = 0;
    int saves = 0;
};

class FakeSaver final : public game::IGameInstanceSaver {
public:
    void Init(game::GameInstance&) override {}
    void Save() override { ++saves; }
    game::GameInstanceAnalyticsData* AnalyticsData() override { return &data; }
    game::GameInstanceAnalyticsData data;
    int saves = 0;
};

struct SentMistake {
    int tiles;
    int mistakes;
    std::string type;
};

class FakeAnalytics final : public game::IGameAnalytics {
public:
    void SendMistake(const game::GameInstance&, const game::GameInstanceAnalyticsData&, int tiles, int mistakes,
                     const std::string& type) override {
        mistakes_.push_back({tiles, mistakes, type});
    }
    void SendFirstMove(const game::GameInstance&, const game::GameInstanceAnalyticsData&) override { ++firstMoves; }
    void TryToSendSubmittedMoves() override { ++submittedMoveChecks; }
    std::vector<SentMistake> mistakes_;
    int firstMoves = 0;
    int submittedMoveChecks = 0;
};

class FakeModeController final : public game::IGameModeController {
public:
    explicit FakeModeController(EventLog& events) : _log(&events) {}
    void OnLevelCompleted(game::GameInstance& match) override {
        ++levelCompleted;
        result = match.ScoreController().MatchResult();
        timerRunningAtEnd = match.Timer().IsRunning();
        _log->push_back("level completed");
    }
    void OpenWinScreen(game::GameInstance&, game::IWindowsManager&) override {
        ++winScreens;
        _log->push_back("win screen");
    }
    int levelCompleted = 0;
    int winScreens = 0;
    bool timerRunningAtEnd = true;
    game::MatchResult result = game::MatchResult::None;

private:
    EventLog* _log;
};

class FakeWindows final : public game::IWindowsManager {
public:
    bool IsGameWindowOnTop() const override { return gameOnTop; }
    std::function<void()> OnEscape() const override { return escape; }
    void SetOnEscape(std::function<void()> handler) override { escape = std::move(handler); }
    bool gameOnTop = true;
    std::function<void()> escape;
};

class FakeGsInter final : public game::IGsInterController {
public:
    explicit FakeGsInter(EventLog& events) : _log(&events) {}
    void Initialize(game::GameInstance&) override {}
    engine::Routine ShowGsInter(int cellsLeft) override {
        _log->push_back("gsinter " + std::to_string(cellsLeft));
        co_return;
    }
    void Dispose() override {}

private:
    EventLog* _log;
};

class FakeWindowView final : public game::IGameWindowView {
public:
    void BuildLayout(game::GameInstance&) override { ++layouts; }
    engine::Rect GetGridScreenRect() const override { return {0.1f, 0.2f, 0.8f, 0.5f}; }
    std::vector<engine::Rect> CellsTargetRects() const override { return std::vector<engine::Rect>(81); }
    int layouts = 0;
};

// A level: the solution board with the given cells open.
inline game::LevelData LevelWithOpenCells(const std::set<Cell>& open) {
    game::LevelData level;
    const Board target = Solution();
    level.TargetValues.assign(target.begin(), target.end());
    level.RevealedByDefaultValues = level.TargetValues;
    for (const auto& [column, row] : open) level.RevealedByDefaultValues[column + 9 * row] = 0;
    return level;
}

// Cells open in a level of the usual difficulty: every cell whose index hashes low.
inline std::set<Cell> ScatteredOpenCells(int count, std::uint32_t seed) {
    std::vector<Cell> all;
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 9; ++row) all.emplace_back(column, row);
    engine::Random::InitState(seed);
    for (std::size_t i = all.size() - 1; i > 0; --i)
        std::swap(all[i], all[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(i) + 1))]);
    return {all.begin(), all.begin() + count};
}

struct MatchOptions {
    std::set<Cell> open = {};
    game::GameInstanceEntryData entry = {};
    bool onboarding = false;
    game::PlayerType firstMover = game::PlayerType::User;
    game::BotType bot = game::BotType::Medium;
    game::TutorialSettings tutorial = {};
    // In place of the doubles: a real saver, a real level and real progress.
    std::shared_ptr<game::IGameInstanceSaver> instanceSaver = nullptr;
    std::optional<game::LevelData> level = std::nullopt;
    std::shared_ptr<game::IMatchProgress> matchProgress = nullptr;
    std::shared_ptr<game::IGameModeController> modeController = nullptr;
};

// A fresh engine and a match wired to doubles, set up as the game window does it.
class MatchTest : public core::testing::EngineFixture {
protected:
    void Build(MatchOptions options) {
        game::GameInstanceSetup setup;
        setup.LevelData = options.level ? *options.level : LevelWithOpenCells(options.open);
        setup.EntryData = options.entry;
        if (options.entry.HasEntryData && !options.entry.UserHand.empty())
            setup.LetterHandSize = static_cast<int>(options.entry.UserHand.size());
        setup.BotConfig = setup.BalanceConfig.BotsConfig.GetBotConfig(options.bot);
        setup.InstanceSaver = options.instanceSaver ? options.instanceSaver : saver;
        setup.FirstMovePlayer = options.firstMover;
        setup.IsShowingOnboarding = options.onboarding;

        game::MatchServices services;
        services.AdsManager = ads;
        services.Progress = options.matchProgress ? options.matchProgress : progress;
        services.Analytics = analytics;
        services.GameModeController = options.modeController ? options.modeController : mode;
        services.CreateGsInterController = [this] { return gsInter; };
        services.Tutorial = std::move(options.tutorial);

        hand = std::make_shared<FakeHand>(setup.LetterHandSize);
        std::shared_ptr<game::IGameInstanceSaver> instanceSaver = setup.InstanceSaver;
        match = std::make_unique<game::GameInstance>(std::move(setup), gridView, windows, std::move(services));
        instanceSaver->Init(*match);

        game::GameInstanceUiDependencies ui;
        ui.UserHand = hand;
        ui.ScorePanel = std::make_shared<FakeScorePanel>(events);
        animations = std::make_shared<FakeAnimations>(events, *hand);
        ui.Animations = animations;
        ui.LoadingCanvasGroup = cover;
        ui.BagRemainingTiles = bag;
        ui.TutorialInfoLabel = infoLabel;
        ui.HintBehaviour = hintAndSwap;
        ui.SwapBehaviour = hintAndSwap;
        ui.TutorialView = tutorialView;
        ui.BackButton = back;
        ui.SettingsButton = settings;
        ui.SubmitButton = submit;
        ui.InputStateMachine = input;
        match->SetUiDependencies(std::move(ui));
        game::GameInstanceSetupCommand(*match, &windowView).Execute();
    }

    void Start() {
        match->GameplayController().StartGame();
        RunUntilIdle();
    }

    // Steps frames of 0.1 s until no move is running and input is back, or the match is over.
    void RunUntilIdle(int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            engine::Engine::Frame(0.1f);
            if (mode->winScreens > 0) return;
            if (!match->GameplayController().IsProcessingMove() && !match->InteractivityLocker().IsLocked()) return;
        }
        FAIL() << "the match did not come to rest";
    }

    void Lay(int slot, int column, int row) { hand->tiles.at(static_cast<std::size_t>(slot)).slot = gridView->GetCell(At(column, row)); }
    // What the game window's submit or pass button does.
    void Press() { match->GameplayController().StartUserMoveProcessing(false); }

    std::vector<std::uint8_t> Hand(game::PlayerType player) {
        const auto& h = game::MatchRules::Hand(*match, player);
        return {h.begin(), h.end()};
    }

    EventLog events;
    std::shared_ptr<FakeGridView> gridView = std::make_shared<FakeGridView>();
    std::shared_ptr<FakeWindows> windows = std::make_shared<FakeWindows>();
    std::shared_ptr<FakeSaver> saver = std::make_shared<FakeSaver>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeModeController> mode = std::make_shared<FakeModeController>(events);
    std::shared_ptr<FakeGsInter> gsInter = std::make_shared<FakeGsInter>(events);
    std::shared_ptr<FakeFader> cover = std::make_shared<FakeFader>();
    std::shared_ptr<FakeBag> bag = std::make_shared<FakeBag>();
    std::shared_ptr<FakeWidget> infoLabel = std::make_shared<FakeWidget>();
    std::shared_ptr<FakeButtons> hintAndSwap = std::make_shared<FakeButtons>();
    std::shared_ptr<FakeTutorialView> tutorialView = std::make_shared<FakeTutorialView>();
    std::shared_ptr<FakeWidget> back = std::make_shared<FakeWidget>();
    std::shared_ptr<FakeWidget> settings = std::make_shared<FakeWidget>();
    std::shared_ptr<FakeWidget> submit = std::make_shared<FakeWidget>();
    std::shared_ptr<FakeInput> input = std::make_shared<FakeInput>();
    FakeWindowView windowView;
    std::shared_ptr<FakeHand> hand;
    std::shared_ptr<FakeAnimations> animations;
    std::shared_ptr<game::GameInstance> match;

    void TearDown() override {
        match.reset();
        core::testing::EngineFixture::TearDown();
    }
};

// The bag is the unfilled cells' numbers minus both hands: never negative for any number.
inline ::testing::AssertionResult BagConsistent(game::GameInstance& match) {
    std::map<int, int> unfilled, held, bag;
    for (const game::GridCell& cell : match.Grid())
        if (cell.IsNotFilled()) ++unfilled[cell.CorrectNumber()];
    for (const auto& [player, h] : match.LetterHands())
        for (std::uint8_t n : h)
            if (n != 0) ++held[n];
    for (std::uint8_t n : match.LetterBank().AvailableLettersNotInHands()) ++bag[n];
    for (int n = 1; n <= 9; ++n) {
        const int expected = std::max(0, unfilled[n] - held[n]);
        if (bag[n] != expected)
            return ::testing::AssertionFailure() << "number " << n << ": bag " << bag[n] << ", unfilled " << unfilled[n]
                                                 << ", held " << held[n];
    }
    return ::testing::AssertionSuccess();
}

}  // namespace gametest
