/*
 * Many doubles here just keep the last value set or count calls, but the score panel, animations,
 * interstitial and mode controller also append to one shared EventLog, which turns a match into an
 * ordered list of strings. MatchTest owns the doubles and the match. Build must come first, since
 * it creates the match and connects the screen to it; Start then begins play, and a move is Lay
 * for its tiles, Press, then RunUntilIdle. The animations also act on the match, returning tiles
 * to the hand and opening the result window. BagConsistent checks the match's state, while
 * FollowsTheRoadOfAMove reads only the log.
 */
#pragma once

// Doubles of the game screen and the app services, and a fixture that builds and plays a match
// headless through the same calls the game window makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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

// Owns the 81 slots that tiles point at. They are created once in the constructor and not again in
// Create, so a slot's address stays the same for the life of the view.
class FakeGridView final : public game::IGameGridView {
public:
    FakeGridView() {
        // Rows run in the outer loop, so the slot for column x and row y lands at index x + 9 * y,
        // the formula GetCell uses. Column 2, row 1 is index 11.
        for (int row = 0; row < 9; ++row)
            for (int column = 0; column < 9; ++column) slots.push_back(std::make_unique<FakeSlot>(At(column, row)));
    }
    void Create(game::GameInstance&, engine::Rect, std::span<const engine::Rect> targets,
                engine::Vector3 label) override {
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

// A tile is in the hand while slot is null and on the board otherwise. The slot pointer is
// borrowed from the grid view, so the view has to outlive any tile that was laid.
class FakeNumber final : public game::IDraggableNumber {
public:
    void Hide() override { shown = false; }
    void Appear() override { shown = true; }
    void SetInteractable(bool value) override { interactable = value; }
    void UpdateWorldToLocalMatrix() override {}
    game::INumberSlot* CurrentSlot() const override { return slot; }
    // Only this tile's pointer changes. The slot is not told and occupancy is not checked, so two
    // tiles can name the same cell if a test lays them there.
    void PlaceInSlot(game::INumberSlot& target, bool) override { slot = &target; }

    game::INumberSlot* slot = nullptr;
    bool shown = true;
    bool interactable = true;
};

class FakeHand final : public game::IUserNumbersHand {
public:
    explicit FakeHand(int size) : tiles(static_cast<std::size_t>(size)) {}
    void Initialize(game::GameInstance& match) override { _match = &match; }
    // The pointers lead into the tiles vector. It gets its size in the constructor and is not
    // resized in this class; a resize would leave callers with dangling pointers.
    std::vector<game::IDraggableNumber*> Numbers() override {
        std::vector<game::IDraggableNumber*> numbers;
        for (FakeNumber& tile : tiles) numbers.push_back(&tile);
        return numbers;
    }
    // A refill goes back into the match, which owns the numbers; the tiles here carry none. Calls
    // are counted even without a refill, and before Initialize the refill is skipped because there
    // is no match to ask.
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

// Only the highlight is logged, because it marks whose turn begins. Score changes leave no trace
// here, so tests read scores from the match.
class FakeScorePanel final : public game::IScorePanel {
public:
    explicit FakeScorePanel(EventLog& events) : _log(&events) {}
    void Initialize(game::GameInstance&) override {}
    void HighlightPlayer(game::PlayerType player) override { _log->push_back("highlight " + Name(player)); }
    engine::Vector3 UserScoreLabelPosition() const override { return {1, 2, 7}; }
    void AddScore(game::PlayerType, int, bool) override {}

private:
    EventLog* _log;
};

// Each animation logs when it starts and lasts one frame; the turn delay is the real one.
class FakeAnimations final : public game::IGameWindowAnimations {
public:
    FakeAnimations(EventLog& events, FakeHand& hand) : _log(&events), _hand(&hand) {}
    void Initialize(game::GameInstance& match) override { _match = &match; }
    // The results are kept for the test to inspect, while the log gets only their count, as in
    // "user move 2". The final true makes the tiles go back to the hand once the animation is
    // over.
    engine::Routine PlayUserMoveAnimations(std::vector<game::MoveResult> results) override {
        lastUser = results;
        return Play(this, "user move " + std::to_string(results.size()), true);
    }
    // The log entry carries the number of results and the score delta, as in "opponent move 3
    // +12". The user's tiles are left alone, since this move did not come from them.
    engine::Routine PlayOpponentMoveAnimations(std::vector<game::MoveResult> results, int delta) override {
        lastOpponent = results;
        return Play(this, "opponent move " + std::to_string(results.size()) + " +" + std::to_string(delta), false);
    }
    engine::Routine PlayTurnDelayAnimation() override { return Delay(this); }
    engine::Routine ShowGameEndingAnimation() override { return End(this); }

    std::vector<game::MoveResult> lastUser;
    std::vector<game::MoveResult> lastOpponent;

private:
    // A coroutine keeps its parameters in its frame, so taking the entry by value keeps the text
    // alive across the suspension. The self pointer is not kept alive that way; the animations
    // object must outlive the routine.
    static engine::Routine Play(FakeAnimations* self, std::string entry, bool returnTiles) {
        self->_log->push_back(std::move(entry));
        co_await engine::NextFrame();
        // This runs one frame after the start, so until then the laid tiles still report their
        // slots.
        if (returnTiles) self->_hand->ReturnAll();
    }
    static engine::Routine Delay(FakeAnimations* self) {
        self->_log->push_back("turn delay");
        // The qualified name calls the base class's implementation directly. An unqualified call
        // would dispatch to the override above, which starts Delay again, and the delay would
        // never finish.
        co_await self->IGameWindowAnimations::PlayTurnDelayAnimation();
    }
    static engine::Routine End(FakeAnimations* self) {
        self->_log->push_back("game end");
        co_await engine::NextFrame();
        // The result window is requested through the match's own callback and not from the mode
        // double, so the route from the ending to the window is exercised too. Initialize must
        // have supplied the match by then.
        self->_match->Callbacks().InvokeWinScreen();
    }

    EventLog* _log;
    FakeHand* _hand;
    game::GameInstance* _match = nullptr;
};

// One class covers both the submit button and the plain widgets that are merely switched on and
// off. Build uses separate instances for the info label, back, settings and submit, so their
// states do not mix.
class FakeWidget final : public game::ISubmitButton, public game::IActivatableWidget {
public:
    void SetIsInteractable(bool value) override { interactable = value; }
    void SetState(game::SubmitButtonState value) override { state = value; }
    void SetActive(bool value) override { active = value; }
    bool interactable = true;
    bool active = false;
    game::SubmitButtonState state = game::SubmitButtonState::Pass;
};

// A fade reaches its target at once, whatever its second argument. The alpha stays at -1 until
// something sets it, which tells an untouched cover from one set to 0.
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

// Build passes a single instance as both the hint and the swap behaviour, so active and resets
// reflect calls made through either role.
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

// The public flags are the answers the match will get, and a test sets them before the step that
// asks. With the defaults no interstitial is ready, while a show request would be accepted.
class FakeAds final : public game::IAdsManager {
public:
    bool IsInterstitialReady(std::string_view) override { return ready; }
    bool ShowInterstitial(std::string_view placement) override {
        // The placement is recorded before the answer is given, so a request refused with accept
        // set to false is listed as well. The string is copied because a string_view does not own
        // its text.
        shownPlacements.emplace_back(placement);
        return accept;
    }
    bool IsRewardedEnable() const override { return rewardedEnabled; }
    bool IsRewardedShown() const override { return rewardedShown; }
    bool IsInterstitialShown() const override { return interstitialShown; }
    void SetBannerNormalizedRect(engine::Rect rect, bool) override { bannerRects.push_back(rect); }
    void TryShowBanner() override { ++bannerRequests; }

    bool ready = false;
    bool accept = true;
    bool rewardedEnabled = true;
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
        // The second counted move completes the tutorial: the first makes the counter 1, the next
        // 2. The flag starts out true, so a test of the guided match has to clear it first.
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
    // The pointer leads to this double's own data, so whatever the match writes through it is
    // visible to the test in the data field, and it is valid only while the saver lives.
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

// Takes a snapshot at the moment the end is signalled, because the result and the timer could look
// different by the time the test reads them.
class FakeModeController final : public game::IGameModeController {
public:
    explicit FakeModeController(EventLog& events) : _log(&events) {}
    void OnLevelCompleted(game::GameInstance& match) override {
        ++levelCompleted;
        result = match.ScoreController().MatchResult();
        // The field starts as true, so finding it false proves both that the signal came and that
        // the timer had already stopped by then.
        timerRunningAtEnd = match.Timer().IsRunning();
        // The side whose committed move filled the last cell.
        _log->push_back("level completed by " + Name(match.LastMovePlayer()));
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
        // The co_return makes this function a coroutine that ends without waiting a frame. The
        // interstitial step therefore leaves its log entry but adds no delay of its own.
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
    // One rectangle for each cell of the 9 by 9 grid. Their contents are defaults; the grid double
    // keeps only how many it was given.
    std::vector<engine::Rect> CellsTargetRects() const override { return std::vector<engine::Rect>(81); }
    int layouts = 0;
};

// A level: the solution board with the given cells open.
inline game::LevelData LevelWithOpenCells(const std::set<Cell>& open) {
    game::LevelData level;
    const Board target = Solution();
    level.TargetValues.assign(target.begin(), target.end());
    level.RevealedByDefaultValues = level.TargetValues;
    // A 0 marks a cell without a number at the start, while its target value stays in
    // TargetValues. The index has the same layout as the solution: column 4, row 2 is 4 + 18 = 22.
    // Cells are not range checked, so they must lie on the board.
    for (const auto& [column, row] : open) level.RevealedByDefaultValues[column + 9 * row] = 0;
    return level;
}

// Cells open in a level of the usual difficulty: every cell whose index hashes low.
inline std::set<Cell> ScatteredOpenCells(int count, std::uint32_t seed) {
    std::vector<Cell> all;
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 9; ++row) all.emplace_back(column, row);
    // Seeding first makes the choice repeatable: the same seed and count give the same cells. It
    // sets the state of the engine's static generator, so later draws from it follow from this
    // seed as well.
    engine::Random::InitState(seed);
    // A Fisher-Yates shuffle from the back. Each position i swaps with one from 0 to i, which is
    // why the bound passed is i + 1; the first pass has i = 80 and draws from 0 to 80.
    for (std::size_t i = all.size() - 1; i > 0; --i)
        std::swap(all[i], all[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(i) + 1))]);
    // The first cells of the shuffled list are distinct, so the set has exactly count members. The
    // count must lie between 0 and 81, or the end iterator falls outside the list.
    return {all.begin(), all.begin() + count};
}

// Everything a test may vary about a match. A null pointer or an empty optional means the
// fixture's double or default is used, so a test names only what it changes.
struct MatchOptions {
    // Read only when no level is given; a level brings its own open cells.
    std::set<Cell> open = {};
    game::GameInstanceEntryData entry = {};
    bool onboarding = false;
    game::PlayerType firstMover = game::PlayerType::User;
    game::BotType bot = game::BotType::Medium;
    // The hand size the game scene chose; none takes the saved hand's length, or five.
    std::optional<int> handSize = std::nullopt;
    game::TutorialSettings tutorial = {};
    // In place of the doubles: a real saver, a real level and real progress.
    std::shared_ptr<game::IGameInstanceSaver> instanceSaver = nullptr;
    std::optional<game::LevelData> level = std::nullopt;
    std::shared_ptr<game::IMatchProgress> matchProgress = nullptr;
    std::shared_ptr<game::IGameModeController> modeController = nullptr;
    std::shared_ptr<game::IGameAnalytics> gameAnalytics = nullptr;
    // The real widgets in place of the panel and button doubles.
    std::shared_ptr<game::IScorePanel> scorePanel = nullptr;
    std::shared_ptr<game::ISubmitButton> submitButton = nullptr;
    // In place of the recording double: the match's interstitial controller.
    std::shared_ptr<game::IGsInterController> gsInterController = nullptr;
    // In place of the ads double.
    std::shared_ptr<game::IAdsManager> adsManager = nullptr;
    // In place of the windows double.
    std::shared_ptr<game::IWindowsManager> windowsManager = nullptr;
};

// A fresh engine and a match wired to doubles, set up as the game window does it.
class MatchTest : public core::testing::EngineFixture {
protected:
    void Build(MatchOptions options) {
        game::GameInstanceSetup setup;
        setup.LevelData = options.level ? *options.level : LevelWithOpenCells(options.open);
        setup.EntryData = options.entry;
        // The saved hand decides the size only when there is a saved match with a non-empty hand,
        // and an explicit handSize then overrides it. A saved hand of 7 with handSize 5 gives 5.
        if (options.entry.HasEntryData && !options.entry.UserHand.empty())
            setup.LetterHandSize = static_cast<int>(options.entry.UserHand.size());
        if (options.handSize) setup.LetterHandSize = *options.handSize;
        setup.BotConfig = setup.BalanceConfig.BotsConfig.GetBotConfig(options.bot);
        setup.InstanceSaver = options.instanceSaver ? options.instanceSaver : saver;
        setup.FirstMovePlayer = options.firstMover;
        setup.IsShowingOnboarding = options.onboarding;

        game::MatchServices services;
        services.AdsManager = options.adsManager ? options.adsManager : ads;
        services.Progress = options.matchProgress ? options.matchProgress : progress;
        services.Analytics = options.gameAnalytics ? options.gameAnalytics : analytics;
        services.GameModeController = options.modeController ? options.modeController : mode;
        // The match may call this factory later, so it holds its own copy of the replacement and
        // the fixture's this pointer. The fixture must therefore outlive the match, which TearDown
        // ensures by releasing the match first.
        services.CreateGsInterController = [this, custom = options.gsInterController] {
            return custom ? custom : std::shared_ptr<game::IGsInterController>(gsInter);
        };
        services.Tutorial = std::move(options.tutorial);

        // The hand is built only once the size is final, and before setup is moved into the match,
        // so that tiles and match agree on the number of slots.
        hand = std::make_shared<FakeHand>(setup.LetterHandSize);
        // Setup is moved away below, and a moved-from shared_ptr is empty, so a separate copy of
        // the saver is kept for the Init call that follows.
        std::shared_ptr<game::IGameInstanceSaver> instanceSaver = setup.InstanceSaver;
        std::shared_ptr<game::IWindowsManager> matchWindows = windows;
        if (options.windowsManager) matchWindows = options.windowsManager;
        match = std::make_unique<game::GameInstance>(std::move(setup), gridView, std::move(matchWindows),
                                                     std::move(services));
        // The saver takes the match by reference, so it can be attached only after construction,
        // and it is attached before the setup command runs.
        instanceSaver->Init(*match);

        game::GameInstanceUiDependencies ui;
        ui.UserHand = hand;
        ui.ScorePanel = options.scorePanel ? options.scorePanel : std::make_shared<FakeScorePanel>(events);
        // The animations keep a plain pointer to this hand. They are created anew in each Build so
        // that they return the tiles of the hand the match is using.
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
        ui.SubmitButton = options.submitButton ? options.submitButton : submit;
        ui.InputStateMachine = input;
        match->SetUiDependencies(std::move(ui));
        // The command comes last because it works on a match that already has its saver and its
        // screen parts.
        game::GameInstanceSetupCommand(*match, &windowView).Execute();
    }

    // Needs a match from Build. On return the opening has played out and the match is waiting for
    // the user, or is already over.
    void Start() {
        match->GameplayController().StartGame();
        RunUntilIdle();
    }

    // Steps frames of 0.1 s until no move is running and input is back, or the match is over.
    void RunUntilIdle(int maxFrames = 400) {
        // A frame is stepped before anything is checked, so work just started by the caller gets a
        // chance to run. The default limit of 400 frames is 40 seconds of engine time.
        for (int i = 0; i < maxFrames; ++i) {
            engine::Engine::Frame(0.1f);
            // An ended match may keep its input locked, so the result window is an exit of its
            // own. It is counted by the mode double; with options.modeController set the count
            // stays 0 and only the next condition can end the wait.
            if (mode->winScreens > 0) return;
            if (!match->GameplayController().IsProcessingMove() && !match->InteractivityLocker().IsLocked()) return;
        }
        // FAIL records a fatal failure and returns from this function only. The calling test goes
        // on unless it checks for the failure itself.
        FAIL() << "the match did not come to rest";
    }

    // What dropping a hand tile on a cell does.
    void Lay(int slot, int column, int row) {
        // The cell must be on the grid, since GetCell returns null outside it and the result is
        // dereferenced at once. A slot number beyond the hand throws from at. The match hears
        // nothing yet; the move is handled on Press.
        hand->tiles.at(static_cast<std::size_t>(slot)).PlaceInSlot(*gridView->GetCell(At(column, row)), true);
    }
    // What the game window's submit or pass button does.
    void Press() { match->GameplayController().StartUserMoveProcessing(false); }

    // Returns a copy, so a hand taken before a move can be compared with the one after it. An
    // empty slot appears as 0.
    std::vector<std::uint8_t> Hand(game::PlayerType player) {
        const auto& h = game::MatchRules::Hand(*match, player);
        return {h.begin(), h.end()};
    }

    // Declared before the doubles whose initializers take it by reference. Members are destroyed
    // in reverse order, so the log also outlives the doubles that point to it.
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

    // The match goes first, while the engine and the doubles it uses still exist. A derived
    // fixture that overrides this has to call it to keep that order. Without a Build the pointer
    // is null and reset does nothing.
    void TearDown() override {
        match.reset();
        core::testing::EngineFixture::TearDown();
    }
};

// The bag is the unfilled cells' numbers minus both hands, and the hands hold no number more
// often than unfilled cells still need it. With `handsFull` (a match at rest outside the guided
// match, both hands refilled), a hand slot may be empty only once the bag is.
inline ::testing::AssertionResult BagConsistent(game::GameInstance& match, bool handsFull = false) {
    // Tallies by number. Reading a missing key of a map yields 0, so numbers that are fully placed
    // need no special case in the loop below.
    std::map<int, int> unfilled, held, bag;
    for (const game::GridCell& cell : match.Grid())
        if (cell.IsNotFilled()) ++unfilled[cell.CorrectNumber()];
    int emptySlots = 0;
    for (const auto& [player, h] : match.LetterHands())
        for (std::uint8_t n : h) {
            // A 0 in a hand is an empty slot, not a number. The count runs over both hands
            // together.
            if (n != 0) ++held[n];
            else ++emptySlots;
        }
    const std::vector<std::uint8_t> bagTiles = match.LetterBank().AvailableLettersNotInHands();
    for (std::uint8_t n : bagTiles) ++bag[n];
    for (int n = 1; n <= 9; ++n) {
        // Tested before the bag, because a surplus in the hands would make the expected bag count
        // negative and the message misleading. With three 5s unfilled and one held, the bag must
        // have exactly two.
        if (held[n] > unfilled[n])
            return ::testing::AssertionFailure()
                   << "number " << n << ": held " << held[n] << ", unfilled only " << unfilled[n];
        if (bag[n] != unfilled[n] - held[n])
            return ::testing::AssertionFailure()
                   << "number " << n << ": bag " << bag[n] << ", unfilled " << unfilled[n] << ", held " << held[n];
    }
    if (handsFull && emptySlots > 0 && !bagTiles.empty())
        return ::testing::AssertionFailure()
               << emptySlots << " empty hand slots with " << bagTiles.size() << " tiles in the bag";
    return ::testing::AssertionSuccess();
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
inline bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Checks the order of one match's events: after the first mover's highlight, each move plays
// the user's animation, then the interstitial between moves, then either the ending or the
// opponent's highlight, the turn delay, the opponent's animation and either the ending or the
// user's highlight. The end is signalled once, as soon as the finishing move is committed (so
// before that turn's animations); the ending follows the animation of the move that filled the
// last cell, whichever side made it, and opens the result window.
inline ::testing::AssertionResult FollowsTheRoadOfAMove(const EventLog& events) {
    std::size_t i = 0;
    // Captures the cursor by reference, so each message names the position reached when the check
    // failed, or "end" when the log ran out.
    const auto fail = [&](const std::string& what) {
        return ::testing::AssertionFailure()
               << what << " at event " << i << " (" << (i < events.size() ? events[i] : "end") << ")";
    };
    // The cursor moves only on a match. A failed attempt leaves it in place, which lets the loop
    // try one alternative after another on the same event.
    const auto take = [&](const std::string& prefix) {
        if (i < events.size() && StartsWith(events[i], prefix)) {
            ++i;
            return true;
        }
        return false;
    };
    const auto ending = [&]() -> ::testing::AssertionResult {
        if (!take("game end")) return fail("ending expected");
        if (!take("win screen")) return fail("result window expected");
        return ::testing::AssertionSuccess();
    };
    if (!take("highlight ")) return fail("first mover highlight expected");
    while (i < events.size()) {
        // Both signals are looked for at the head of the round. For an opponent's finish the log
        // runs: highlight User, level completed by Opponent, user move, gsinter, highlight
        // Opponent, turn delay, opponent move, game end, win screen. Only one signal is consumed,
        // so a second in a row fails as a missing user move.
        const bool endedByUser = take("level completed by User");
        const bool endedByOpponent = !endedByUser && take("level completed by Opponent");
        if (!take("user move ")) return fail("user move expected");
        if (!take("gsinter ")) return fail("interstitial between moves expected");
        if (endedByUser) {
            if (auto result = ending(); !result) return result;
            // Nothing may follow the result window, so a finished match must have used up the
            // whole log.
            return i == events.size() ? ::testing::AssertionSuccess() : fail("events after the result window");
        }
        // Reached only when the user did not finish the match, so an ending at this point has come
        // too early.
        if (take("game end"))
            return fail("ending before the opponent's finishing move was shown, or without the end signal");
        if (!take("highlight Opponent")) return fail("opponent highlight expected");
        if (!take("turn delay")) return fail("turn delay expected");
        if (!take("opponent move ")) return fail("opponent move expected");
        if (take("level completed")) return fail("end signalled after the animation instead of at the commit");
        if (endedByOpponent) {
            if (auto result = ending(); !result) return result;
            return i == events.size() ? ::testing::AssertionSuccess() : fail("events after the result window");
        }
        if (take("game end")) return fail("ending without the end signal");
        if (!take("highlight User")) return fail("user highlight expected");
    }
    // The log ran out after a complete round, or right after the first highlight, without an
    // ending.
    return fail("the match did not end");
}

// The result the scores call for.
inline game::MatchResult ExpectedResult(game::GameInstance& match) {
    // The result is seen from the user's side: 120 against 95 is a win, 95 against 120 a loss, and
    // equal scores a draw.
    const int user = match.ScoreController().GetScore(game::PlayerType::User);
    const int bot = match.ScoreController().GetScore(game::PlayerType::Opponent);
    return user > bot ? game::MatchResult::Win : user < bot ? game::MatchResult::Loss : game::MatchResult::Draw;
}

}  // namespace gametest
