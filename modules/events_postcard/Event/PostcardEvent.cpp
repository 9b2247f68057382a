/*
 * Runs one postcard event and answers the shared event processor's questions about it. The
 * processor fetches the meta record first and then constructs the event; Initialize must follow,
 * because it wires the package callbacks and starts the download. Package results come back
 * through those callbacks, which set the balance and finally ask the state controller to launch.
 * The meta record lives in the controller's common data and is looked up by event id, and changes
 * made to it here are followed by SaveCommon.
 */
#include "modules/events_postcard/Event/PostcardEvent.hpp"

#include <algorithm>

#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/_SubControllers/Client/SubControllerClient.hpp"
#include "modules/events_core/Core/_SubControllers/Rewards/SubControllerRewards.hpp"
#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"
#include "modules/events_postcard/PostcardController.hpp"

namespace events_postcard {

namespace {

// Absent conditions count as launchable. UpdateConfig uses this to decide whether an event passed
// by sync may go on.
bool HasImpossibleCondition(const events_core::MasterConfigEvent& config) {
    const auto& conditions = config.Meta.StartConditions;
    return conditions &&
           conditions->contains(static_cast<std::uint32_t>(events_core::EventConditionType::ImpossibleToLaunch));
}

// Configuration problems share one path and one reason, so the subject and the message with the
// event id are what tell them apart.
void ReportConfig(const std::string& subject, const std::string& message) {
    PostcardAnalytics::HandledException("config", subject, message, PostcardAnalytics::Reason::invalid_value);
}

}  // namespace

// A null configuration fails without a report. An absent or empty list ends the check at its first
// report, while missing package kinds are all reported before the answer.
bool MasterConfigEventExt::ValidatePostcard(const events_core::MasterConfigEvent* config) {
    if (config == nullptr) return false;
    const std::string id = std::to_string(config->Meta.EventId);
    // The comma expression sends the report first and then yields false as the result.
    if (!config->Awards) return ReportConfig("awards", "awards are null. ev id: " + id), false;
    if (config->Awards->empty()) return ReportConfig("awards", "awards are empty. ev id: " + id), false;
    if (!config->Packages) return ReportConfig("packages", "packages are null. ev id: " + id), false;
    if (config->Packages->empty()) return ReportConfig("packages", "packages are empty. ev id: " + id), false;
    using Type = events_core::EventPackageType;
    static constexpr std::pair<Type, const char*> Kinds[] = {{Type::Banner, "Banner"},
                                                             {Type::Resources, "Resources"},
                                                             {Type::Localization, "Localization"},
                                                             {Type::Levels, "Levels"}};
    bool valid = true;
    for (const auto& [type, name] : Kinds) {
        // Only presence counts, so two packages of one kind pass. With just Banner and Levels
        // configured, the loop reports Resources and then Localization and the result is false.
        const bool present = std::any_of(config->Packages->begin(), config->Packages->end(), [&](const auto& p) {
            return p.PackageType == static_cast<std::uint32_t>(type);
        });
        if (!present) {
            ReportConfig("packages", std::string(name) + " package null. ev id: " + id);
            valid = false;
        }
    }
    return valid;
}

// AnalyticsEventMeta_ reads Config_, so the class must declare Config_ before it: members are
// initialized in declaration order, not in the order written here.
PostcardEvent::PostcardEvent(events_core::MasterConfigEvent config, PostcardController& controller)
    : controller_(controller),
      Config_(std::move(config)),
      AnalyticsEventMeta_(std::make_shared<events_core::AnalyticsEventMeta>(
          Config_.Meta.AnalyticsId.value_or(""), Config_.Meta.EventId, std::string(PostcardAnalytics::EventTypeName),
          std::string(PostcardAnalytics::ModuleVersion))) {
    // Prepares the record that MetaData falls back to, with the id and an existing packages
    // record.
    detached_.EventId = Config_.Meta.EventId;
    detached_.PackagesData.emplace();
    const auto& data = controller_.InitializationData();
    if (data.LocalStorage)
        DataProvider_ = PostcardEventDataProvider::GetOrCreate(*data.LocalStorage, EventId(), data.AppController);
    const PostcardEventParts& parts = controller_.EventParts();
    // The factories receive an event that is still being built: the state controller and the start
    // conditions do not exist yet, and a part sees only those made before it. A factory may be
    // missing, which is why these parts are tested for null wherever they are used.
    if (parts.CreateProgress) Progress_ = parts.CreateProgress(*this);
    if (parts.CreatePackages) PackagesController_ = parts.CreatePackages(*this);
    if (parts.CreateAwards) EventAwardsController_ = parts.CreateAwards(*this);
    if (parts.CreateScreenOpener) ScreenOpener_ = parts.CreateScreenOpener(*this);
    // Created unconditionally, so other methods use it without a null test.
    StateController_ = std::make_unique<PostcardEventStateController>(controller_, *this);
    StartConditions_ = std::make_unique<events_core::CommonEventStartConditions>(
        BuildConditions(Config_), PostcardController::EventTypeIdConst, EventId());
    // The segment is read through a callback at the time of use, because GetSegment or SetBalance
    // may change it later.
    BannerAnalytics_ = std::make_unique<PostcardEventBannerAnalytics>(*this, AnalyticsEventMeta_,
                                                                      [this] { return MetaData().Segment; });
}

PostcardEvent::~PostcardEvent() {
    // The conditions hold the progress and the timer host's timers; they go before the parts.
    FinishConditions_.StopAll();
    Terminator_.Stop();
}

std::optional<events_core::StartConditionsList> PostcardEvent::BuildConditions(
    const events_core::MasterConfigEvent& config) {
    return controller_.GetConditions(config.Meta.StartConditions, EventId());
}

// Without a package controller the levels count as not valid.
bool PostcardEvent::IsLevelsValid() const {
    return PackagesController_ &&
           PackagesController_->Valid()[static_cast<std::size_t>(PostcardAnalytics::PackageKind::Levels)];
}

bool PostcardEvent::IsCanShowBanner() const { return StateController_->IsCanShowBanner(); }
bool PostcardEvent::IsCanShowFullUi() const { return StateController_->IsCanShowFullUi(); }
bool PostcardEvent::IsTerminated() const { return StateController_->IsTerminated() || Terminator_.IsTerminated(); }

// Returns the stored record itself, so edits go straight into the common data. When the id is not
// found there, the edits stay in detached_ inside this object and no save writes them.
PostcardEventMetaData& PostcardEvent::MetaData() {
    if (PostcardEventMetaData* meta = controller_.CommonData().FindMeta(EventId())) return *meta;
    return detached_;
}

void PostcardEvent::Initialize() {
    // At every start the configured duration holds, whatever the state.
    PostcardEventMetaData& meta = MetaData();
    // Unlike UpdateConfig, this also applies to an Active event, so a changed duration moves its
    // finish date at the next start.
    if (meta.Duration != Config_.Meta.DurationSec) {
        meta.Duration = Config_.Meta.DurationSec;
        controller_.CommonData().SaveCommon();
    }
    if (EventAwardsController_) EventAwardsController_->Cache();
    WireRegistrar();
    // The callbacks are wired before this, so a result reported during the call already reaches
    // the event.
    if (PackagesController_) PackagesController_->StartDownload();
    // Capturing this directly relies on the state controller being owned by the event.
    StateController_->Initialize([this] { EventStateChanged.Raise(); });
}

void PostcardEvent::WireRegistrar() {
    if (!PackagesController_) return;
    // The package flow may report after this object has gone.
    const std::weak_ptr<PostcardEvent> weak = weak_from_this();
    PostcardRegistrarCallbacks callbacks;
    callbacks.SetBanner = [weak](std::shared_ptr<base::Object> banner) {
        if (auto ev = weak.lock()) ev->Banner_ = std::move(banner);
    };
    callbacks.SetBundle = [weak](std::shared_ptr<base::Object> bundle) {
        if (auto ev = weak.lock()) ev->Bundle_ = std::move(bundle);
    };
    callbacks.SetBalance = [weak](const PostcardEventBalanceData& balance, bool changed, std::uint8_t segment) {
        if (auto ev = weak.lock()) ev->SetBalance(balance, changed, segment);
    };
    callbacks.Registered = [weak] {
        if (auto ev = weak.lock()) ev->StateController_->TryLaunch();
    };
    // Drops only the loaded banner and bundle; progress and the stored stage count stay.
    callbacks.Unregistered = [weak] {
        if (auto ev = weak.lock()) {
            ev->Banner_.reset();
            ev->Bundle_.reset();
        }
    };
    PackagesController_->Wire(std::move(callbacks));
}

// Ignores events that are over and configurations equal to the present one, so a repeated
// identical update costs no save and no restart.
void PostcardEvent::UpdateConfig(const events_core::MasterConfigEvent& config) {
    if (IsTerminated() || GeneralState() == PostcardGeneralState::Finished) return;
    if (events_core::MasterConfigEventExt::IsEquals(&Config_, &config)) return;
    // Holds the event alive to the end of the method, in case a call below releases the last other
    // owner.
    const auto keep = weak_from_this().lock();
    // Replaced before the parts are updated, because they are given Config_ and not the argument.
    Config_ = config;
    PostcardEventMetaData& meta = MetaData();
    // An Active event keeps its finish date while it lives.
    if (meta.GeneralStateEnum() == PostcardGeneralState::Idle && meta.Duration != config.Meta.DurationSec) {
        meta.Duration = config.Meta.DurationSec;
        controller_.CommonData().SaveCommon();
    }
    if (EventAwardsController_) {
        EventAwardsController_->SetConfig(Config_);
        EventAwardsController_->Cache();
    }
    if (PackagesController_) PackagesController_->UpdatePackages(Config_);
    // A restart does nothing once the conditions are reached.
    if (!meta.HasFlag(PostcardEventFlags::ConditionsPassed) ||
        (StartConditions_->IsStarted() && !StartConditions_->IsReached()))
        StartConditions_->Restart(BuildConditions(Config_));
    // An event whose conditions were passed by sync waits while its configuration marks the launch
    // as impossible. The first update without that condition lets it continue.
    if (meta.HasFlag(PostcardEventFlags::ConditionsPassedFromSync) && !HasImpossibleCondition(Config_))
        StateController_->ProceedAfterSync();
}

// Asks the controller once and saves the answer with a flag, so later calls and later sessions
// keep the same segment. The flag is needed because 0 may be a real segment.
std::uint8_t PostcardEvent::GetSegment() {
    PostcardEventMetaData& meta = MetaData();
    if (!meta.HasFlag(PostcardEventFlags::SegmentSelected)) {
        meta.Segment = controller_.GetSegment();
        meta.SetFlag(PostcardEventFlags::SegmentSelected);
        controller_.CommonData().SaveCommon();
    }
    return meta.Segment;
}

void PostcardEvent::SetBalance(const PostcardEventBalanceData& balance, bool isSegmentChanged,
                               std::uint8_t newSegment) {
    // Absent stages count as 0, the same value as a count that was never stored.
    const auto stages = static_cast<std::uint32_t>(balance.Stages ? balance.Stages->size() : 0);
    // Writes only on a difference: a stored 0 and five stages cause a write, while loading the
    // same five again does not.
    if (DataProvider_ && DataProvider_->Data().StagesCount != stages) {
        DataProvider_->Data().StagesCount = stages;
        (void)DataProvider_->WriteAsync();
    }
    if (Progress_) Progress_->SetBalance(balance);
    if (isSegmentChanged) {
        MetaData().Segment = newSegment;
        controller_.CommonData().SaveCommon();
    }
    // Comes last and reads the segment back from the record, so listeners hear the new one after a
    // change.
    controller_.Processor().InvokeLevelsValidated(EventId(), MetaData().Segment);
}

// The stage id is compared with the award's Quality and the first match wins. Null is returned
// without a package controller, without loaded sprites or without a match.
std::shared_ptr<engine::Sprite> PostcardEvent::GetCustomAward(std::uint32_t stageId) {
    if (!PackagesController_) return nullptr;
    const auto awards = PackagesController_->LoadPostcardSprites();
    if (!awards) return nullptr;
    for (const PostcardQualityAward& award : *awards)
        if (award.Quality == stageId) return award.Award;
    return nullptr;
}

// False means that there is no progress part or that it gave no play request. True means a request
// was made, whether or not a Levels part was there to receive it.
bool PostcardEvent::RequestStartLevel(std::uint32_t globalIndex, std::uint32_t stageIndex, std::uint32_t localIndex,
                                      engine::Ref<engine::RectTransform> playButton) {
    if (!Progress_) return false;
    auto request = Progress_->GetPlayRequest(globalIndex, stageIndex, localIndex);
    if (!request) return false;
    // Moved into the request before the request itself is moved on to the Levels part.
    request->PlayButton = std::move(playButton);
    if (const auto& levels = controller_.EventParts().Levels)
        levels->InvokeRequestLevelStart(*this, std::move(*request));
    return true;
}

void PostcardEvent::ShowRewardsPopup(std::function<void()> onClosed) {
    // Keeps the event alive while the progress and the popup run code that may release it.
    const auto keep = weak_from_this().lock();
    std::vector<events_core::EventsReward> rewards;
    std::optional<std::uint32_t> awardId;
    std::optional<std::uint32_t> avatarId;
    if (Progress_) {
        const auto& framework = controller_.CoreInitializationData().Rewards;
        // Rewards the framework cannot show are left out; without a framework none are collected.
        for (auto& reward : Progress_->GetUnwatchedRewards())
            if (framework && framework->CanShowReward(reward.RewardType)) rewards.push_back(std::move(reward));
        awardId = Progress_->GetUnwatchedAwardId();
        avatarId = Progress_->GetUnwatchedAvatarId();
    }
    // Must come after the rewards, award and avatar have been read, because it marks the step as
    // watched and they belong to the unwatched one.
    if (Progress_) Progress_->ApplyWatchedStep();
    // Nothing to show: the step is watched and the screen gets its controls back at once.
    if (rewards.empty() && !awardId && !avatarId) {
        if (onClosed) onClosed();
        return;
    }
    // A completed event hears its completion again once the popup is gone.
    auto finish = std::make_shared<std::function<void()>>([weak = weak_from_this(), onClosed = std::move(onClosed)] {
        // Completion is tested when the popup closes, not when it opens. The callback holds the
        // event weakly, so onClosed still runs after the event has gone.
        if (auto ev = weak.lock(); ev && ev->Progress_ && ev->Progress_->IsComplete()) ev->Progress_->CompleteCall();
        if (onClosed) onClosed();
    });
    // The tests below run in order, so the popup is asked for only when there is something to show
    // and a UI part exists. With avatar 3 alone, the first test is true and the finish callback
    // runs at once; it also runs at once when the popup call returns false.
    const auto& ui = controller_.EventParts().Ui;
    // Avatars are off, so an avatar alone opens nothing; a popup that cannot open never closes.
    if ((!awardId && rewards.empty()) || !ui ||
        !ui->ShowRewardPopup(
            *this, "ge_screen", awardId, rewards, {}, [finish] { (*finish)(); }, true, 0))
        (*finish)();
}

// Offers the finish popup for a finished event that has not shown it yet. The two early false
// returns leave onDone uncalled, so the caller carries on by itself.
bool PostcardEvent::TryShowFinishPopupFromStartScreen(std::function<void()> onDone) {
    if (GeneralState() != PostcardGeneralState::Finished || !IsCanShowFullUi() ||
        MetaData().HasFlag(PostcardEventFlags::FinishPopupShown) || IsTerminated())
        return false;
    const auto& ui = controller_.EventParts().Ui;
    if (!ui) return false;
    // Any reason other than Complete, including None, is shown as not won.
    const bool isWin = MetaData().FinishReasonEnum() == PostcardFinishReason::Complete;
    const std::weak_ptr<PostcardEvent> weak = weak_from_this();
    return ui->ShowFinishPopup(
        *this, isWin, "g_startscreen",
        [weak] {
            if (auto ev = weak.lock()) ev->StateController_->OnFinishPopupOpen();
        },
        [weak, onDone = std::move(onDone)] {
            // The state controller hears of the closing before onDone runs, and onDone runs even
            // when the event has gone.
            if (auto ev = weak.lock()) ev->StateController_->OnFinishPopupClosed();
            if (onDone) onDone();
        },
        true);
}

void PostcardEvent::OnBannerShown(const std::optional<std::string>& bannerType) {
    // Set before the state controller hears of the banner, so the type is in place for whatever
    // that call reports.
    BannerAnalytics_->SetBannerType(bannerType);
    StateController_->OnBannerShown();
}

void PostcardEvent::OnBannerHide() { StateController_->OnBannerHide(); }

void PostcardEvent::SetCanShowFullUi() { StateController_->SetCanShowFullUi(); }

// Stops the waiting for a start and the terminator. The finish conditions are left to the
// destructor.
void PostcardEvent::DoTerminate() {
    StartConditions_->Abort();
    Terminator_.Stop();
}

SubControllerProcessor::SubControllerProcessor(PostcardController& controller)
    : CommonEventsProcessorBase(PostcardController::EventTypeIdConst), controller_(controller) {}

// Only Win passes true; any other filter value passes false.
std::uint32_t SubControllerProcessor::GetFinishedEventsCount(events_core::EventFinishFilter filter) {
    return static_cast<std::uint32_t>(
        controller_.CommonData().GetFinishedCount(filter == events_core::EventFinishFilter::Win));
}

void SubControllerProcessor::EasyFinishEvent(PostcardEvent& ev) {
    controller_.CommonData().EasyFinishEvent(ev.EventId());
}

// Gives play information only for an Active event that may show its full UI; otherwise the answer
// is empty.
std::optional<events_core::EventPlayInfo> SubControllerProcessor::GetEventInfo(const PostcardEvent& ev) {
    // The const is cast away because accessors such as MetaData are not const; nothing is assigned
    // through the reference here.
    auto& event = const_cast<PostcardEvent&>(ev);
    if (event.GeneralState() != PostcardGeneralState::Active || !event.IsCanShowFullUi()) return std::nullopt;
    events_core::EventPlayInfo info;
    info.EventTypeId = PostcardController::EventTypeIdConst;
    info.EventId = event.EventId();
    // The target field has 32 bits. A finish date of 4294967600 is held at 4294967295, where a
    // plain cast would wrap it to 304.
    info.FinishDateUnixSec = static_cast<std::uint32_t>(std::min<std::uint64_t>(event.FinishDate(), UINT32_MAX));
    return info;
}

void SubControllerProcessor::MarkEventsFinishedAsRemoved() { controller_.CommonData().SetRemovedAll(); }

bool SubControllerProcessor::IsConfigValid(const events_core::MasterConfigEvent& config) {
    return MasterConfigEventExt::ValidatePostcard(&config);
}

void SubControllerProcessor::MarkEventsFinishedAsRemoved(
    const std::vector<events_core::MasterConfigEvent>& presentedConfigs) {
    controller_.CommonData().SetRemoved(presentedConfigs);
}

// Both output flags are written whatever the answer is, so the caller need not set them
// beforehand.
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
    // Runs before the event is built, so that MetaData finds the stored record and does not fall
    // back to the detached one.
    const auto meta = controller_.CommonData().GetMetaData(config);
    auto ev = std::make_shared<PostcardEvent>(config, controller_);
    // Reported only for a record made by this call, so an event restored from storage is not
    // announced as new.
    if (meta.IsNew) PostcardAnalytics::StateNew(*meta.Meta);
    return ev;
}

void SubControllerProcessor::MoveEventToFullyFinished(const EventPtr& ev) {
    // A null event is ignored, since its meta record is needed for the termination.
    if (!ev) return;
    controller_.TerminateEvent(ev->MetaData());
}

}  // namespace events_postcard
