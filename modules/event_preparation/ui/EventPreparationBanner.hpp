#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/event_preparation/Data/EventPreparationRecords.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"
#include "modules/events_core/Ui/Banner/EventBannerBase.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsLocalizedLabelText.hpp"
#include "modules/events_core/Ui/Common/Components/CommonUiTimer.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"

namespace event_preparation {

class EventPreparationController;
class EventPreparationBanner;
class PreparationEvent;

// What a banner does on a tap and how its countdown runs.
class EventPreparationBannerStrategyBase {
public:
    static constexpr std::int64_t _MinLoadingTimeMs = 1000;

    explicit EventPreparationBannerStrategyBase(EventPreparationBanner& banner);
    virtual ~EventPreparationBannerStrategyBase();

    EventPreparationBanner& Banner;
    PreparationEvent* Event() const;
    std::shared_ptr<EventPreparationController> Controller() const;

    virtual void Initialize(std::uint32_t eventId) = 0;
    virtual void OnClick() = 0;
    virtual void OnStateChanged(PreparationEventState state) = 0;
    virtual void OnDestroyed() {}

    void OnSubscribe() {}
    void OnUnsubscribe();
    void TryOpenEvent();
    void OnResourcesLoaded(events_core::PackageCallbackReason reason);
    bool IsWaitingForResources() const { return resourcesConnection_.has_value(); }

protected:
    std::uint32_t eventId_ = 0;

private:
    std::chrono::steady_clock::time_point _startLoadingTime;
    std::optional<base::ScopedConnection> resourcesConnection_;
    // Shared with the loading screen's closing and the delayed act: a hand-closed loading
    // screen drops the result, and a gone banner acts no more.
    std::shared_ptr<bool> pending_;
};

class EventPreparationBannerStrategyDefault final : public EventPreparationBannerStrategyBase {
public:
    using EventPreparationBannerStrategyBase::EventPreparationBannerStrategyBase;
    void Initialize(std::uint32_t eventId) override;
    void OnClick() override { TryOpenEvent(); }
    void OnStateChanged(PreparationEventState state) override;
};

// The preparation event's banner in the main-menu carousel: artwork, countdown and a play
// button; a tap opens the event screen, downloading its resources first when needed.
class EventPreparationBanner : public events_core::EventBannerBase {
public:
    engine::Ref<events_core::CommonUiTimer> _timer;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _playButton;
    engine::Ref<engine::GameObject> _secondButton;
    engine::Ref<events_core::CommonEventsThemedColorList> _commonEventsThemedColorList;
    std::vector<engine::Ref<events_core::CommonEventsLocalizedLabelText>> _commonEventsLocalizedLabelTextList;

    const std::string& BannerType() const override { return _bannerType; }
    void Configure(std::shared_ptr<events_core::IBannerHolder> holder, std::uint32_t eventId) override;
    void OnFocusChanged(bool isFocus) override;
    void Show(std::function<void()> onDone) override;
    void Hide(std::function<void()> onDone) override;

    PreparationEvent* Event() const;
    EventPreparationBannerStrategyBase* Strategy() const { return _strategy.get(); }
    // The template check the package validator runs: every event this system accepts passes.
    static bool IsDataValid(std::optional<std::string>& error) {
        error.reset();
        return true;
    }

    void OnClick();

protected:
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnDestroy() override;

private:
    std::unique_ptr<EventPreparationBannerStrategyBase> _strategy;
    std::optional<base::EventToken> clickToken_;
};

}  // namespace event_preparation
