#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Object.hpp"
#include "game/Game/Levels/LevelKey.hpp"
#include "game/Game/Levels/LevelsProviders.hpp"
#include "game/Game/Match/MatchServices.hpp"
#include "game/Game/Match/TutorialSettings.hpp"
#include "game/GameMode/GameMode.hpp"
#include "game/ModulesImplementation/EventsCore/IEventsCoreFacade.hpp"
#include "game/ModulesImplementation/Tournaments/ITournamentsFacade.hpp"
#include "game/SaveData/GameInstanceAnalyticsData.hpp"
#include "game/UI/Windows/WinScreen/EventWinScreenData.hpp"
#include "modules/rateus/Controller/IRateUsController.hpp"

namespace game {

class GameInstance;
class SaveDataManager;

// What the game modes need of the rest of the app. The application shell, the game screens and
// the feature modules implement these; tests use doubles.

// The rate prompt is the rate-us module's.
using RateUsPlacement = rateus::RateUsPlacement;
using RateUsEventType = rateus::RateUsEventType;
using IRateUsController = rateus::IRateUsController;

// The game's analytics senders the modes use.
class IGameModeAnalytics : public virtual base::Object {
public:
    virtual void SendStart(std::string_view placement, const LevelKey& levelKey) = 0;     // "g_game_start"
    virtual void SendContinue(std::string_view placement, const LevelKey& levelKey) = 0;  // "g_game_continue"
    virtual void SendFinish(const GameInstance& gameInstance,
                            const GameInstanceAnalyticsData* analyticsData) = 0;  // "g_game_finish"
    virtual void SendQuit(const GameInstance& gameInstance,
                          const GameInstanceAnalyticsData* analyticsData) = 0;            // "g_game_quit"
    virtual void SendScreenAction(std::string_view screen, std::string_view action) = 0;  // "g_screen_action"
    // The marketing milestones of completed matches.
    virtual void TryToSendMatchCompleted() = 0;
};

class ISceneLoader : public virtual base::Object {
public:
    virtual void LoadScene(ProjectScenes scene) = 0;
    virtual void LoadSceneAsync(ProjectScenes scene) = 0;
};

// The result window as its buttons' handler sees it.
class IWinScreenWindow : public virtual base::Object {
public:
    virtual std::string ScreenId() const = 0;
};

struct WinScreenSettings {
    enum class WindowType : std::int32_t { Win = 0, Lose = 1, Tie = 2 };

    int UserScore = 0;
    int OpponentScore = 0;
    game::GameMode GameMode = GameMode::Default;
    bool IsInterstitial = true;
    // The colours the page is painted with; null keeps the template's.
    std::shared_ptr<const EventWinScreenData> EventData;
    std::function<void(IWinScreenWindow&, WinScreenButton)> OnButtonClick;
    // Label keys per button; the page keeps its own labels.
    std::map<WinScreenButton, std::string> ButtonSettings;

    WindowType Type() const {
        if (UserScore > OpponentScore) return WindowType::Win;
        return UserScore < OpponentScore ? WindowType::Lose : WindowType::Tie;
    }
};

struct WinScreenButtonConfig {
    std::string LocalizationKey;
    bool IsPrimary = false;
    std::function<void()> Callback;
};

struct WinScreenButtonsCallbacks {
    std::function<void()> NextLevel;
    std::function<void()> MainMenu;
};

// Opens the result page. Without one bound, the default mode opens the result window through
// the match's window manager.
class IResultWindowOpener : public virtual base::Object {
public:
    // Opens the result window as a page.
    virtual void OpenWinScreen(WinScreenSettings settings, IWindowsManager* windowsManager) = 0;
};

struct GameModeServices {
    std::shared_ptr<game::SaveDataManager> SaveDataManager;
    std::shared_ptr<LevelsFromBlockProvider> LevelsProvider;
    TutorialSettings Tutorial;
    std::shared_ptr<IRateUsController> RateUs;
    std::shared_ptr<IRewardedFacade> RewardedFacade;
    std::shared_ptr<IAdsManager> AdsManager;
    // What the interstitial before a game asks (whether the onboarding is done).
    std::shared_ptr<IMatchProgress> Progress;
    std::shared_ptr<IGameModeAnalytics> Analytics;
    std::shared_ptr<ISceneLoader> Scenes;
    std::shared_ptr<IResultWindowOpener> ResultWindow;
    // The live events and the tournaments: the do-nothing facades, or none, while a feature is
    // absent.
    std::shared_ptr<IEventsCoreFacade> EventsCore;
    std::shared_ptr<ITournamentsFacade> Tournaments;
};

}  // namespace game
