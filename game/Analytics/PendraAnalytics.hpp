#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "base/TypeKey.hpp"
#include "game/Analytics/GameHandledExceptionData.hpp"
#include "game/Game/Levels/LevelKey.hpp"
#include "game/Game/Match/MatchServices.hpp"
#include "game/GameMode/GameModeServices.hpp"
#include "game/SaveData/GameInstanceAnalyticsData.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/wrappers/Analytics/HandledExceptionReason.hpp"

namespace ui {
class IWindowController;
}

namespace game {

class GameInstance;
class SaveDataManager;

// Extra pairs of a screen event; a pair with an empty value is left out.
using AnalyticsExtra = std::vector<std::pair<std::string, std::string>>;

class TutorialAnalytics {
public:
    void SendDisplay(int screen);                          // "g_tutorial_display"
    void SendAction(int screen, std::string_view action);  // "g_tutorial_action"
    void SendFinish();                                     // "g_tutorial_finish"
};

class HintAnalytics {
public:
    void SendNeeded(const LevelKey& levelKey);                        // "g_hint_needed"
    void SendAdd(const LevelKey& levelKey, std::string_view reason);  // "g_hint_add"
    void SendUse(const LevelKey& levelKey);                           // "g_hint_use"
};

// The screens the player moves through. A window opening (or coming back to the top) is reported
// when it is of a reported kind, differs from the last window and is not the first of the run.
class ScreenAnalytics {
public:
    // Whether a window is of a reported kind; each screen family adds its own.
    using ReportedKind = std::function<bool(const ui::IWindowController&)>;
    static void RegisterReportedKind(ReportedKind kind);
    // The reported id of the window: its screen id when it is of a reported kind, else empty.
    static std::string ReportedId(const ui::IWindowController& window);

    ~ScreenAnalytics();
    // Follows every window manager's opened windows.
    void Initialize();
    void OnWindowShown(const ui::IWindowController& window);
    // The rule itself, for a window whose ids are known.
    void OnScreenShown(const std::string& reportedId, const std::string& screenId);

    void SendScreen(std::string_view screen, std::string_view placement, const AnalyticsExtra& extra = {});
    void SendScreenAction(std::string_view screen, std::string_view action, const AnalyticsExtra& extra = {});

private:
    std::string _prevScreenId;
    base::EventToken openToken_{};
    bool subscribed_ = false;
};

class GameAnalytics {
public:
    void SendStart(std::string_view placement, const LevelKey& levelKey);                  // "g_game_start"
    void SendContinue(std::string_view placement, const LevelKey& levelKey);               // "g_game_continue"
    void SendQuit(const GameInstance& match, const GameInstanceAnalyticsData* data);       // "g_game_quit"
    void SendFinish(const GameInstance& match, const GameInstanceAnalyticsData* data);     // "g_game_finish"
    void SendFirstMove(const GameInstance& match, const GameInstanceAnalyticsData& data);  // "g_first_move"
    void SendMistake(const GameInstance& match, const GameInstanceAnalyticsData& data, int tilesPlacedThisTurn,
                     int mistakesThisTurn, const std::string& mistakeType);  // "g_mistake"
};

// The marketing milestones of completed matches and counted moves, read from the saved totals.
class MarketingAnalytics {
public:
    static constexpr std::string_view _SolvedN = "solved{0}";
    static constexpr std::string_view _EveryNgame = "every{0}game";
    static constexpr std::string_view _MoveN = "move{0}";

    void Initialize(std::shared_ptr<SaveDataManager> saveDataManager) { _saveDataManager = std::move(saveDataManager); }
    void TryToSendMatchCompleted();
    void TryToSendSubmittedMoves();

    // The milestone events a total earns, in sending order.
    static std::vector<std::string> MatchMilestones(std::uint32_t totalMatches);
    static std::optional<std::string> MoveMilestone(std::uint32_t userMoves);

private:
    std::shared_ptr<SaveDataManager> _saveDataManager;
};

// The game's own analytics: the match, hints, screens, the guided match and the marketing
// milestones, and the game's handled failures. Every event goes out at once through the
// analytics sender, without consent parameters. Main thread.
class PendraAnalytics : public core::QInitializeBase, public IGameAnalytics, public IGameModeAnalytics {
public:
    using Dependencies = base::TypeList<SaveDataManager>;
    static constexpr std::string_view _LogTag = "[GameAnalytics]";

    // The save data is given outright or looked up in the project context at initialization.
    explicit PendraAnalytics(std::shared_ptr<SaveDataManager> saveDataManager = nullptr);

    TutorialAnalytics Tutorial;
    ScreenAnalytics Screen;
    GameAnalytics Game;
    HintAnalytics Hint;
    MarketingAnalytics Marketing;

    static void SendGameHandledException(std::string_view source, wrappers::HandledExceptionReason reason,
                                         const std::optional<std::string>& obj,
                                         const std::optional<std::string>& message);
    // Nothing for an empty value.
    static void SendGameHandledException(const GameHandledExceptionData& data);

    // The match's senders.
    void SendMistake(const GameInstance& gameInstance, const GameInstanceAnalyticsData& analyticsData,
                     int tilesPlacedThisTurn, int mistakesThisTurn, const std::string& mistakeType) override {
        Game.SendMistake(gameInstance, analyticsData, tilesPlacedThisTurn, mistakesThisTurn, mistakeType);
    }
    void SendFirstMove(const GameInstance& gameInstance, const GameInstanceAnalyticsData& analyticsData) override {
        Game.SendFirstMove(gameInstance, analyticsData);
    }
    void TryToSendSubmittedMoves() override { Marketing.TryToSendSubmittedMoves(); }

    // The modes' senders.
    void SendStart(std::string_view placement, const LevelKey& levelKey) override {
        Game.SendStart(placement, levelKey);
    }
    void SendContinue(std::string_view placement, const LevelKey& levelKey) override {
        Game.SendContinue(placement, levelKey);
    }
    void SendFinish(const GameInstance& gameInstance, const GameInstanceAnalyticsData* analyticsData) override {
        Game.SendFinish(gameInstance, analyticsData);
    }
    void SendQuit(const GameInstance& gameInstance, const GameInstanceAnalyticsData* analyticsData) override {
        Game.SendQuit(gameInstance, analyticsData);
    }
    void SendScreenAction(std::string_view screen, std::string_view action) override {
        Screen.SendScreenAction(screen, action);
    }
    void TryToSendMatchCompleted() override { Marketing.TryToSendMatchCompleted(); }

protected:
    void OnInitialize() override;

private:
    std::shared_ptr<SaveDataManager> saveDataManager_;
};

}  // namespace game
