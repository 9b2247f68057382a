/*
 * Counts play time and offers an interstitial when enough has passed. Ad and focus events set or
 * clear freeze flags on the timer, and a closing ad may start the count again, depending on the
 * active settings. TryShowInterOnProgress stores the caller's completion, which the interstitial's
 * closed or noads state releases through CompleteWaiting. The count is begun by StartTimer, which
 * initialization does not call.
 */
#include "game/ModulesImplementation/Ads/OnProgressInterManager.hpp"

#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/wrappers/Ads/IAdsManager.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace game {

namespace {

constexpr const char* kPlacement = "gamescreen";
// A show is requested even when no ad is ready, but under this second name.
constexpr const char* kPlacementNotReady = "gamescreen_progress_is_ready_false";

// Null when no context consulted binds the service; the members filled from it are checked before
// use.
template <class T>
std::shared_ptr<T> Bound(bool orWrappers) {
    std::shared_ptr<T> service;
    if (core::ProjectContext::IsProjectContext() && core::ProjectContext::TryGetInstance(service)) return service;
    if (orWrappers) (void)wrappers::WrapperContext::TryGetInstance(service);
    return service;
}

}  // namespace

// The timer stands still for any nonzero combination of flags, so each cause must be cleared
// before counting resumes.
OnProgressInterManager::OnProgressInterManager(std::shared_ptr<wrappers::IAdsManager> adsManager,
                                               std::shared_ptr<wrappers::IZellAppController> appController,
                                               std::shared_ptr<OnProgressInterShowSettingsProvider> settingsProvider,
                                               Timer::Clock clock)
    : _adsManager(std::move(adsManager)),
      _zellAppController(std::move(appController)),
      _settingsProvider(std::move(settingsProvider)),
      _timer([](const OnProgressInterFreezeFlags& flags) { return flags != OnProgressInterFreezeFlags::None; },
             TimerTickInterval, std::move(clock)) {}

void OnProgressInterManager::OnInitialize() {
    if (!_adsManager) _adsManager = Bound<wrappers::IAdsManager>(true);
    if (!_zellAppController) _zellAppController = Bound<wrappers::IZellAppController>(true);
    if (!_settingsProvider) _settingsProvider = Bound<OnProgressInterShowSettingsProvider>(false);
    if (_adsManager) {
        interstitialConnection_ =
            _adsManager->InterstitialStateChanged.Connect([this](wrappers::AdState s) { OnInterstitialState(s); });
        rewardedConnection_ =
            _adsManager->RewardedStateChanged.Connect([this](wrappers::AdState s) { OnRewardedState(s); });
        crossPromoConnection_ =
            _adsManager->CrossPromoStateChanged.Connect([this](wrappers::CrossPromoState s) { OnCrossPromoState(s); });
    }
    if (_zellAppController)
        focusConnection_ =
            _zellAppController->EngineFocusChanged.Connect([this](bool focus) { OnFocusChanged(focus); });
    SetInitialized();
}

OnProgressInterShowSettings OnProgressInterManager::ShowSettings() const {
    return _settingsProvider ? _settingsProvider->ActiveSettings() : OnProgressInterShowSettings{};
}

void OnProgressInterManager::StartTimer() { _timer.Restart(); }

// With false the timer stays stopped, whereas the closing handlers pass true to count on from 0.
void OnProgressInterManager::DisableTimer() { _timer.Reset(false); }

void OnProgressInterManager::TryShowInterOnProgress(std::function<void()> onComplete) {
    // The interval must be exceeded: at 180, a time of 180 completes at once and 181 goes on. It
    // is read at each request, so updated settings apply to the next one.
    if (!(_timer.Time() > static_cast<float>(ShowSettings().ShowInterval)) || !_adsManager) {
        if (onComplete) onComplete();
        return;
    }
    // One show at a time: a second request while the first waits for its ad completes at once,
    // so neither caller's completion is lost.
    if (_onComplete) {
        if (onComplete) onComplete();
        return;
    }
    // Stored before the show, so a state reported during the call already finds it.
    _onComplete = std::move(onComplete);
    // Readiness is the ads implementation's; a manager without it counts as not ready.
    auto* implementation = dynamic_cast<wrappers::IAdsImplementation*>(_adsManager.get());
    const bool ready = implementation && implementation->IsInterstitialReady(kPlacement);
    // The weak token is tested before the manager is touched. The same state may also arrive
    // through the connected event; a completion still runs once, because CompleteWaiting empties
    // it.
    _adsManager->ShowInterstitial(ready ? kPlacement : kPlacementNotReady,
                                  [this, life = std::weak_ptr<const bool>(life_)](wrappers::AdState state) {
                                      if (!life.expired()) OnInterstitialState(state);
                                  });
}

void OnProgressInterManager::SetTimerFreezeFlag(OnProgressInterFreezeFlags flag, bool flagState) {
    // Only the given bit changes: losing focus (8) during an ad (2) gives 10, and clearing 2
    // leaves 8, still frozen.
    auto flags = static_cast<std::uint32_t>(_timer.FreezeStateData());
    if (flagState) flags |= static_cast<std::uint32_t>(flag);
    else flags &= ~static_cast<std::uint32_t>(flag);
    if (flags == static_cast<std::uint32_t>(_timer.FreezeStateData())) return;
    _timer.SetFreezeStateData(static_cast<OnProgressInterFreezeFlags>(flags));
}

void OnProgressInterManager::CompleteWaiting() {
    // Emptied before the call, so the completion may itself request another show.
    if (auto onComplete = std::exchange(_onComplete, nullptr)) onComplete();
}

void OnProgressInterManager::OnInterstitialState(wrappers::AdState state) {
    switch (state) {
        // No ad was seen, so the count is left as it is and a later request can try again.
        case wrappers::AdState::noads: CompleteWaiting(); break;
        case wrappers::AdState::shown: SetTimerFreezeFlag(OnProgressInterFreezeFlags::AdsShown, true); break;
        case wrappers::AdState::closed:
            SetTimerFreezeFlag(OnProgressInterFreezeFlags::AdsShown, false);
            // An interstitial this manager waits for restarts the count whatever the settings say;
            // others do so only if AllIntersAffectsInterval is set. This must precede
            // CompleteWaiting, which empties _onComplete, and lets the completion see a fresh
            // count.
            if (_onComplete || ShowSettings().AllIntersAffectsInterval) _timer.Reset(true);
            CompleteWaiting();
            break;
        default: break;
    }
}

void OnProgressInterManager::OnRewardedState(wrappers::AdState state) {
    if (state == wrappers::AdState::shown) {
        SetTimerFreezeFlag(OnProgressInterFreezeFlags::AdsShown, true);
    } else if (state == wrappers::AdState::closed) {
        SetTimerFreezeFlag(OnProgressInterFreezeFlags::AdsShown, false);
        // No completion is released here: a waiting request ends only with an interstitial's
        // state.
        if (ShowSettings().RewardedAffectsInterval) _timer.Reset(true);
    }
}

void OnProgressInterManager::OnCrossPromoState(wrappers::CrossPromoState state) {
    if (state == wrappers::CrossPromoState::shown) {
        SetTimerFreezeFlag(OnProgressInterFreezeFlags::AdsShown, true);
    } else if (state == wrappers::CrossPromoState::closed) {
        SetTimerFreezeFlag(OnProgressInterFreezeFlags::AdsShown, false);
        // With the setting off the promotion merely pauses the count: 100 seconds before it go on
        // from 100 after it.
        if (ShowSettings().CrossPromoAffectsInterval) _timer.Reset(true);
    }
}

void OnProgressInterManager::OnFocusChanged(bool hasFocus) {
    SetTimerFreezeFlag(OnProgressInterFreezeFlags::ApplicationNotFocused, !hasFocus);
}

}  // namespace game
