#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/uielements/UI/Banner/BaseBanner.hpp"

namespace tournaments {

class TournamentsController;
class TournamentsLocalizationController;

// The card's visible content: the countdown, the description, the badge, and the running and
// finished looks.
class TournamentsBannerView : public engine::Component {
public:
    virtual std::string GetBannerTypeString() const { return "Default"; }
    virtual void SetTimerSize() {}

    // Once per view.
    void Initialize(TournamentsController* controller, std::shared_ptr<TournamentsLocalizationController> texts);
    bool IsInitialized() const noexcept { return initialized_; }
    void EnableActiveState(bool isActive);
    void UpdateDescription();
    void UpdateBadge();
    void StartTimer();
    void StopTimer();
    bool IsTimerRunning() const noexcept { return timer_.IsRunning(); }
    // The zero duration of a finished tournament.
    void SetZeroTimer();

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _additionalDescription;
    engine::Ref<engine::Label> _descriptionLabel;
    engine::Ref<engine::GameObject> _timerTextContainer;
    engine::Ref<engine::Label> _timerLabel;
    engine::Ref<engine::GameObject> _badgeContainer;
    engine::Ref<engine::GameObject> _activeState;
    engine::Ref<engine::GameObject> _finishedState;
    std::string EventId;

protected:
    void OnDestroy() override { StopTimer(); }

private:
    engine::Routine Countdown(std::int64_t finishDate, engine::Ref<engine::Label> label);

    TournamentsController* controller_ = nullptr;
    std::shared_ptr<TournamentsLocalizationController> texts_;
    bool initialized_ = false;
    engine::RoutineHandle timer_;
};

// Keeps a round card's timer within its widest size.
class TournamentBannerTimerSizeFitter : public engine::Component {
public:
    static constexpr float _DeltaForApplying = 1.0f;

    void Apply();
    // The rectangle's size changed.
    void OnSizeChanged();

    float maxSize = 0;
    engine::Ref<engine::LayoutElement> _rootLayoutElement;
    engine::Ref<engine::RectTransform> _rootRect;
    engine::Ref<engine::Label> _timerLabel;

protected:
    void LateUpdate() override { OnSizeChanged(); }

private:
    float cachedWidth_ = -1;
};

class TournamentsBannerRoundView : public TournamentsBannerView {
public:
    std::string GetBannerTypeString() const override { return "Round"; }
    void SetTimerSize() override {
        if (auto* fitter = _fitter.Get()) fitter->Apply();
    }

    engine::Ref<TournamentBannerTimerSizeFitter> _fitter;
};

// The tournaments card in the main menu's carousel: the running tournament with its countdown,
// the finished one as a stub once its card was seen, or nothing.
class TournamentsBanner : public uielements::BaseBanner<TournamentsBannerView> {
public:
    bool IsBannerAllowed() const noexcept { return isBannerAllowed_; }
    // Recomputes the banner's state, badge and description.
    void SetIsBannerAllowed(bool value);
    TournamentsBannerView* View() const { return _bannerView.get(); }

protected:
    void OnStateUpdated() override;
    void OnInitialize() override;
    void OnBecomeVisible() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnFocused() override;
    void UpdateBannerState() override;
    void OnDestroy() override;

    // Points the base at a view that its scene object owns.
    void AdoptView(TournamentsBannerView* view);

private:
    void Refresh();
    bool ValidateView();
    void DestroyView();
    void HookButton();
    void UnhookButton();
    void OnBannerClicked();

    bool isBannerAllowed_ = false;
    bool initialized_ = false;
    TournamentsController* controller_ = nullptr;
    base::ScopedConnection userChanged_;
    base::ScopedConnection updated_;
    base::ScopedConnection click_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tournaments
