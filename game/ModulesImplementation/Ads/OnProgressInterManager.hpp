#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/Event.hpp"
#include "game/ModulesImplementation/Ads/OnProgressInterShowSettingsProvider.hpp"
#include "game/Utils/Timer.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/wrappers/Ads/AdsTypes.hpp"

namespace wrappers {
class IAdsManager;
class IZellAppController;
}  // namespace wrappers

namespace game {

// Why the play-time count stands still; any flag set freezes it.
enum class OnProgressInterFreezeFlags : std::uint32_t {
    None = 0,
    GameWindowNotOnTop = 1,
    AdsShown = 2,
    ApplicationPaused = 4,
    ApplicationNotFocused = 8
};

constexpr OnProgressInterFreezeFlags operator|(OnProgressInterFreezeFlags a, OnProgressInterFreezeFlags b) noexcept {
    return static_cast<OnProgressInterFreezeFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// A pacer of interstitials by play time: the count pauses while an ad is on screen or the app is
// away, and a show is offered on "gamescreen" only once more than the configured interval has
// passed since the last one.
class OnProgressInterManager : public core::QInitializeBase {
public:
    static constexpr const char* LogTag = "[progress_inter]";
    static constexpr float TimerTickInterval = 1;

    // Services not given are taken from the project context (the ads manager and the app
    // controller from the wrappers' context where the project has none) at initialization. The
    // clock is the timer's (tests hand in their own).
    OnProgressInterManager(std::shared_ptr<wrappers::IAdsManager> adsManager = nullptr,
                           std::shared_ptr<wrappers::IZellAppController> appController = nullptr,
                           std::shared_ptr<OnProgressInterShowSettingsProvider> settingsProvider = nullptr,
                           Timer::Clock clock = {});

    // The provider's active settings; the defaults while there is no provider.
    OnProgressInterShowSettings ShowSettings() const;
    // From 0.
    void StartTimer();
    // Stopped at 0.
    void DisableTimer();
    // Completes at once while no more than the interval has passed or another request waits for
    // its ad; else shows an interstitial and completes when it closes or none can be shown.
    void TryShowInterOnProgress(std::function<void()> onComplete);
    void SetTimerFreezeFlag(OnProgressInterFreezeFlags flag, bool flagState);

    // The counted play time, in seconds.
    float ElapsedTime() const { return _timer.Time(); }
    OnProgressInterFreezeFlags FreezeFlags() const { return _timer.FreezeStateData(); }

protected:
    void OnInitialize() override;

private:
    void OnInterstitialState(wrappers::AdState state);
    void OnRewardedState(wrappers::AdState state);
    void OnCrossPromoState(wrappers::CrossPromoState state);
    void OnFocusChanged(bool hasFocus);
    void CompleteWaiting();

    std::shared_ptr<wrappers::IAdsManager> _adsManager;
    std::shared_ptr<wrappers::IZellAppController> _zellAppController;
    std::shared_ptr<OnProgressInterShowSettingsProvider> _settingsProvider;
    std::function<void()> _onComplete;
    TimerFreezable<OnProgressInterFreezeFlags> _timer;
    base::ScopedConnection interstitialConnection_;
    base::ScopedConnection rewardedConnection_;
    base::ScopedConnection crossPromoConnection_;
    base::ScopedConnection focusConnection_;
    // Show callbacks may come after this manager is gone.
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace game
