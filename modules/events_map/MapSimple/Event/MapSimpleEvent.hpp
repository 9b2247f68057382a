/*
 * Models a single configured map event from its start conditions to its termination.
 * MapSimpleEvent owns the configuration copy and the helpers for progress, packages, awards and
 * state, and hands them out by reference, so callers reach everything through the event. The
 * finish conditions reduce a timeout or a completed progress to a MapSimpleFinishReason delivered
 * through one callback, and the state controller has OnFinishReached to take such a reason.
 * SubControllerProcessor creates event instances from configurations and can hold terminated ones
 * until ReleaseRetired drops them.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "base/Event.hpp"
#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/Analytics/CommonEventBannerAnalytics.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_CommonSubmodules/EventsProcessor/CommonEventsProcessorBase.hpp"
#include "modules/events_core/Core/_CommonSubmodules/EventsProcessor/ICommonEventInstance.hpp"
#include "modules/events_core/Core/_CommonSubmodules/StartConditions/EventStartConditions.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/events_map/MapSimple/Data/MapSimpleDataProviders.hpp"
#include "modules/events_map/MapSimple/Packages/MapSimpleEventPackages.hpp"
#include "modules/events_map/MapSimple/Progress/MapSimpleEventProgress.hpp"

namespace events_map {

// The state controller below keeps only references to these two types, so their names are enough
// here and the header need not include the controller's own header.
class MapSimpleController;
class MapSimpleEvent;

// Common shape of a finish condition: a derived class decides when it is met, and listeners learn
// of it through OnFinish, which carries the reason. The virtual destructor lets a condition be
// deleted through this base.
class MapSimpleEventFinishConditionBase {
public:
    virtual ~MapSimpleEventFinishConditionBase() = default;
    virtual MapSimpleFinishReason Reason() const = 0;
    base::Event<MapSimpleFinishReason> OnFinish;
};

class MapSimpleEventFinishConditionTimeout final : public MapSimpleEventFinishConditionBase {
public:
    // Stop runs here while timer_ and the inherited OnFinish still exist; both are destroyed only
    // after this body returns.
    ~MapSimpleEventFinishConditionTimeout() override { Stop(); }
    MapSimpleFinishReason Reason() const override { return MapSimpleFinishReason::Timeout; }
    void Start(std::uint32_t targetTime);
    void Stop();
    // A non-null timer_ is the whole record of a running check, so Start and Stop have to keep the
    // pointer in step with the real state.
    bool IsRunning() const { return timer_ != nullptr; }

private:
    events_core::EventsTimerBehaviour::Timer timer_;
};

class MapSimpleEventFinishConditionComplete final : public MapSimpleEventFinishConditionBase {
public:
    MapSimpleFinishReason Reason() const override { return MapSimpleFinishReason::Complete; }
    void Start(MapSimpleEventProgressController& progress);
    // Drops only the subscription made by Start; the progress object is not owned here and stays
    // untouched.
    void Stop() { connection_.Disconnect(); }

private:
    base::ScopedConnection connection_;
};

// Bundles both conditions behind one callback. They are started separately, so an event can wait
// for completion while no timeout is being checked.
class MapSimpleEventFinishConditions {
public:
    // Belongs before either StartCheck call: until a callback is stored, OnReached discards the
    // reason without a trace.
    void Initialize(std::function<void(MapSimpleFinishReason)> callback);
    void StartCheckTimeout(std::uint32_t finishDate) { timeout_.Start(finishDate); }
    void StartCheckComplete(MapSimpleEventProgressController& progress) { complete_.Start(progress); }
    // Leaves the completion check connected; use StopAll when neither condition may report any
    // more.
    void StopCheckTimeout() { timeout_.Stop(); }
    void StopAll() {
        timeout_.Stop();
        complete_.Stop();
    }
    bool IsTimeoutRunning() const { return timeout_.IsRunning(); }

private:
    void OnReached(MapSimpleFinishReason reason) {
        // Calling an empty std::function throws std::bad_function_call, hence the test.
        if (callback_) callback_(reason);
    }
    MapSimpleEventFinishConditionTimeout timeout_;
    MapSimpleEventFinishConditionComplete complete_;
    std::function<void(MapSimpleFinishReason)> callback_;
    // Declared last and so destroyed first, while callback_ and both conditions are still alive.
    std::vector<base::ScopedConnection> connections_;
};

// The state machine of one map event: waiting, running, finished and terminated.
class MapSimpleEventStateController {
public:
    // Both arguments are kept as references, so they must outlive this object. For the event this
    // holds because it owns its state controller through a unique_ptr.
    MapSimpleEventStateController(MapSimpleController& controller, MapSimpleEvent& ev)
        : controller_(controller), ev_(ev) {}

    void Initialize(std::function<void()> onStateChanged);
    void TryLaunch();
    void OnConditionsReached();
    void AfterConditionsReached(bool isOnInitialize);
    void OnFinishReached(MapSimpleFinishReason reason);
    void OnTerminated();
    void OnBannerShown(const std::optional<std::string>& bannerType);
    void OnBannerHide();
    void OnFinishPopupOpen();
    void OnFinishPopupClosed();
    void TerminateInternal();
    bool TryShowFinishPopupFromStartScreen(std::function<void()> onDone);

    bool IsOpen() const { return isOpen_; }
    // The open flag is set from outside, whereas the finish popup flag has a getter only and
    // changes inside this class.
    void SetIsOpen(bool value) { isOpen_ = value; }
    bool IsOpenFinishPopup() const { return isOpenFinishPopup_; }

private:
    MapSimpleEventMetaData& Meta();
    void Save();
    // Does nothing until Initialize has supplied a callback, so a transition may happen earlier
    // without throwing, but nobody is told of it.
    void StateChanged() {
        if (onStateChanged_) onStateChanged_();
    }
    void Announce();
    // Termination comes first, so whoever is notified by StateChanged already sees the terminated
    // event.
    void FinishWithoutPackages() {
        TerminateInternal();
        StateChanged();
    }

    MapSimpleController& controller_;
    MapSimpleEvent& ev_;
    std::function<void()> onStateChanged_;
    bool isOpen_ = false;
    bool isOpenFinishPopup_ = false;
    bool terminatedInternal_ = false;
};

// One configured map event. Its meta record lives in the module lists and is looked up by id,
// so a list change never leaves the event holding a moved record.
class MapSimpleEvent final : public events_core::ICommonEventInstance {
public:
    // Two days in seconds: 2 * 24 * 3600 = 172800. It is passed to Terminator_ where that member
    // is declared.
    static constexpr std::uint32_t TerminateAfterSec = 172800;

    MapSimpleEvent(events_core::MasterConfigEvent config, MapSimpleController& controller,
                   std::shared_ptr<localdatastorage::LocalStorage> localStorage);
    ~MapSimpleEvent() override;

    // Taken from the configuration rather than from the meta record, so the id needs no list
    // lookup, which itself depends on the id.
    std::uint32_t EventId() const override { return Config_.Meta.EventId; }
    bool IsLevelsValid() const override;
    bool IsCanShowBanner() const override { return isCanShowBanner_; }
    bool IsCanShowFullUi() const override { return isCanShowFullUi_; }
    void Initialize() override;
    void UpdateConfig(const events_core::MasterConfigEvent& config) override;

    const events_core::MasterConfigEvent& Config() const { return Config_; }
    const events_core::AnalyticsEventMeta& AnalyticsEventMeta() const { return *AnalyticsEventMeta_; }
    const std::shared_ptr<events_core::AnalyticsEventMeta>& AnalyticsEventMetaPtr() const {
        return AnalyticsEventMeta_;
    }
    // The record in the module lists; a detached copy once the lists no longer hold it.
    MapSimpleEventMetaData& MetaData();
    // Forwards to the non-const overload so that both return the same record. The getters below
    // call it afresh each time; do the same instead of storing the reference across list changes.
    const MapSimpleEventMetaData& MetaData() const { return const_cast<MapSimpleEvent*>(this)->MetaData(); }
    MapSimpleGeneralState GeneralState() const { return MetaData().GeneralStateEnum(); }
    std::uint32_t StartDate() const { return MetaData().StartDate; }
    std::uint64_t FinishDate() const { return MetaData().FinishDate(); }
    // Either source is enough: the terminator's own verdict or the flag from SetTerminated, which
    // has no counterpart that clears it. Notifications and deeplinks skip an event once this is
    // true.
    bool IsTerminated() const { return Terminator_.IsTerminated() || isTerminated_; }
    void SetTerminated() { isTerminated_ = true; }

    // Ask this before calling DataProvider, which dereferences the pointer unchecked; with no
    // provider set that would be undefined behaviour. The other accessors that dereference a
    // pointer need their object to exist too.
    bool HasDataProvider() const { return DataProvider_ != nullptr; }
    MapSimpleEventDataProvider& DataProvider() { return *DataProvider_; }
    MapSimpleEventStateController& StateController() { return *StateController_; }
    MapSimpleEventProgressController& Progress() { return *Progress_; }
    MapSimpleEventPackagesRegistrar& PackagesRegistrar() { return *PackagesRegistrar_; }
    MapSimpleEventPackagesController& PackagesController() { return *PackagesController_; }
    MapSimpleEventAwardsController& EventAwardsController() { return *EventAwardsController_; }
    MapSimpleEventOnboarding& Onboarding() { return *Onboarding_; }
    events_core::CommonEventStartConditions& StartConditions() { return *StartConditions_; }
    // Held by value, like the terminator, so it is available for the whole life of the event,
    // unlike the helpers behind pointers.
    MapSimpleEventFinishConditions& FinishConditions() { return FinishConditions_; }
    events_core::CommonEventTerminator& Terminator() { return Terminator_; }
    events_core::CommonEventBannerAnalytics& BannerAnalytics() { return *BannerAnalytics_; }
    const std::shared_ptr<events_core::PackageTemplate>& Banner() const { return Banner_; }
    const std::optional<MapSimpleEventBundleData>& Bundle() const { return Bundle_; }

    void SelectPackages();
    std::uint8_t GetSegment();
    void SetBalance(std::shared_ptr<const MapSimpleEventBalanceData> balance, bool isSegmentChanged,
                    std::uint8_t newSegment);
    void SetBanner(std::shared_ptr<events_core::PackageTemplate> view) { Banner_ = std::move(view); }
    void SetBundle(const MapSimpleEventBundleData& bundle) { Bundle_ = bundle; }
    // Releases only this event's share of the banner template, so other holders keep theirs. The
    // two display flags are not reset.
    void UnregisterAll() {
        Banner_.reset();
        Bundle_.reset();
    }
    void OnBannerShown(const std::optional<std::string>& bannerType) { StateController_->OnBannerShown(bannerType); }
    void OnBannerHide() { StateController_->OnBannerHide(); }
    bool TryShowFinishPopupFromStartScreen(std::function<void()> onDone) {
        return StateController_->TryShowFinishPopupFromStartScreen(std::move(onDone));
    }
    void ShowRewardsPopup(std::function<void()> onClosed);
    void RequestStartLevel(engine::Ref<engine::RectTransform> playButton = {});
    // Sends the state "wait" with what the event has so far.
    void SendWait();

    // These setters only raise their flags. The full UI flag is also a gate for the feature code:
    // without it an event gets no notification and cannot be opened by deeplink.
    void SetCanShowBanner() { isCanShowBanner_ = true; }
    void SetCanShowFullUi() { isCanShowFullUi_ = true; }

    base::Event<> EventStateChanged;

private:
    MapSimpleController& controller_;
    events_core::MasterConfigEvent Config_;
    std::shared_ptr<events_core::AnalyticsEventMeta> AnalyticsEventMeta_;
    MapSimpleEventMetaData detached_;
    std::shared_ptr<MapSimpleEventDataProvider> DataProvider_;
    std::unique_ptr<MapSimpleEventProgressController> Progress_;
    std::unique_ptr<MapSimpleEventPackagesRegistrar> PackagesRegistrar_;
    std::unique_ptr<MapSimpleEventPackagesController> PackagesController_;
    std::unique_ptr<MapSimpleEventAwardsController> EventAwardsController_;
    std::unique_ptr<MapSimpleEventOnboarding> Onboarding_;
    std::unique_ptr<MapSimpleEventStateController> StateController_;
    std::unique_ptr<events_core::CommonEventStartConditions> StartConditions_;
    // Destroyed before StateController_ and Progress_, since members go in reverse order of
    // declaration. The completion check, started with a reference to the progress, therefore ends
    // before that object does.
    MapSimpleEventFinishConditions FinishConditions_;
    events_core::CommonEventTerminator Terminator_{TerminateAfterSec};
    std::unique_ptr<events_core::CommonEventBannerAnalytics> BannerAnalytics_;
    std::shared_ptr<events_core::PackageTemplate> Banner_;
    std::optional<MapSimpleEventBundleData> Bundle_;
    // Placed after StartConditions_, so the connection is destroyed while the start conditions
    // still exist. Moving it above them would reverse that.
    base::ScopedConnection conditionsConnection_;
    bool isCanShowBanner_ = false;
    bool isCanShowFullUi_ = false;
    bool isTerminated_ = false;

    // Gives the state controller direct access to the private members, so a change to them has to
    // be checked against its code as well.
    friend class MapSimpleEventStateController;
};

// The processor's answers for the map type: each one call into the module lists or the event.
class SubControllerProcessor final : public events_core::CommonEventsProcessorBase<MapSimpleEvent> {
public:
    explicit SubControllerProcessor(MapSimpleController& controller);
    // localStorage_ is null until this runs, so call it before anything that uses the storage.
    void Initialize(std::shared_ptr<localdatastorage::LocalStorage> localStorage) {
        localStorage_ = std::move(localStorage);
    }
    std::uint32_t GetFinishedEventsCount(events_core::EventFinishFilter filter) override;
    void EasyFinishEvent(MapSimpleEvent& ev);
    // Keeps a terminated event until the next configuration is applied.
    void Retire(EventPtr ev) {
        // A null pointer is ignored, so retired_ holds real events only.
        if (ev) retired_.push_back(std::move(ev));
    }
    // May drop the last owner of an event, so do not call it from code still running inside a
    // retired one or while holding a plain reference to it.
    void ReleaseRetired() { retired_.clear(); }

protected:
    std::optional<events_core::EventPlayInfo> GetEventInfo(const MapSimpleEvent& ev) override;
    void MarkEventsFinishedAsRemoved() override;
    bool IsConfigValid(const events_core::MasterConfigEvent& config) override;
    void MarkEventsFinishedAsRemoved(const std::vector<events_core::MasterConfigEvent>& presentedConfigs) override;
    bool IsEventFinished(const events_core::MasterConfigEvent& config, bool& byRemove, bool& fully) override;
    void RestoreRemovedEvent(const events_core::MasterConfigEvent& config) override;
    EventPtr CreateEventInstance(const events_core::MasterConfigEvent& config) override;
    void MoveEventToFullyFinished(const EventPtr& ev) override;

private:
    MapSimpleController& controller_;
    std::shared_ptr<localdatastorage::LocalStorage> localStorage_;
    std::vector<EventPtr> retired_;
};

}  // namespace events_map
