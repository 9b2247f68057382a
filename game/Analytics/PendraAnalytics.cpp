/*
 * Builds the game's analytics events and sends them, and decides when a screen change or a running
 * total earns one. Small helpers append shared groups of parameters to an event and return the
 * same event, so each sender is a chain from `Create` to `Send`. Screen events depend on a
 * registry of window predicates and on the id of the window shown before. Milestones are worked
 * out from the saved totals, so those totals have to be updated before the milestone senders run.
 * Initialization finds the save data first, then hands it on.
 */
#include "game/Analytics/PendraAnalytics.hpp"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "game/Analytics/AnalyticsConstants.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/UI/MeWindow/MeWindow.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace game {

namespace P = AnalyticsConstants::Parameters;
namespace V = AnalyticsConstants::Values;
using wrappers::QuorvantaAnalytics;

namespace {

// The key goes out as two parameters, the id within its storage and the difficulty name in lower
// case.
QuorvantaAnalytics& AddLevelKey(QuorvantaAnalytics& event, const LevelKey& key) {
    std::string difficulty(ToString(key.StorageDifficulty));
    // The lambda takes `unsigned char` because `std::tolower` is undefined for negative values,
    // which a plain `char` can hold.
    std::transform(difficulty.begin(), difficulty.end(), difficulty.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return event.AddParam(P::LevelId, key.IdInStorage).AddParam(P::Difficulty, difficulty);
}

const LevelKey& KeyOf(const GameInstance& match) { return match.Setup().LevelData.LevelKey; }

// Counters come from `data` but both scores are read from the match itself, so a match without a
// record can report zero counters beside real scores.
QuorvantaAnalytics& AddFinish(QuorvantaAnalytics& event, const GameInstance& match,
                              const GameInstanceAnalyticsData& data) {
    const auto& scores = match.ScoreController();
    return event.AddParam(P::Hints, data.Hints)
        .AddParam(P::Swaps, data.Swaps)
        .AddParam(P::RewardedSwaps, data.RewardedSwaps)
        .AddParam(P::Moves, data.Moves)
        .AddParam(P::Clears, data.Clears)
        .AddParam(P::Skips, data.Skips)
        .AddParam(P::TilesPlaced, data.TilesPlaced)
        .AddParam(P::TilesPlacedRight, data.TilesPlacedRight)
        .AddParam(P::UnitsPlaced, data.CombinationsPlaced.ToAnalyticsString())
        .AddParam(P::Time1s, data.Time1S)
        .AddParam(P::UserScore, static_cast<std::int32_t>(scores.GetScore(PlayerType::User)))
        .AddParam(P::BotScore, static_cast<std::int32_t>(scores.GetScore(PlayerType::Opponent)));
}

// The part of the counters sent during a match; moves, clears, skips, time and scores belong to
// `AddFinish` alone.
QuorvantaAnalytics& AddTurn(QuorvantaAnalytics& event, const GameInstanceAnalyticsData& data) {
    return event.AddParam(P::Hints, data.Hints)
        .AddParam(P::Swaps, data.Swaps)
        .AddParam(P::RewardedSwaps, data.RewardedSwaps)
        .AddParam(P::TilesPlaced, data.TilesPlaced)
        .AddParam(P::TilesPlacedRight, data.TilesPlacedRight)
        .AddParam(P::UnitsPlaced, data.CombinationsPlaced.ToAnalyticsString());
}

// A result other than these three gives an empty text, and `SendFinish` still adds the parameter
// with it.
std::string_view ResultText(MatchResult result) {
    switch (result) {
        case MatchResult::Win: return V::Win;
        case MatchResult::Loss: return V::Lose;
        case MatchResult::Draw: return V::Tie;
        default: return "";
    }
}

QuorvantaAnalytics& AddExtra(QuorvantaAnalytics& event, const AnalyticsExtra& extra) {
    for (const auto& [key, value] : extra)
        if (!value.empty()) event.AddParam(key, value);
    return event;
}

// The pattern must contain "{0}": without it `find` returns `npos` and `replace` throws. For
// example "move{0}" with 5 becomes "move5". Only the first placeholder is filled.
std::string Numbered(std::string_view pattern, std::uint32_t n) {
    std::string text(pattern);
    text.replace(text.find("{0}"), 3, std::to_string(n));
    return text;
}

// The mutex guards `kinds`; both registering and looking up take it.
struct KindRegistry {
    std::mutex mutex;
    std::vector<ScreenAnalytics::ReportedKind> kinds;
};

// The registry is built on the first call, so another family may register during static
// initialization whatever the order of the source files. A popup counts only with the one id named
// here, while a `MeWindowController` counts whatever its id.
KindRegistry& Kinds() {
    // The kinds of the shell's own windows; the other screen families add theirs.
    static KindRegistry registry{
        {},
        {
            [](const ui::IWindowController& w) { return dynamic_cast<const uielements::MeWindowController*>(&w); },
            [](const ui::IWindowController& w) {
                return dynamic_cast<const uielements::ZellPopupController*>(&w) && w.ScreenId() == "are_you_sure_popup";
            },
            [](const ui::IWindowController& w) { return w.ScreenId() == "ge_screen"; },
        }};
    return registry;
}

}  // namespace

// ---- tutorial, hints ----

void TutorialAnalytics::SendDisplay(int screen) {
    QuorvantaAnalytics::Create("g_tutorial_display").AddParam(P::Screen, screen).Send(false, "SendDisplay");
}
void TutorialAnalytics::SendAction(int screen, std::string_view action) {
    QuorvantaAnalytics::Create("g_tutorial_action")
        .AddParam(P::Screen, screen)
        .AddParam(P::Action, action)
        .Send(false, "SendAction");
}
void TutorialAnalytics::SendFinish() { QuorvantaAnalytics::Create("g_tutorial_finish").Send(false, "SendFinish"); }

void HintAnalytics::SendNeeded(const LevelKey& levelKey) {
    AddLevelKey(QuorvantaAnalytics::Create("g_hint_needed"), levelKey).Send(false, "SendNeeded");
}
void HintAnalytics::SendAdd(const LevelKey& levelKey, std::string_view reason) {
    AddLevelKey(QuorvantaAnalytics::Create("g_hint_add"), levelKey).AddParam(P::Reason, reason).Send(false, "SendAdd");
}
void HintAnalytics::SendUse(const LevelKey& levelKey) {
    AddLevelKey(QuorvantaAnalytics::Create("g_hint_use"), levelKey).Send(false, "SendUse");
}

// ---- screens ----

void ScreenAnalytics::RegisterReportedKind(ReportedKind kind) {
    // An empty `std::function` would throw when `ReportedId` calls it, so it is kept out of the
    // list. Nothing removes a kind again, so whatever a predicate captures must stay valid for as
    // long as windows are reported.
    if (!kind) return;
    auto& registry = Kinds();
    std::lock_guard lock(registry.mutex);
    registry.kinds.push_back(std::move(kind));
}

std::string ScreenAnalytics::ReportedId(const ui::IWindowController& window) {
    auto& registry = Kinds();
    // The lock is held while the predicates run, and the mutex is not recursive: a predicate must
    // not register a kind or ask for a reported id itself.
    std::lock_guard lock(registry.mutex);
    for (const auto& kind : registry.kinds)
        if (kind(window)) return window.ScreenId();
    return {};
}

// The handler captures `this`, so it has to leave the static event before the object goes.
ScreenAnalytics::~ScreenAnalytics() {
    if (subscribed_) ui::WindowsManager::OpenWindowStatic.Remove(openToken_);
}

void ScreenAnalytics::Initialize() {
    // A second subscription would report each window twice and overwrite the first token, leaving
    // that handler impossible to remove.
    if (subscribed_) return;
    openToken_ = ui::WindowsManager::OpenWindowStatic.Add([this](ui::IWindowController* window, ui::IWindowsManager*) {
        if (window) OnWindowShown(*window);
    });
    subscribed_ = true;
}

void ScreenAnalytics::OnWindowShown(const ui::IWindowController& window) {
    OnScreenShown(ReportedId(window), window.ScreenId());
}

// An unreported window sends nothing but is still remembered, and so becomes the placement of the
// next event. Say A is reported and B is not: A first sends nothing, B sends nothing, and A on top
// again sends screen A with placement B. Showing A twice in a row sends nothing the second time.
void ScreenAnalytics::OnScreenShown(const std::string& reportedId, const std::string& screenId) {
    if (!reportedId.empty() && reportedId != _prevScreenId && !_prevScreenId.empty())
        SendScreen(reportedId, _prevScreenId);
    // Runs after the comparison and on every path, since the test above needs the previous id.
    _prevScreenId = screenId;
}

void ScreenAnalytics::SendScreen(std::string_view screen, std::string_view placement, const AnalyticsExtra& extra) {
    auto& event = QuorvantaAnalytics::Create("g_screen").AddParam(P::Screen, screen).AddParam(P::Placement, placement);
    AddExtra(event, extra).Send(false, "SendScreen");
}

void ScreenAnalytics::SendScreenAction(std::string_view screen, std::string_view action, const AnalyticsExtra& extra) {
    auto& event = QuorvantaAnalytics::Create("g_screen_action").AddParam(P::Screen, screen).AddParam(P::Action, action);
    AddExtra(event, extra).Send(false, "SendScreenAction");
}

// ---- the match ----

void GameAnalytics::SendStart(std::string_view placement, const LevelKey& levelKey) {
    AddLevelKey(QuorvantaAnalytics::Create("g_game_start").AddParam(P::Placement, placement), levelKey)
        .Send(false, "SendStart");
}
void GameAnalytics::SendContinue(std::string_view placement, const LevelKey& levelKey) {
    AddLevelKey(QuorvantaAnalytics::Create("g_game_continue").AddParam(P::Placement, placement), levelKey)
        .Send(false, "SendContinue");
}
void GameAnalytics::SendQuit(const GameInstance& match, const GameInstanceAnalyticsData* data) {
    // A match without a saved record reports zero counters rather than nothing.
    const GameInstanceAnalyticsData counters = data ? *data : GameInstanceAnalyticsData{};
    AddFinish(AddLevelKey(QuorvantaAnalytics::Create("g_game_quit"), KeyOf(match)), match, counters)
        .Send(false, "SendQuit");
}
void GameAnalytics::SendFinish(const GameInstance& match, const GameInstanceAnalyticsData* data) {
    // Null data becomes zero counters, as in `SendQuit`, so the finish event goes out either way.
    const GameInstanceAnalyticsData counters = data ? *data : GameInstanceAnalyticsData{};
    AddFinish(AddLevelKey(QuorvantaAnalytics::Create("g_game_finish"), KeyOf(match)), match, counters)
        .AddParam(P::Result, ResultText(match.ScoreController().MatchResult()))
        .Send(false, "SendFinish");
}
void GameAnalytics::SendFirstMove(const GameInstance& match, const GameInstanceAnalyticsData& data) {
    AddTurn(AddLevelKey(QuorvantaAnalytics::Create("g_first_move"), KeyOf(match)), data).Send(false, "SendFirstMove");
}
void GameAnalytics::SendMistake(const GameInstance& match, const GameInstanceAnalyticsData& data,
                                int tilesPlacedThisTurn, int mistakesThisTurn, const std::string& mistakeType) {
    // The counters in `data` are totals, while the two this-turn numbers and the type come from
    // the caller.
    AddTurn(AddLevelKey(QuorvantaAnalytics::Create("g_mistake"), KeyOf(match)), data)
        .AddParam(P::TilesPlacedThisTurn, tilesPlacedThisTurn)
        .AddParam(P::MistakesThisTurn, mistakesThisTurn)
        .AddParam(P::MistakeType, mistakeType)
        .Send(false, "SendMistake");
}

// ---- milestones ----

std::vector<std::string> MarketingAnalytics::MatchMilestones(std::uint32_t totalMatches) {
    // If 10 were in both lists, a total of 10 would give "solved10" and then "every10game", while
    // 20 would give only "every10game". One total can earn several events.
    std::vector<std::string> events;
    const auto& solved = AnalyticsConstants::SolvedNMatches;
    if (std::find(solved.begin(), solved.end(), totalMatches) != solved.end())
        events.push_back(Numbered(_SolvedN, totalMatches));
    // Zero is divisible by every number, so without this return a player with no matches would
    // earn every repeating milestone.
    if (totalMatches == 0) return events;
    // The list must not hold 0, since the remainder below would divide by it.
    for (const std::uint32_t n : AnalyticsConstants::EveryNMatches)
        if (totalMatches % n == 0) events.push_back(Numbered(_EveryNgame, n));
    return events;
}

// Only an exact hit counts: a total that jumps past a listed number earns nothing for it.
std::optional<std::string> MarketingAnalytics::MoveMilestone(std::uint32_t userMoves) {
    const auto& moves = AnalyticsConstants::SubmittedMoves;
    if (std::find(moves.begin(), moves.end(), userMoves) == moves.end()) return std::nullopt;
    return Numbered(_MoveN, userMoves);
}

// Nothing records what was sent, so calling this twice at the same total sends the same milestones
// twice. Call it once per completed match, after the total has grown.
void MarketingAnalytics::TryToSendMatchCompleted() {
    if (!_saveDataManager) return;
    for (const auto& id : MatchMilestones(_saveDataManager->ProgressAnalytics().TotalMatches()))
        QuorvantaAnalytics::Create(id).Send(false, "TryToSendMatchCompleted");
}

// Follows the same rule as the match milestones: one call for each counted move, after the count
// is saved. At most one event results.
void MarketingAnalytics::TryToSendSubmittedMoves() {
    if (!_saveDataManager) return;
    if (const auto id = MoveMilestone(_saveDataManager->ProgressAnalytics().UserMovesAmount()))
        QuorvantaAnalytics::Create(*id).Send(false, "TryToSendSubmittedMoves");
}

// ---- the service ----

PendraAnalytics::PendraAnalytics(std::shared_ptr<SaveDataManager> saveDataManager)
    : saveDataManager_(std::move(saveDataManager)) {}

// A manager given to the constructor wins over the one in the project context. If neither exists,
// initialization still completes and the milestone senders do nothing.
void PendraAnalytics::OnInitialize() {
    if (!saveDataManager_) {
        std::shared_ptr<SaveDataManager> bound;
        if (core::ProjectContext::TryGetInstance(bound)) saveDataManager_ = std::move(bound);
    }
    Screen.Initialize();
    // Must follow the lookup above, because `Marketing` keeps its own pointer and would otherwise
    // stay without save data.
    Marketing.Initialize(saveDataManager_);
    SetInitialized();
}

void PendraAnalytics::SendGameHandledException(std::string_view source, wrappers::HandledExceptionReason reason,
                                               const std::optional<std::string>& obj,
                                               const std::optional<std::string>& message) {
    QuorvantaAnalytics::HandledException("game", source, reason, std::nullopt, obj, message);
}

void PendraAnalytics::SendGameHandledException(const GameHandledExceptionData& data) {
    if (data.IsEmpty()) return;
    // A missing source is sent as empty text, while a missing object or message is passed on as
    // absent. The reason goes out by name, not by number.
    QuorvantaAnalytics::GameHandledException(data.Source.value_or(""), ToString(data.Reason), data.Obj, data.Message);
}

}  // namespace game
