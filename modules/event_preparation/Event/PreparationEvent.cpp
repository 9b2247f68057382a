/*
 * Drives one preparation event from waiting for its start conditions, through running until its
 * finish time, to finishing and disappearing. The constructor opens the stored records and settles
 * the package versions; InitState then picks the strategies and resumes the stored state. SetState
 * saves, reports and announces a transition, then UpdateState starts what the new state needs.
 * Start conditions, finish tracking and the finish strategy call back into the event and so cause
 * further transitions. Level, stage and difficulty answers come from the balance of the stored
 * content segment. Disappearing deletes the event's record, so values needed afterwards must be
 * read first.
 */
#include "modules/event_preparation/Event/PreparationEvent.hpp"

#include <algorithm>

#include "modules/core/Utils/QTime.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Packages/CommonEventPackagesInitialSelector.hpp"
#include "modules/events_core/Core/_SubControllers/Awards/SubControllerAwards.hpp"
#include "modules/events_core/Core/_SubControllers/Client/SubControllerClient.hpp"
#include "modules/events_core/Core/_SubControllers/Localization/SubControllerLocalization.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"

namespace event_preparation {

namespace {

using events_core::EventPackageType;
using Core = events_core::EventsCoreAnalytics;

std::uint32_t NowSec() { return events_core::DateTimeExt::ToUnixTimestamp(core::QTime::Now()); }

// Whole seconds since a saved time; 0 when the clock has gone back past it.
std::uint32_t SecondsSince(std::uint32_t start) {
    // The clock is read once, so the comparison and the subtraction agree. The subtraction is
    // unsigned: with now = 100 and start = 105 it would give 4294967291 instead of the 0 returned
    // here.
    const std::uint32_t now = NowSec();
    return now > start ? now - start : 0;
}

std::string PartName(EventPackageType source) { return std::string(EventPreparationAnalytics::MemberName(source)); }

// Levels returns a reference, so the empty case needs a list that outlives the call; a temporary
// would dangle.
const std::vector<LevelBalance>& NoLevels() {
    static const std::vector<LevelBalance> none;
    return none;
}

}  // namespace

PreparationEvent::PreparationEvent(events_core::MasterConfigEvent config, localdatastorage::LocalStorage& localStorage,
                                   std::weak_ptr<SubControllerProcessorFinish> finishController,
                                   std::weak_ptr<SubControllerProcessorAutoFinish> autoFinishController,
                                   EventPreparationController& controller)
    : _controller(controller), Config_(std::move(config)) {
    // The config parameter was moved from in the initializer list, so everything from here on
    // reads Config_.
    SpecificConfig_ = MasterConfigEventExt::GetSpecificConfig(Config_);
    AnalyticsMeta_ = std::make_shared<events_core::AnalyticsEventMeta>(
        EventPreparationAnalytics::Meta(Config_.Meta.AnalyticsId, Config_.Meta.EventId));
    EventData_ = EventDataController::GetOrCreateController(localStorage, EventId());
    // The callbacks capture EventData_ by value, so they share ownership of the record's
    // controller and don't depend on this event. The segment is asked for at call time because it
    // is only settled when the event starts.
    BannerAnalytics_ = std::make_unique<events_core::CommonEventBannerAnalytics>(
        AnalyticsMeta_, [data = EventData_] { return data->ContentSegment(); });
    const auto& core = controller.CoreInitializationData();
    Packages_ = std::make_unique<PackagesController>(*this, core.Packages, controller.Banner().get(), localStorage);
    Onboarding_ = std::make_unique<events_core::CommonEventOnboardingController>(
        AnalyticsMeta_, EventData_->OnboardingValue(),
        [data = EventData_](std::uint32_t value) { data->SetOnboardingValue(value); });
    _finishController = std::move(finishController);
    _autoFinishController = std::move(autoFinishController);
    // Placeholders until InitState. UpdateState and the banner and widget checks call the finish
    // strategy without a null test, so one has to exist from construction on.
    _levelsStrategy = std::make_unique<DummyLevelsStrategy>(*this, controller.Levels().get());
    _finishEventStrategy = std::make_unique<DummyFinishEventStrategy>(controller, *this, _autoFinishController);
    StartConditions(Config_.Meta);

    // Which stored package versions this event uses now and which newer ones wait.
    auto& record = Packages_->Data();
    std::vector<events_core::MasterConfigEventPackage> current;
    std::vector<events_core::MasterConfigEventPackage> updates;
    const auto configPackages = Config_.Packages.value_or(std::vector<events_core::MasterConfigEventPackage>{});
    // With a package service, the saved choice is weighed against the configured packages. Without
    // one, the configured packages are taken as current and no updates wait.
    if (core.Packages) {
        std::optional<std::vector<events_core::MasterConfigEventPackage>> toRemove;
        const std::optional<std::vector<events_core::MasterConfigEventPackage>> savedUpdates(
            std::vector<events_core::MasterConfigEventPackage>(record.PackagesUpdate().begin(),
                                                               record.PackagesUpdate().end()));
        events_core::CommonEventPackagesInitialSelector::SelectPackages(record.PackagesCurrent(), savedUpdates,
                                                                        configPackages, *core.Packages, current,
                                                                        updates, toRemove, std::nullopt, true);
    } else {
        current = configPackages;
    }
    // Replaces both stored lists in one call, after the selector has finished reading the old
    // ones.
    record.SetPackages(std::move(current),
                       serializer::List<events_core::MasterConfigEventPackage>(updates.begin(), updates.end()));
}

// The Reached handler captures a raw this, and both finish keepers were given this event by
// reference, so all of them must let go before it is destroyed. The keepers are held weakly; one
// that is already gone is skipped.
PreparationEvent::~PreparationEvent() {
    DropStartConditions();
    StopFinishTimer();
    if (auto keeper = _autoFinishController.lock()) keeper->RemoveTrackEventAutoFinish(*this);
}

// May return null, and does when no balance is stored, so callers have to test it. A change of the
// stored content segment changes which balance is asked for.
SegmentBalance* PreparationEvent::GetSegmentBalance() const {
    return Packages_->Data().GetSegmentBalance(EventData_->ContentSegment());
}

bool PreparationEvent::IsBalancePrepared() const {
    const SegmentBalance* balance = GetSegmentBalance();
    return balance && balance->IsPrepared;
}

const std::vector<LevelBalance>& PreparationEvent::Levels() const {
    const SegmentBalance* balance = GetSegmentBalance();
    return balance && balance->balance ? *balance->balance : NoLevels();
}

// The balance is passed along because the stored index may still be -1, waiting to be resolved
// against the level list. Without a balance, null is passed and the record's controller decides
// the answer.
std::int32_t PreparationEvent::CurrentLevelIndex() const {
    return EventData_->GetCurrentLevelIndex(GetSegmentBalance());
}

std::int32_t PreparationEvent::LastAwardedLevelIndex() const {
    return EventData_->GetLastAwardedLevelIndex(GetSegmentBalance());
}

// Counts from 1, as analytics gets it: a reward at Index 2 gives stage 3. Without a balance, or
// without reward information for the current level, the stage is 1.
std::uint32_t PreparationEvent::Stage() const {
    const SegmentBalance* balance = GetSegmentBalance();
    if (!balance) return 1;
    const auto [info, isLast] = balance->GetRewardInfoByLevelIndex(CurrentLevelIndex());
    (void)isLast;
    if (!info) return 1;
    return static_cast<std::uint32_t>(info->Index) + 1;
}

std::uint32_t PreparationEvent::CurrentLevelDifficulty() const {
    const auto& levels = Levels();
    const std::int32_t index = CurrentLevelIndex();
    // An index not resolved, or past the list, has no level of its own.
    if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) return 0;
    return levels[static_cast<std::size_t>(index)].difficulty;
}

// Builds a new condition set but does not start it; the caller subscribes to Reached and then
// calls Start. Without the service, the set is created with no conditions list.
void PreparationEvent::StartConditions(const events_core::MasterConfigEventMeta& meta) {
    std::optional<events_core::StartConditionsList> conditions;
    if (const auto& service = _controller.CoreInitializationData().StartConditions) {
        events_core::SubControllerStartConditions::Input unknown;
        conditions = service->GetConditions(meta.StartConditions, unknown, 101, EventId());
    }
    _startConditions = std::make_unique<events_core::CommonEventStartConditions>(std::move(conditions), 101, EventId());
}

// Unsubscribes before aborting, so nothing raised by the abort can reach this event. Calling it
// again is harmless to the subscription, since the token is cleared.
void PreparationEvent::DropStartConditions() {
    if (!_startConditions) return;
    if (reachedToken_) _startConditions->Reached.Remove(*reachedToken_);
    reachedToken_.reset();
    _startConditions->Abort();
}

void PreparationEvent::StartFinishTimer() {
    if (auto keeper = _finishController.lock()) keeper->TrackEventFinish(*this);
}

void PreparationEvent::StopFinishTimer() {
    if (auto keeper = _finishController.lock()) keeper->RemoveTrackEventFinish(*this);
}

// Strategies come first, because UpdateState already uses the finish strategy to resume the stored
// state.
void PreparationEvent::InitState() {
    SetFinishEventStrategy();
    SetLevelsStrategy();
    UpdateState(true);
    // IsRemoved_ has to be tested before State. Resuming a disappeared event deletes its record,
    // and reading it again would start from the defaults, where the state is 0, New, and the event
    // would begin waiting once more.
    if (!IsRemoved_ && State() == PreparationEventState::New) {
        // SetState reports only the state it enters, so New, which is never entered through it, is
        // reported here. A new event therefore sends New and then Wait.
        SendStateReport();
        SetState(PreparationEventState::Wait);
    }
}

EventPreparationAnalytics::StateInfo PreparationEvent::StateInfoNow(bool isDisappearedByAutoFinishByTime) const {
    EventPreparationAnalytics::StateInfo info;
    info.State = State();
    info.IsSkipped = IsSkipped_;
    // The order is positional: banner, resources, levels.
    info.Downloaded = {Packages_->IsPackageDownloaded(EventPackageType::Banner),
                       Packages_->IsPackageDownloaded(EventPackageType::Resources),
                       Packages_->IsPackageDownloaded(EventPackageType::Levels)};
    info.IsDisappearedByAutoFinishByTime = isDisappearedByAutoFinishByTime;
    return info;
}

void PreparationEvent::SendStateReport(bool isDisappearedByAutoFinishByTime) const {
    EventPreparationAnalytics::EventStateChanged(*AnalyticsMeta_, EventData_->ContentSegment(),
                                                 StateInfoNow(isDisappearedByAutoFinishByTime));
}

void PreparationEvent::SetState(PreparationEventState state, bool isDisappearedBecauseAutoFinishedByTime) {
    // Setting the current state again does nothing, so it causes no second report and restarts no
    // timers.
    if (state == State()) return;
    // The state is saved before anyone hears of it, so the report and the StateChanged listeners
    // read the new value. UpdateState runs last, because it can cause a further transition or
    // delete the record.
    EventData_->SetState(state);
    SendStateReport(isDisappearedBecauseAutoFinishedByTime);
    StateChanged.Raise(state);
    UpdateState(false);
}

// Starts the work of the current state after undoing that of the previous one, so no old
// subscription or finish tracking stays active. InitState passes true for a state resumed from
// disk, SetState false for a fresh transition; the difference matters only to the Finished case.
void PreparationEvent::UpdateState(bool onInit) {
    DropStartConditions();
    StopFinishTimer();
    _finishEventStrategy->ResetState();
    auto* banner = _controller.Banner().get();
    switch (State()) {
        case PreparationEventState::New: banner->RequestHideBanner(EventId()); break;
        case PreparationEventState::Wait:
            banner->RequestHideBanner(EventId());
            // An aborted condition set never reaches again: waiting starts from a fresh one.
            if (_startConditions->IsStarted()) StartConditions(Config_.Meta);
            // Subscribed before Start, so that conditions already met when it is called are not
            // missed, and the token is set by the time the handler removes it.
            reachedToken_ = _startConditions->Reached.Add([this] { OnStartConditionsReached(); });
            _startConditions->Start();
            break;
        case PreparationEventState::Active:
            StartFinishTimer();
            // A finish time already past may have ended the event inside the call above.
            if (!IsRemoved_ && State() == PreparationEventState::Active) banner->RequestShowBanner(this);
            break;
        case PreparationEventState::Completed: StartFinishTimer(); break;
        case PreparationEventState::Finished: _finishEventStrategy->SetFinishedState(onInit); break;
        case PreparationEventState::Disappeared:
        case PreparationEventState::DisappearedFromConfig:
            banner->RequestHideBanner(EventId());
            EventData_->SetIsBannerHidden(true);
            Packages_->Clear();
            // Comes after the last change to the record. SetIsBannerHidden saves, and a save made
            // after Delete would clear the deletion mark and bring the record back.
            EventData_->Delete();
            IsRemoved_ = true;
            break;
    }
}

// Turns met conditions into a running event. Times, segment and balance are all stored before the
// move to Active, because the report, the listeners and the banner request made by SetState read
// them.
void PreparationEvent::OnStartConditionsReached() {
    if (reachedToken_) _startConditions->Reached.Remove(*reachedToken_);
    reachedToken_.reset();
    events_core::DateTime date{};
    // The start is the date given by the conditions when there is one, so it can lie well before
    // the present moment; otherwise it is now.
    const std::uint32_t start =
        _startConditions->TryGetStartDate(date) ? events_core::DateTimeExt::ToUnixTimestamp(date) : NowSec();
    // 64 bits: a start near the end of the stored range must not wrap to an early finish.
    const std::uint64_t finish = std::min<std::uint64_t>(std::uint64_t{start} + Config_.Meta.DurationSec, UINT32_MAX);
    // With start 1000 and a duration of 3600 the finish is 4600. With start 4294967000 the sum
    // 4294970600 is capped at 4294967295; in 32 bits it would have wrapped to 3304.
    EventData_->SetStartTime(start);
    EventData_->SetFinishTime(static_cast<std::uint32_t>(finish));
    const auto& client = _controller.CoreInitializationData().Client;
    const int segment = client ? client->GetSegment() : 0;
    // A negative segment, or no client service, is stored as segment 0, since the record holds an
    // unsigned number.
    EventData_->SetContentSegment(segment < 0 ? 0u : static_cast<std::uint32_t>(segment));
    EventData_->SetIsSegmentSet(true);
    // The event was over before it could begin: start 1000 and duration 500 give finish 1500, and
    // at 2000 it counts as skipped. Set before SetState, whose report includes it.
    IsSkipped_ = finish <= NowSec();
    // Needs the segment stored above, because the balance is looked up by it.
    if (Packages_->IsLevelsLoaded()) Packages_->TrySetBalance();
    SetState(PreparationEventState::Active);
    if (const auto& awards = _controller.CoreInitializationData().Awards) awards->CacheAwards(Config_.Awards);
}

// An event that the strategy counts as finished automatically goes straight to Disappeared and
// never passes through Finished.
void PreparationEvent::OnFinishTimeReached() {
    if (_finishEventStrategy->IsAutoFinishedByTime()) HideEvent(true);
    else SetState(PreparationEventState::Finished);
}

void PreparationEvent::HideEvent(bool autoFinishedByTime) {
    // Reason, stage and segment are read now because SetState deletes the record they come from. A
    // skipped event is reported as "skipped" even if the win flag is set.
    const std::string reason = IsSkipped_ ? "skipped" : (EventData_->IsWin() ? "win" : "time");
    const std::uint32_t stage = Stage();
    const std::uint32_t segment = EventData_->ContentSegment();
    // The analytics identity outlives the removed data.
    const auto meta = AnalyticsMeta_;
    SetState(PreparationEventState::Disappeared, autoFinishedByTime);
    Core::EventFinish(*meta, std::optional<std::string>(reason), segment, stage);
}

void PreparationEvent::ClaimAward() {
    // A missing award list is treated like an empty one; this also keeps min_element from
    // returning an end iterator that would be dereferenced below.
    if (!Config_.Awards || Config_.Awards->empty()) return;
    // The first of the lowest value, as configured.
    const auto lowest = std::min_element(Config_.Awards->begin(), Config_.Awards->end(),
                                         [](const auto& a, const auto& b) { return a.Value < b.Value; });
    // With values 30, 10, 10 the second award is claimed, as min_element returns the first of
    // equals.
    if (const auto& awards = _controller.CoreInitializationData().Awards) awards->ClaimAward(lowest->AwardId, true);
    Core::RewardClaim(*AnalyticsMeta_, EventData_->ContentSegment(), SecondsSince(EventData_->StartTime()),
                      lowest->AwardId, nullptr);
}

void PreparationEvent::MergeFromEvent(const events_core::MasterConfigEvent& configEvent) {
    const auto& a = Config_.Meta;
    const auto& b = configEvent.Meta;
    // Compared before the assignment below: a refers into Config_, so afterwards both sides would
    // hold the new values.
    const bool equal = a.EventType == b.EventType && a.EventId == b.EventId && a.UpdatedAtUnix == b.UpdatedAtUnix &&
                       a.AnalyticsId == b.AnalyticsId && a.DurationSec == b.DurationSec &&
                       a.StartConditions == b.StartConditions;
    Config_ = configEvent;
    if (equal) return;
    SpecificConfig_ = MasterConfigEventExt::GetSpecificConfig(Config_);
    switch (State()) {
        case PreparationEventState::Active:
        case PreparationEventState::Completed: {
            // The stored start is kept and only the duration changes. An event started at 1000
            // whose duration goes from 3600 to 7200 now finishes at 8200 instead of 4600, and is
            // tracked again with that time.
            const std::uint64_t finish =
                std::min<std::uint64_t>(std::uint64_t{EventData_->StartTime()} + Config_.Meta.DurationSec, UINT32_MAX);
            EventData_->SetFinishTime(static_cast<std::uint32_t>(finish));
            StartFinishTimer();
            break;
        }
        case PreparationEventState::Finished: _finishEventStrategy->UpdateState(); break;
        case PreparationEventState::Wait:
            // The waiting set was built from the old metadata, so it is dropped and replaced by
            // one built from the new conditions.
            DropStartConditions();
            StartConditions(Config_.Meta);
            reachedToken_ = _startConditions->Reached.Add([this] { OnStartConditionsReached(); });
            _startConditions->Start();
            break;
        default: break;
    }
}

// Only a session that starts or merges matters here. A running event is tracked again, and a
// finished one lets its strategy look at its state anew.
void PreparationEvent::OnSessionStateChanged(wrappers::ZellSessionState state) {
    if (state != wrappers::ZellSessionState::started && state != wrappers::ZellSessionState::merged) return;
    if (State() == PreparationEventState::Finished) _finishEventStrategy->UpdateState();
    else if (State() == PreparationEventState::Active) StartFinishTimer();
}

// Finds the id that belongs to the index. An index outside the level list, such as -1, is still
// stored, with an empty id.
void PreparationEvent::SetCurrentLevel(std::int32_t index, float progress) {
    const auto& levels = Levels();
    std::string id;
    if (index >= 0 && static_cast<std::size_t>(index) < levels.size())
        id = levels[static_cast<std::size_t>(index)].levelId.value_or("");
    SetCurrentLevel(index, id, progress);
}

void PreparationEvent::SetCurrentLevel(std::int32_t index, const std::string& id, float progress) {
    EventData_->SetCurrentLevel(index, id, progress);
}

void PreparationEvent::SetLastAwardedLevel(std::int32_t index) {
    const auto& levels = Levels();
    std::string id;
    if (index >= 0 && static_cast<std::size_t>(index) < levels.size())
        id = levels[static_cast<std::size_t>(index)].levelId.value_or("");
    SetLastAwardedLevel(index, id);
}

void PreparationEvent::SetLastAwardedLevel(std::int32_t index, const std::string& id) {
    EventData_->SetLastAwardedLevel(index, id);
}

void PreparationEvent::SetFinishEventStrategy() {
    FinishEventStrategyType type = FinishEventStrategyType::Dummy;
    // Only a prepared balance can choose a real strategy. Mode 0 selects ByTimeAndWin and any
    // other value ByTime.
    if (IsBalancePrepared())
        type = Packages_->Data().Balance().finishEventMode == 0 ? FinishEventStrategyType::ByTimeAndWin
                                                                : FinishEventStrategyType::ByTime;
    // Keeps the present object when the type is unchanged, so whatever state the strategy holds is
    // not lost by a repeated call.
    if (_finishEventStrategy && _finishEventStrategy->Type == type) return;
    switch (type) {
        case FinishEventStrategyType::Dummy:
            _finishEventStrategy =
                std::make_unique<DummyFinishEventStrategy>(_controller, *this, _autoFinishController);
            break;
        case FinishEventStrategyType::ByTimeAndWin:
            _finishEventStrategy =
                std::make_unique<ByTimeAndWinFinishEventStrategy>(_controller, *this, _autoFinishController);
            break;
        case FinishEventStrategyType::ByTime:
            _finishEventStrategy =
                std::make_unique<ByTimeFinishEventStrategy>(_controller, *this, _autoFinishController);
            break;
    }
}

// Works like SetFinishEventStrategy, with levelsMode 0 selecting EventLevels and any other value
// AnyLevel.
void PreparationEvent::SetLevelsStrategy() {
    LevelsStrategyType type = LevelsStrategyType::Dummy;
    if (IsBalancePrepared())
        type = Packages_->Data().Balance().levelsMode == 0 ? LevelsStrategyType::EventLevels
                                                           : LevelsStrategyType::AnyLevel;
    if (_levelsStrategy && _levelsStrategy->Type == type) return;
    auto* levels = _controller.Levels().get();
    switch (type) {
        case LevelsStrategyType::Dummy: _levelsStrategy = std::make_unique<DummyLevelsStrategy>(*this, levels); break;
        case LevelsStrategyType::EventLevels:
            _levelsStrategy = std::make_unique<EventLevelsStrategy>(*this, levels);
            break;
        case LevelsStrategyType::AnyLevel: _levelsStrategy = std::make_unique<AnyLevelStrategy>(*this, levels); break;
    }
}

bool PreparationEvent::CanShowBanner() const {
    if (!IsBalancePrepared()) return false;
    // Loading is required only until the first showing; a banner already shown once stays allowed
    // even if the packages are no longer loaded.
    if (!Packages_->AreResourcesAndLevelsLoaded() && !EventData_->IsBannerShown()) return false;
    const auto autoFinish = _finishEventStrategy->AutoFinishDateTime();
    // A finish time of 0 skips the date test, so an event that has none is not taken for one long
    // past.
    if (_finishEventStrategy->FinishTime() != 0 && autoFinish < core::QTime::Now()) return false;
    if (EventData_->IsBannerHidden()) return false;
    switch (State()) {
        case PreparationEventState::Active:
        case PreparationEventState::Completed: return true;
        // A finished event keeps a banner the player has already seen, but doesn't bring up a new
        // one.
        case PreparationEventState::Finished: return EventData_->IsBannerShown();
        default: return false;
    }
}

void PreparationEvent::OnShowBanner() {
    _controller.Banner()->OnShowBanner(*this);
    // The flag is stored with the event, so the start is reported at most once, even over several
    // runs. A skipped event sets the flag but sends no start.
    if (EventData_->IsBannerShown()) return;
    EventData_->SetIsBannerShown(true);
    if (!IsSkipped_) Core::EventStart(*AnalyticsMeta_, EventData_->ContentSegment());
}

void PreparationEvent::OnHideBanner() { _controller.Banner()->OnHideBanner(*this); }

// Any balance of the segment is enough here, prepared or not. Outside Active the widget is shown
// only for a win, and not once a finish popup has been opened or the widget is completed.
bool PreparationEvent::CanShowWidget() const {
    if (!GetSegmentBalance()) return false;
    if (_finishEventStrategy->IsAutoFinishedByTime()) return false;
    if (EventData_->NeedSkipFinishPopup() || EventData_->IsWidgetCompleted()) return false;
    if (State() == PreparationEventState::Active) return true;
    return EventData_->IsWin();
}

bool PreparationEvent::TryShowFinishWinPopup(std::function<void()> onPopupClosed) {
    return _finishEventStrategy->TryShowFinishWinPopup(std::move(onPopupClosed));
}

bool PreparationEvent::TryShowFinishLosePopup(std::function<void()> onPopupClosed) {
    return _finishEventStrategy->TryShowFinishLosePopup(std::move(onPopupClosed));
}

void PreparationEvent::FinishWinPopupOpened() {
    // Saved before the strategy acts, so CanShowWidget already answers false during that call.
    EventData_->SetNeedSkipFinishPopup(true);
    _finishEventStrategy->FinishWinPopupOpened();
}

void PreparationEvent::FinishLosePopupOpened() {
    EventData_->SetNeedSkipFinishPopup(true);
    _finishEventStrategy->FinishLosePopupOpened();
}

void PreparationEvent::FinishWinPopupClosed() { _finishEventStrategy->FinishWinPopupClosed(); }
void PreparationEvent::FinishLosePopupClosed() { _finishEventStrategy->FinishLosePopupClosed(); }

void PreparationEvent::AddThemeLocalizationAndSoundSettings(
    const std::shared_ptr<events_core::IEventThemesProvider>& themesProvider,
    const std::shared_ptr<localization::ILocalizationFiles>& files,
    const std::shared_ptr<const soundengine::ISoundEngineSettings>& sounds, EventPackageType source) {
    AddThemeSettings(themesProvider, source);
    AddLocalizationSettings(files, source);
    AddSoundSettings(sounds, source);
}

void PreparationEvent::AddThemeSettings(const std::shared_ptr<events_core::IEventThemesProvider>& provider,
                                        EventPackageType source) {
    // Settings are added at most once for a type and package source. The pair is recorded below
    // even when there was nothing to register, so it blocks further additions until the matching
    // removal.
    if (HasSettings(SettingsType::Theme, source)) return;
    if (provider && _controller.Themes())
        _controller.Themes()->AddThemesProvider(EventId(), static_cast<std::uint32_t>(source), provider);
    _addedSettings.emplace_back(SettingsType::Theme, source);
}

void PreparationEvent::AddLocalizationSettings(const std::shared_ptr<localization::ILocalizationFiles>& files,
                                               EventPackageType source) {
    if (HasSettings(SettingsType::Localization, source)) return;
    const auto& texts = _controller.CoreInitializationData().Localization;
    if (files && texts) {
        // The part name built from the source identifies these texts; RemoveLocalizationSettings
        // has to build the same name to find them.
        auto provider = texts->CreateAdditionalProvider(101, EventId(), files, PartName(source), 0, true);
        if (provider) texts->TryAddLocalizationEvent(provider);
    }
    _addedSettings.emplace_back(SettingsType::Localization, source);
}

void PreparationEvent::AddSoundSettings(const std::shared_ptr<const soundengine::ISoundEngineSettings>& settings,
                                        EventPackageType source) {
    if (HasSettings(SettingsType::Sound, source)) return;
    if (settings) _controller.Sounds()->AddSettings(EventId(), static_cast<std::uint32_t>(source), settings);
    _addedSettings.emplace_back(SettingsType::Sound, source);
}

void PreparationEvent::RemoveThemeLocalizationAndSoundSettings(EventPackageType source) {
    RemoveThemeSettings(source);
    RemoveLocalizationSettings(source);
    RemoveSoundSettings(source);
}

namespace {
// Removes at most one entry, which is enough because the Add methods never record a pair twice. A
// pair that was not added leaves the list as it is; erasing at end() would be undefined.
template <class List, class Type>
void DropFirst(List& list, Type type, EventPackageType source) {
    const auto found = std::find(list.begin(), list.end(), std::make_pair(type, source));
    if (found != list.end()) list.erase(found);
}
}  // namespace

void PreparationEvent::RemoveThemeSettings(EventPackageType source) {
    if (_controller.Themes()) _controller.Themes()->RemoveThemesProvider(EventId(), static_cast<std::uint32_t>(source));
    DropFirst(_addedSettings, SettingsType::Theme, source);
}

void PreparationEvent::RemoveLocalizationSettings(EventPackageType source) {
    if (const auto& texts = _controller.CoreInitializationData().Localization)
        texts->TryRemoveLocalizationEvent(101, EventId(), PartName(source));
    DropFirst(_addedSettings, SettingsType::Localization, source);
}

// The removal is passed on without asking HasSettings, so it also reaches the sound controller for
// a source that was never added.
void PreparationEvent::RemoveSoundSettings(EventPackageType source) {
    _controller.Sounds()->RemoveSettings(EventId(), static_cast<std::uint32_t>(source));
    DropFirst(_addedSettings, SettingsType::Sound, source);
}

bool PreparationEvent::HasSettings(SettingsType type, EventPackageType source) const {
    return std::find(_addedSettings.begin(), _addedSettings.end(), std::make_pair(type, source)) !=
           _addedSettings.end();
}

}  // namespace event_preparation
