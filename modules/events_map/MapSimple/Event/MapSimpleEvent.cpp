/*
 * Drives a map event from its configuration to its termination. The constructor builds the
 * controllers for progress, packages, awards, onboarding and conditions; Initialize then wires the
 * package callbacks and lets the state controller resume from the stored meta entry. Start
 * conditions, registered packages, the timeout and level completion move that entry from Idle
 * through Active to Finished, and termination tears the event down once. The processor at the end
 * creates events and passes questions about finished ones to the common data.
 */
#include "modules/events_map/MapSimple/Event/MapSimpleEvent.hpp"

#include <algorithm>

#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Extensions/DateTimeExt.hpp"
#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Packages/CommonEventPackagesInitialSelector.hpp"
#include "modules/events_core/Core/_SubControllers/Awards/SubControllerAwards.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_core/Core/_SubControllers/Rewards/SubControllerRewards.hpp"
#include "modules/events_map/MapSimple/Analytics/MapSimpleAnalytics.hpp"
#include "modules/events_map/MapSimple/Analytics/MapSimpleEventBannerAnalytics.hpp"
#include "modules/events_map/MapSimple/Controller/SubControllerCommonData.hpp"
#include "modules/events_map/MapSimple/Levels/SubControllerLevels.hpp"
#include "modules/events_map/MapSimpleController.hpp"

namespace events_map {

namespace {

using Flags = std::uint64_t;
namespace F = MapSimpleEventFlags;
using Analytics = events_core::EventsCoreAnalytics;

std::uint32_t NowUnix() { return events_core::DateTimeExt::ToUnixTimestamp(core::QTime::Now()); }

// Saturates instead of wrapping: 4294968000 becomes 4294967295, so a far finish date does not turn
// into one long past.
std::uint32_t Clamp32(std::uint64_t value) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, UINT32_MAX));
}

// A configuration without start conditions gives false.
bool HasConditionSync(const events_core::MasterConfigEvent& config) {
    return config.Meta.StartConditions && config.Meta.StartConditions->contains(100);
}

}  // namespace

// --- finish conditions ---

void MapSimpleEventFinishConditionTimeout::Start(std::uint32_t targetTime) {
    // Drops a timer that is still running, so repeated starts leave a single timer.
    Stop();
    timer_ = events_core::EventsTimerBehaviour::Instance()->SetupTimer(
        events_core::DateTimeExt::FromUnixTimestamp(targetTime),
        [this] {
            // The handle is cleared before the signal goes out, so a listener that calls Stop or
            // Start finds no timer left to stop.
            timer_.reset();
            OnFinish.Raise(MapSimpleFinishReason::Timeout);
        },
        this);
}

void MapSimpleEventFinishConditionTimeout::Stop() {
    if (!timer_) return;
    // There may be no timer host at this point; the handle is dropped either way.
    if (auto* host = events_core::EventsTimerBehaviour::Existing()) host->StopTimer(timer_);
    timer_.reset();
}

void MapSimpleEventFinishConditionComplete::Start(MapSimpleEventProgressController& progress) {
    Stop();
    // Progress may already be complete when the check starts, so it is reported at once instead of
    // waiting for a Complete signal.
    if (progress.IsComplete()) OnFinish.Raise(MapSimpleFinishReason::Complete);
    connection_ = progress.Complete.Connect([this] { OnFinish.Raise(MapSimpleFinishReason::Complete); });
}

void MapSimpleEventFinishConditions::Initialize(std::function<void(MapSimpleFinishReason)> callback) {
    // Stored before the conditions are connected, so the callback is in place for the first
    // signal.
    callback_ = std::move(callback);
    connections_.clear();
    connections_.emplace_back(timeout_.OnFinish.Connect([this](MapSimpleFinishReason r) { OnReached(r); }));
    connections_.emplace_back(complete_.OnFinish.Connect([this](MapSimpleFinishReason r) { OnReached(r); }));
}

// --- state controller ---

MapSimpleEventMetaData& MapSimpleEventStateController::Meta() { return ev_.MetaData(); }
void MapSimpleEventStateController::Save() { controller_.CommonData().SaveCommon(); }

// Resumes the event from its stored state. Finished goes to termination, to package validation or
// to a finish without packages; Active goes on as if its conditions had just been reached; Idle
// falls through to the start conditions. The callbacks are set before the switch because a branch
// may finish or terminate the event at once.
void MapSimpleEventStateController::Initialize(std::function<void()> onStateChanged) {
    onStateChanged_ = std::move(onStateChanged);
    ev_.Terminator().Initialize([this] { OnTerminated(); });
    ev_.FinishConditions().Initialize([this](MapSimpleFinishReason reason) { OnFinishReached(reason); });
    MapSimpleEventMetaData& meta = Meta();
    switch (meta.GeneralStateEnum()) {
        case MapSimpleGeneralState::Finished:
            // A true result is handled as termination right now, without waiting for the callback
            // set above.
            if (ev_.Terminator().Launch(Clamp32(ev_.FinishDate()))) {
                OnTerminated();
                return;
            }
            // A finished event does not wait for missing packages: it goes on to validation only
            // if all of them are already downloaded.
            if (ev_.PackagesController().IsAllDownloaded()) ev_.PackagesController().AllowValidations();
            else FinishWithoutPackages();
            return;
        case MapSimpleGeneralState::Active:
            // An event passed by sync is held here while its configuration still has the sync
            // condition. UpdateConfig lets it go on once that condition is gone.
            if (!(meta.HasFlag(F::ConditionsPassedFromSync) && HasConditionSync(ev_.Config())))
                AfterConditionsReached(true);
            return;
        case MapSimpleGeneralState::Idle: break;
        default:
            // A value this module never writes: read as Idle and stored corrected.
            meta.SetGeneralStateEnum(MapSimpleGeneralState::Idle);
            Save();
            break;
    }
    auto& conditions = ev_.StartConditions();
    if (meta.HasFlag(F::ConditionsPassed)) {
        // The conditions passed in an earlier run, but they are started again. A result that is
        // there at once counts as part of initialisation; otherwise the event waits for the
        // signal, and the stored StartDate is kept.
        conditions.Start();
        if (conditions.IsReached()) AfterConditionsReached(true);
        else ev_.conditionsConnection_ = conditions.Reached.Connect([this] { OnConditionsReached(); });
        return;
    }
    ev_.SendWait();
    // Connected before Start, so conditions met during Start itself still arrive at
    // OnConditionsReached.
    ev_.conditionsConnection_ = conditions.Reached.Connect([this] { OnConditionsReached(); });
    conditions.Start();
}

void MapSimpleEventStateController::OnConditionsReached() {
    if (ev_.IsTerminated()) return;
    MapSimpleEventMetaData& meta = Meta();
    // The start date is fixed the first time only. Setting it again after a restart would push the
    // finish date back.
    if (!meta.HasFlag(F::ConditionsPassed)) {
        meta.Flags |= F::ConditionsPassed;
        events_core::DateTime start{};
        // A date supplied by the conditions takes precedence; the current time is the fallback.
        meta.StartDate =
            ev_.StartConditions().TryGetStartDate(start) ? events_core::DateTimeExt::ToUnixTimestamp(start) : NowUnix();
        Save();
    }
    AfterConditionsReached(false);
}

// Turns passed conditions into a running event or a timed-out one. With StartDate 1000 and
// Duration 600 the finish date is 1600: at 1599 the timeout check is started, at 1600 the event is
// marked Finished by Timeout. isOnInitialize is true when a stored event is being resumed.
void MapSimpleEventStateController::AfterConditionsReached(bool isOnInitialize) {
    MapSimpleEventMetaData& meta = Meta();
    meta.Flags &= ~F::ConditionsPassedFromSync;
    // Termination is checked first, so an event that is due for it gets no timeout check and
    // OnTerminated alone records its finish.
    if (ev_.Terminator().Launch(Clamp32(ev_.FinishDate()))) {
        OnTerminated();
        return;
    }
    if (NowUnix() < ev_.FinishDate()) {
        // The wait report is left out when a stored event is resumed.
        if (!isOnInitialize) ev_.SendWait();
        ev_.FinishConditions().StartCheckTimeout(Clamp32(ev_.FinishDate()));
    } else {
        meta.SetGeneralStateEnum(MapSimpleGeneralState::Finished);
        meta.SetFinishReasonEnum(MapSimpleFinishReason::Timeout);
        Save();
        // The stage index counts from 0 and is reported from 1, so the first stage goes out as 1.
        Analytics::EventFinish(ev_.AnalyticsEventMeta(), Analytics::EventFinishReason::time, meta.Segment,
                               ev_.Progress().CurrentStageIndex() + 1);
        MapSimpleAnalytics::StateChanged(MapSimpleAnalytics::State::time_out, meta);
        // A timed-out event whose banner was never shown ends here without its packages. One whose
        // banner was shown goes on to validation, unless it is being resumed with packages still
        // missing.
        if (!meta.HasFlag(F::BannerShown)) return FinishWithoutPackages();
        if (isOnInitialize && !ev_.PackagesController().IsAllDownloaded()) return FinishWithoutPackages();
        Save();
    }
    ev_.PackagesController().AllowValidations();
}

// TryLaunch may call this twice in one pass, after the banner step and after the full step, so the
// receivers must accept a repeat for the same event.
void MapSimpleEventStateController::Announce() {
    controller_.Processor().InvokeLaunched(ev_.EventId(), ev_.MetaData().Segment);
    controller_.Banner().RequestShow(ev_.EventId(), ev_.StartDate(), ev_.Banner());
}

// Called when the registrar reports progress, and launches in two steps: the banner as soon as it
// is registered, the full UI once everything is. The IsCanShowBanner and IsCanShowFullUi marks let
// each step through once, however often this runs.
void MapSimpleEventStateController::TryLaunch() {
    if (ev_.IsTerminated()) return;
    auto& registrar = ev_.PackagesRegistrar();
    if (!registrar.IsRegisteredBanner()) return;
    MapSimpleEventMetaData& meta = Meta();
    // Reports the start together with the move to Active, so an event restored as Active is not
    // reported as started again.
    const auto start = [&] {
        Analytics::EventStart(ev_.AnalyticsEventMeta(), meta.Segment);
        meta.SetGeneralStateEnum(MapSimpleGeneralState::Active);
        Save();
    };
    if (!ev_.IsCanShowBanner()) {
        ev_.SetCanShowBanner();
        // A restored Active or Finished event keeps its state here and is only announced.
        if (meta.GeneralStateEnum() == MapSimpleGeneralState::Idle) {
            start();
            StateChanged();
        }
        Announce();
    }
    if (!registrar.IsAllRegistered()) {
        ev_.SendWait();
        return;
    }
    if (ev_.IsCanShowFullUi()) return;
    // Set before the signal, so listeners already see the permission and a nested TryLaunch
    // returns at the check above.
    ev_.SetCanShowFullUi();
    ev_.CanShowFullUi.Raise();
    // The state is read after the signal because a listener may have changed it. An event that was
    // Idle on entry normally arrives here as Active, since the banner step has started it.
    switch (Meta().GeneralStateEnum()) {
        case MapSimpleGeneralState::Active:
            MapSimpleAnalytics::StateChanged(MapSimpleAnalytics::State::active, Meta());
            // Completion is checked only from this point, when the full UI is available. If the
            // progress is already complete, OnFinishReached can run inside this call.
            ev_.FinishConditions().StartCheckComplete(ev_.Progress());
            break;
        case MapSimpleGeneralState::Finished:
            MapSimpleAnalytics::StateChanged(Meta().FinishReasonEnum() == MapSimpleFinishReason::Complete
                                                 ? MapSimpleAnalytics::State::completed
                                                 : MapSimpleAnalytics::State::time_out,
                                             Meta());
            break;
        default:
            // Any other state starts the event here, as the banner step does for an Idle one.
            start();
            MapSimpleAnalytics::StateChanged(MapSimpleAnalytics::State::active, Meta());
            ev_.FinishConditions().StartCheckComplete(ev_.Progress());
            StateChanged();
            break;
    }
    // The completion check above can finish and even terminate the event within this call, and a
    // terminated event must not be announced.
    if (ev_.IsTerminated()) return;
    Announce();
    // Read once more, so an event that the completion check has just finished gets its popup too.
    if (Meta().GeneralStateEnum() == MapSimpleGeneralState::Finished) controller_.Ui().RequestShowPopup(ev_);
}

// Records the finish and decides how the event ends. A Complete that arrives after a stored
// Timeout replaces it and is reported as a win; a Timeout after a stored Complete changes nothing
// in the entry. Either way the termination check and the popup decision below still run.
void MapSimpleEventStateController::OnFinishReached(MapSimpleFinishReason reason) {
    if (terminatedInternal_) return;
    // The pending timeout has no purpose after either reason, and stopping it keeps a completed
    // event from timing out later.
    ev_.FinishConditions().StopCheckTimeout();
    MapSimpleEventMetaData& meta = Meta();
    if (meta.GeneralStateEnum() != MapSimpleGeneralState::Finished ||
        (reason == MapSimpleFinishReason::Complete && meta.FinishReasonEnum() == MapSimpleFinishReason::Timeout)) {
        meta.SetGeneralStateEnum(MapSimpleGeneralState::Finished);
        meta.SetFinishReasonEnum(reason);
        Save();
        const bool win = reason == MapSimpleFinishReason::Complete;
        Analytics::EventFinish(ev_.AnalyticsEventMeta(),
                               win ? Analytics::EventFinishReason::win : Analytics::EventFinishReason::time,
                               meta.Segment, ev_.Progress().CurrentStageIndex() + 1);
        MapSimpleAnalytics::StateChanged(
            win ? MapSimpleAnalytics::State::completed : MapSimpleAnalytics::State::time_out, Meta());
    }
    // Termination is already due, so it is carried out directly and the terminator is stopped to
    // keep it from reporting the same thing again.
    if (ev_.Terminator().ForceCheck()) {
        ev_.Terminator().Stop();
        OnTerminated();
        return;
    }
    // A player who has seen the banner or the screen gets the state change and, with the full UI
    // available, the finish popup. An event that was never seen skips both.
    if (Meta().HasFlag(F::BannerShown) || Meta().HasFlag(F::ScreenShown)) {
        StateChanged();
        if (ev_.IsCanShowFullUi()) controller_.Ui().RequestShowPopup(ev_);
        else FinishWithoutPackages();
        return;
    }
    FinishWithoutPackages();
}

// Reached from the terminator's callback and from the paths that find termination already due. An
// event that has not finished yet is first closed as a Timeout with its finish analytics; one
// already Finished keeps its reason and reports no second finish.
void MapSimpleEventStateController::OnTerminated() {
    if (terminatedInternal_) return;
    MapSimpleEventMetaData& meta = Meta();
    meta.Flags |= F::Terminated;
    ev_.SetTerminated();
    MapSimpleAnalytics::StateChanged(MapSimpleAnalytics::State::terminated, meta);
    if (meta.GeneralStateEnum() != MapSimpleGeneralState::Finished) {
        meta.SetGeneralStateEnum(MapSimpleGeneralState::Finished);
        meta.SetFinishReasonEnum(MapSimpleFinishReason::Timeout);
        Save();
        Analytics::EventFinish(ev_.AnalyticsEventMeta(), Analytics::EventFinishReason::time, meta.Segment,
                               ev_.Progress().CurrentStageIndex() + 1);
        MapSimpleAnalytics::StateChanged(MapSimpleAnalytics::State::time_out, Meta());
    }
    TerminateInternal();
}

void MapSimpleEventStateController::TerminateInternal() {
    if (terminatedInternal_) return;
    // Set before anything is torn down, so calls that come back from the UI or the controllers
    // during the teardown return at once.
    terminatedInternal_ = true;
    ev_.SetTerminated();
    const std::uint32_t id = ev_.EventId();
    controller_.Banner().RequestHide(id);
    controller_.Ui().OnEventTerminated(id);
    ev_.PackagesController().StopDownload();
    ev_.StartConditions().Abort();
    ev_.FinishConditions().StopAll();
    ev_.PackagesRegistrar().UnregisterAll();
    // The controller drops the event from the processor while a timer or condition of the event
    // may still be on the stack: it stays alive until the next configuration.
    controller_.Processor().Retire(controller_.Processor().GetEvent(id));
    // The lines below still use the event and this object, which the Retire call above keeps
    // alive.
    controller_.TerminateEvent(ev_);
    if (isOpenFinishPopup_) {
        controller_.Ui().CloseFinishPopup(ev_);
        isOpenFinishPopup_ = false;
    }
    // Only a player who was on the event screen is moved to the start screen.
    if (isOpen_) {
        controller_.Ui().CloseEventScreen(ev_);
        isOpen_ = false;
        controller_.Ui().OpenStartScreen();
    }
}

void MapSimpleEventStateController::OnBannerShown(const std::optional<std::string>& bannerType) {
    (void)bannerType;
    MapSimpleEventMetaData& meta = Meta();
    // The first showing alone sets these bits. It adds 1024 and 2048, that is 3072, and an event
    // already Finished also gets 4096, making 7168.
    if (!meta.HasFlag(F::BannerShown)) {
        meta.Flags |= F::BannerShown | F::BannerShownWithReadyResources;
        if (meta.GeneralStateEnum() == MapSimpleGeneralState::Finished) meta.Flags |= F::BannerShownAfterFinish;
        Save();
    }
    // With the finish popup already shown there is nothing left to present, so the event is torn
    // down.
    if (Meta().HasFlag(F::FinishPopupShown)) TerminateInternal();
}

// Offers the finish popup once per event, and only while it is Finished, has its full UI and is
// not terminated. On the early return onDone is not called, so the caller has to go on by itself.
bool MapSimpleEventStateController::TryShowFinishPopupFromStartScreen(std::function<void()> onDone) {
    const MapSimpleEventMetaData& meta = Meta();
    if (meta.GeneralStateEnum() != MapSimpleGeneralState::Finished || !ev_.IsCanShowFullUi() ||
        meta.HasFlag(F::FinishPopupShown) || ev_.IsTerminated())
        return false;
    const bool win = meta.FinishReasonEnum() == MapSimpleFinishReason::Complete;
    return controller_.Ui().ShowFinishPopup(
        ev_, win, "g_startscreen", [this] { OnFinishPopupOpen(); },
        [this, onDone = std::move(onDone)] {
            // The open mark is cleared and the banner asked to hide before the caller goes on.
            OnFinishPopupClosed();
            if (onDone) onDone();
        },
        true);
}

void MapSimpleEventStateController::OnFinishPopupOpen() {
    isOpenFinishPopup_ = true;
    // Set before EasyFinishEvent, so the entry already carries the flag when the common data
    // handles the finish. It also keeps TryShowFinishPopupFromStartScreen from offering the popup
    // again.
    Meta().Flags |= F::FinishPopupShown;
    controller_.Processor().EasyFinishEvent(ev_);
}

void MapSimpleEventStateController::OnFinishPopupClosed() {
    isOpenFinishPopup_ = false;
    // The event is not terminated here; OnBannerHide does that.
    controller_.Banner().RequestHide(ev_.EventId());
}

void MapSimpleEventStateController::OnBannerHide() {
    if (ev_.IsTerminated()) return;
    Meta().Flags |= F::BannerDisappearShown;
    // Both records are written, so the flag is stored whichever of the two lists holds the entry.
    controller_.CommonData().SaveCommon();
    controller_.CommonData().SaveFinished();
    // Listeners are told before TerminateInternal, while the processor still has the event.
    controller_.Processor().InvokeFinished(ev_.EventId(), Meta().Segment);
    TerminateInternal();
}

// --- event ---

MapSimpleEvent::MapSimpleEvent(events_core::MasterConfigEvent config, MapSimpleController& controller,
                               std::shared_ptr<localdatastorage::LocalStorage> localStorage)
    : controller_(controller),
      Config_(std::move(config)),
      AnalyticsEventMeta_(std::make_shared<events_core::AnalyticsEventMeta>(
          Config_.Meta.AnalyticsId.value_or(""), Config_.Meta.EventId, std::string(MapSimpleAnalytics::EventTypeName),
          std::string(MapSimpleAnalytics::ModuleVersion))) {
    // The fallback entry needs the id too, since MetaData returns it when the common data has no
    // entry for this event.
    detached_.EventId = Config_.Meta.EventId;
    // Without storage there is no provider: onboarding then starts from 0 and its changes are not
    // stored.
    if (localStorage)
        DataProvider_ = MapSimpleEventDataProvider::GetOrCreate(*localStorage, EventId(), controller_.AppController());
    // Runs before the package controllers are built, so they find the current and update lists
    // already chosen.
    SelectPackages();
    Progress_ = std::make_unique<MapSimpleEventProgressController>(controller_, *this);
    // The registrar must exist before the packages controller and the banner analytics, which both
    // take a reference to it.
    PackagesRegistrar_ = std::make_unique<MapSimpleEventPackagesRegistrar>(controller_, EventId());
    PackagesController_ = std::make_unique<MapSimpleEventPackagesController>(controller_, *this, *PackagesRegistrar_);
    EventAwardsController_ = std::make_unique<MapSimpleEventAwardsController>(controller_, Config_.Awards);
    const std::uint32_t onboarding = DataProvider_ ? DataProvider_->Data().Onboarding : 0;
    Onboarding_ = std::make_unique<MapSimpleEventOnboarding>(AnalyticsEventMeta_, onboarding, [this](std::uint32_t v) {
        if (DataProvider_) DataProvider_->SetOnboarding(v);
    });
    StateController_ = std::make_unique<MapSimpleEventStateController>(controller_, *this);
    // Only built here; the state controller starts the conditions during Initialize.
    StartConditions_ = std::make_unique<events_core::CommonEventStartConditions>(
        controller_.GetConditions(Config_.Meta.StartConditions, EventId()), MapSimpleController::EventTypeIdConst,
        EventId());
    // The segment is read through a callback on each use, because SetBalance may change it later.
    BannerAnalytics_ = std::make_unique<MapSimpleEventBannerAnalytics>(
        *PackagesRegistrar_, AnalyticsEventMeta_, [this] { return std::uint32_t{MetaData().Segment}; });
}

MapSimpleEvent::~MapSimpleEvent() = default;

// Also false while there is no levels validator.
bool MapSimpleEvent::IsLevelsValid() const {
    const auto& validator = PackagesController_->ValidatorLevels;
    return validator && validator->IsPackageValid();
}

// Returns the entry in the shared lists, or detached_ when there is none; changes to detached_
// never reach the stored records. An entry can move between lists, so call this again after
// anything that may move it instead of keeping the reference.
MapSimpleEventMetaData& MapSimpleEvent::MetaData() {
    if (MapSimpleEventMetaData* meta = controller_.CommonData().FindMeta(EventId())) return *meta;
    return detached_;
}

// Lets the shared selector work out the current and update lists from the stored ones and the
// configuration, then stores the result. Without a packages controller the entry stays as it is.
void MapSimpleEvent::SelectPackages() {
    auto* packages = controller_.Packages().get();
    MapSimpleEventMetaData& meta = MetaData();
    if (!packages) return;
    using Packages = events_core::CommonEventPackagesInitialSelector::Packages;
    std::optional<Packages> update;
    // The stored list type differs from the selector's, so the packages are copied out here and
    // moved back one by one below.
    if (meta.PackagesData.Update) update = Packages(meta.PackagesData.Update->begin(), meta.PackagesData.Update->end());
    Packages newCurrent, newUpdate;
    std::optional<Packages> toRemove;
    events_core::CommonEventPackagesInitialSelector::SelectPackages(
        meta.PackagesData.Current, update, Config_.Packages.value_or(Packages{}), *packages, newCurrent, newUpdate,
        toRemove, std::nullopt, true);
    meta.PackagesData.Current = std::move(newCurrent);
    // Replaces the old updates with an empty list, so Update is present afterwards even if nothing
    // is pending.
    meta.PackagesData.Update.emplace();
    for (auto& package : newUpdate) meta.PackagesData.Update->push_back(std::move(package));
    controller_.CommonData().SaveCommon();
}

// The segment is asked for once and then stored with its flag, so later calls return the same
// value even if the controller would now answer differently. Only SetBalance overwrites it.
std::uint8_t MapSimpleEvent::GetSegment() {
    MapSimpleEventMetaData& meta = MetaData();
    if (!meta.HasFlag(F::SegmentSelected)) {
        meta.Segment = controller_.GetSegment();
        meta.Flags |= F::SegmentSelected;
        controller_.CommonData().SaveCommon();
    }
    return meta.Segment;
}

void MapSimpleEvent::SetBalance(std::shared_ptr<const MapSimpleEventBalanceData> balance, bool isSegmentChanged,
                                std::uint8_t newSegment) {
    Progress_->SetBalance(std::move(balance));
    // Follows SetBalance, so it works from the new balance.
    Progress_->FillCommonData();
    if (isSegmentChanged) {
        MetaData().Segment = newSegment;
        controller_.CommonData().SaveCommon();
    }
    // Sent after the segment is stored, so listeners receive the new one.
    controller_.Processor().InvokeLevelsValidated(EventId(), MetaData().Segment);
}

// The order matters: duration, then package callbacks, then downloads, then the state controller,
// which can finish or terminate the event at once.
void MapSimpleEvent::Initialize() {
    MapSimpleEventMetaData& meta = MetaData();
    // The finish date is derived from Duration, so it must be current before the state controller
    // reads it. Here the configured value is taken in any state, unlike in UpdateConfig.
    if (meta.Duration != Config_.Meta.DurationSec) {
        meta.Duration = Config_.Meta.DurationSec;
        controller_.CommonData().SaveCommon();
    }
    if (const auto& awards = controller_.Awards()) awards->CacheAwards(Config_.Awards);
    // The callbacks are set before the downloads start, so a package that is ready early finds its
    // handler.
    PackagesRegistrar_->Initialize(
        [this](auto view) { SetBanner(std::move(view)); },
        [this](const MapSimpleEventBundleData& bundle) { SetBundle(bundle); },
        [this](auto balance, bool changed, std::uint8_t segment) { SetBalance(std::move(balance), changed, segment); },
        [this] { StateController_->TryLaunch(); }, [this] { UnregisterAll(); });
    if (controller_.Packages()) PackagesController_->StartDownload();
    StateController_->Initialize([this] { EventStateChanged.Raise(); });
}

// Takes over a changed configuration for a living event. Terminated and Finished events ignore it,
// so their result cannot change afterwards.
void MapSimpleEvent::UpdateConfig(const events_core::MasterConfigEvent& config) {
    if (IsTerminated() || GeneralState() == MapSimpleGeneralState::Finished) return;
    // An equal configuration stops here, which avoids restarting the conditions and preparing
    // updates for nothing.
    if (events_core::MasterConfigEventExt::IsEquals(&Config_, &config)) return;
    Config_ = config;
    MapSimpleEventMetaData& meta = MetaData();
    // An Active event keeps its finish date while it lives.
    if (meta.GeneralStateEnum() == MapSimpleGeneralState::Idle && meta.Duration != config.Meta.DurationSec) {
        meta.Duration = config.Meta.DurationSec;
        controller_.CommonData().SaveCommon();
    }
    EventAwardsController_->UseNewAwards(Config_.Awards);
    MapSimpleEventPackagesUpdatesPreparer::Prepare(MetaData().PackagesData, Config_.Packages, &controller_);
    const auto& update = MetaData().PackagesData.Update;
    PackagesController_->SetNewUpdates(
        update ? std::optional<std::vector<events_core::MasterConfigEventPackage>>(
                     std::vector<events_core::MasterConfigEventPackage>(update->begin(), update->end()))
               : std::nullopt);
    // New conditions apply while the old ones have not passed, or are started and still unmet. An
    // event already past them is not held back again.
    if (!MetaData().HasFlag(F::ConditionsPassed) || (StartConditions_->IsStarted() && !StartConditions_->IsReached()))
        StartConditions_->Restart(controller_.GetConditions(Config_.Meta.StartConditions, EventId()));
    // Releases an event that Initialize held back: the sync condition it was waiting on is no
    // longer in the configuration.
    if (MetaData().HasFlag(F::ConditionsPassedFromSync) && !HasConditionSync(Config_))
        StateController_->AfterConditionsReached(false);
}

// Reports what the event is still waiting for, as a snapshot of the conditions and of four package
// kinds. A kind without a file controller or validator keeps the defaults of the report.
void MapSimpleEvent::SendWait() {
    MapSimpleAnalytics::WaitingState state;
    state.ConditionsPassed = MetaData().HasFlag(F::ConditionsPassed);
    using Kind = MapSimpleAnalytics::PackageKind;
    const std::pair<Kind, events_core::EventPackageType> kinds[] = {
        {Kind::Banner, events_core::EventPackageType::Banner},
        {Kind::Resources, events_core::EventPackageType::Resources},
        {Kind::Levels, events_core::EventPackageType::Levels},
        {Kind::Localization, events_core::EventPackageType::Localization}};
    for (const auto& [kind, type] : kinds) {
        // The kind's number is the index into both arrays, so the enum and the arrays have to stay
        // in step.
        const auto index = static_cast<std::size_t>(kind);
        if (const auto* file = PackagesController_ ? PackagesController_->GetPackageFileController(type) : nullptr)
            state.Downloaded[index] = file->IsDownloaded();
        if (const auto validator = PackagesController_ ? PackagesController_->GetPackageValidator(type) : nullptr)
            state.Valid[index] = validator->IsPackageValid();
    }
    MapSimpleAnalytics::StateWait(MetaData(), state);
}

// Shows what the last unwatched step earned, leaving out rewards the game cannot show. If two
// rewards are both refused and there is no award, the step is marked as watched, no popup opens
// and onClosed is not called.
void MapSimpleEvent::ShowRewardsPopup(std::function<void()> onClosed) {
    auto& progress = *Progress_;
    std::vector<events_core::EventsReward> rewards;
    const auto& gameRewards = controller_.Rewards();
    if (progress.IsUnwatchedReward() && progress.UnwatchedRewards())
        for (const auto& reward : *progress.UnwatchedRewards()) {
            const auto type = static_cast<events_core::EventsRewardType>(reward.RewardType);
            if (gameRewards && gameRewards->CanShowReward(type)) rewards.push_back({type, reward.Amount, std::nullopt});
        }
    if (rewards.empty() && !progress.IsUnwatchedAward()) {
        progress.ApplyWatchedStep();
        return;
    }
    // Copied before ApplyWatchedStep, because that call ends the unwatched step the award is read
    // from. The rewards were copied above for the same reason.
    const std::optional<std::uint32_t> award = progress.IsUnwatchedAward() ? progress.UnwatchedAward() : std::nullopt;
    progress.ApplyWatchedStep();
    controller_.Ui().ShowRewardsPopup(*this, "ge_screen", award, rewards, std::move(onClosed), true, 0);
}

// Only passes the request on to the levels controller; the level is not started here.
void MapSimpleEvent::RequestStartLevel(engine::Ref<engine::RectTransform> playButton) {
    events_core::EventPlayRequest request = Progress_->GetPlayRequest();
    request.PlayButton = std::move(playButton);
    controller_.Levels().InvokeRequestLevelStart(*this, request);
}

// --- processor ---

SubControllerProcessor::SubControllerProcessor(MapSimpleController& controller)
    : CommonEventsProcessorBase(MapSimpleController::EventTypeIdConst), controller_(controller) {}

// Win passes true to the common data, and every other filter passes false.
std::uint32_t SubControllerProcessor::GetFinishedEventsCount(events_core::EventFinishFilter filter) {
    return static_cast<std::uint32_t>(
        controller_.CommonData().GetFinishedCount(filter == events_core::EventFinishFilter::Win));
}

void SubControllerProcessor::EasyFinishEvent(MapSimpleEvent& ev) {
    controller_.CommonData().EasyFinishEvent(ev.EventId());
}

std::optional<events_core::EventPlayInfo> SubControllerProcessor::GetEventInfo(const MapSimpleEvent& ev) {
    // Only an Active event with its full UI available counts as playable; the others give no info.
    if (ev.GeneralState() != MapSimpleGeneralState::Active || !ev.IsCanShowFullUi()) return std::nullopt;
    events_core::EventPlayInfo info;
    info.EventTypeId = MapSimpleController::EventTypeIdConst;
    info.EventId = ev.EventId();
    info.FinishDateUnixSec = Clamp32(ev.FinishDate());
    info.AvailableLevels = 0;
    return info;
}

void SubControllerProcessor::MarkEventsFinishedAsRemoved() { controller_.CommonData().SetRemovedAll(); }

bool SubControllerProcessor::IsConfigValid(const events_core::MasterConfigEvent& config) {
    return MasterConfigEventExt::ValidateMapSimple(&config);
}

void SubControllerProcessor::MarkEventsFinishedAsRemoved(
    const std::vector<events_core::MasterConfigEvent>& presentedConfigs) {
    controller_.CommonData().SetRemoved(presentedConfigs);
}

// Unpacks the common data's answer. Both out parameters are written even when the event is not
// finished.
bool SubControllerProcessor::IsEventFinished(const events_core::MasterConfigEvent& config, bool& byRemove,
                                             bool& fully) {
    const auto result = controller_.CommonData().IsFinished(config);
    byRemove = result.ByRemove;
    fully = result.Fully;
    return result.Finished;
}

void SubControllerProcessor::RestoreRemovedEvent(const events_core::MasterConfigEvent& config) {
    controller_.CommonData().RestoreRemoved(config);
}

SubControllerProcessor::EventPtr SubControllerProcessor::CreateEventInstance(
    const events_core::MasterConfigEvent& config) {
    // Must come before the constructor, whose SelectPackages reads and changes the entry; without
    // an entry it would work on detached_, which is not stored.
    const auto meta = controller_.CommonData().GetMetaData(config);
    auto ev = std::make_shared<MapSimpleEvent>(config, controller_, localStorage_);
    // Sent after construction, so the reported entry already has its packages selected.
    if (meta.IsNew) MapSimpleAnalytics::StateChanged(MapSimpleAnalytics::State::new_, ev->MetaData());
    return ev;
}

// A null event is ignored. The terminated mark is set before the entry is handed over, so a late
// TryLaunch or OnBannerHide returns without acting.
void SubControllerProcessor::MoveEventToFullyFinished(const EventPtr& ev) {
    if (!ev) return;
    ev->SetTerminated();
    controller_.TerminateEvent(ev->MetaData());
}

}  // namespace events_map
