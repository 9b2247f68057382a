#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"
#include "game/Game/Match/TutorialSettings.hpp"
#include "game/SaveData/GameInstanceAnalyticsData.hpp"
#include "game/SaveData/GameProgressAnalyticsData.hpp"
#include "modules/core/Utils/IFallbackData.hpp"
#include "modules/rewarded/Manager/RewardedTypes.hpp"
#include "modules/wrappers/Ads/IAdsManager.hpp"

namespace ui {
class IWindowsManager;
}

namespace game {

class GameInstance;

// The app's services a match talks to. The application shell implements them; tests use doubles.

// The ads' own states, as the native side reports them.
using AdState = wrappers::AdState;

// The ads as a match sees them. Its events are the app ads manager's own (a shared virtual base).
class IAdsManager : public virtual wrappers::IAdsEvents {
public:
    virtual bool IsInterstitialReady(std::string_view placement) = 0;
    virtual bool ShowInterstitial(std::string_view placement) = 0;
    virtual bool IsRewardedEnable() const = 0;
    // While a rewarded or an interstitial ad is on screen.
    virtual bool IsRewardedShown() const = 0;
    virtual bool IsInterstitialShown() const = 0;
    virtual void SetBannerNormalizedRect(engine::Rect rect, bool force) = 0;
    virtual void TryShowBanner() = 0;
    // The player's total level attempts, for the ads provider; the game mode hands it over at
    // each start.
    virtual void SetLevelAttempt(int /*levelAttempt*/) {}
};

using RewardedState = rewarded::RewardedState;

// The outcome of one reward request.
struct RewardRequestCompletionData {
    bool AdCompleted = false;
    // FinallyDone or Error.
    RewardedState FinishState = RewardedState::Error;
    int RewardsCount = 0;
    std::optional<rewarded::RewardedAdditionalData> AdditionalData = std::nullopt;
    // What went wrong, with an Error end; may be null.
    std::shared_ptr<core::IFallbackData> FallbackData = nullptr;
};

class IRewardedFacade : public virtual base::Object {
public:
    // False when the request is refused because another one is in progress: then
    // `requestCompletedCallback` is called at once with an Error end and no reward, and
    // `adCompletedCallback` never.
    [[nodiscard]] virtual bool GetReward(const std::string& rewardKey, std::function<void()> adCompletedCallback,
                                         std::function<void(RewardRequestCompletionData)> requestCompletedCallback) = 0;
};

// The window manager as the match sees it.
class IWindowsManager : public virtual base::Object {
public:
    // Whether the window on top is the game window (its controller or one derived from it).
    virtual bool IsGameWindowOnTop() const = 0;
    virtual std::function<void()> OnEscape() const = 0;
    virtual void SetOnEscape(std::function<void()> handler) = 0;
    // The screens' own manager behind it, for windows the match opens over itself (the result
    // page); null when there is none.
    virtual ui::IWindowsManager* UiManager() const { return nullptr; }
};

// The save data the match reads and counts into.
class IMatchProgress : public virtual base::Object {
public:
    virtual GameProgressAnalyticsData& ProgressAnalytics() = 0;
    virtual void SaveProgressAnalytics() = 0;
    virtual bool WasOnboardingCompleted() const = 0;
    virtual bool WasTutorialCompleted() const = 0;
    // Completes the tutorial at the second move.
    virtual void IncrementTutorialMovesAmount() = 0;
};

// Writes the running match into its saved record.
class IGameInstanceSaver : public virtual base::Object {
public:
    virtual void Init(GameInstance& gameInstance) = 0;
    virtual void Save() = 0;
    // The counters of the saved match, or null when there is no record.
    virtual GameInstanceAnalyticsData* AnalyticsData() = 0;
};

class IGameAnalytics : public virtual base::Object {
public:
    virtual void SendMistake(const GameInstance& gameInstance, const GameInstanceAnalyticsData& analyticsData,
                             int tilesPlacedThisTurn, int mistakesThisTurn, const std::string& mistakeType) = 0;
    virtual void SendFirstMove(const GameInstance& gameInstance, const GameInstanceAnalyticsData& analyticsData) = 0;
    virtual void TryToSendSubmittedMoves() = 0;
};

// The interstitial between moves.
class IGsInterController : public virtual base::Object {
public:
    virtual void Initialize(GameInstance& gameInstance) = 0;
    // Ends at once when no interstitial is due.
    virtual engine::Routine ShowGsInter(int cellsLeftOnMoveStart) = 0;
    virtual void Dispose() = 0;
};

// The game mode's handlers of the match's end.
class IGameModeController : public virtual base::Object {
public:
    virtual void OnLevelCompleted(GameInstance& gameInstance) = 0;
    virtual void OpenWinScreen(GameInstance& gameInstance, IWindowsManager& windowsManager) = 0;
};

struct MatchServices {
    std::shared_ptr<IAdsManager> AdsManager;
    std::shared_ptr<IRewardedFacade> RewardedFacade;
    std::shared_ptr<IMatchProgress> Progress;
    std::shared_ptr<IGameAnalytics> Analytics;
    std::shared_ptr<IGameModeController> GameModeController;
    std::function<std::shared_ptr<IGsInterController>()> CreateGsInterController;
    TutorialSettings Tutorial;
    // Whether the device is a tablet (the banner area is only handed to the ads on phones).
    bool IsTablet = false;
};

}  // namespace game
