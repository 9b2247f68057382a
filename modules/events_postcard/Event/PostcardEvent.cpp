#include "modules/events_postcard/Event/PostcardEvent.hpp"

#include <algorithm>

#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/_SubControllers/Client/SubControllerClient.hpp"
#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"
#include "modules/events_postcard/PostcardController.hpp"

namespace events_postcard {

namespace {

void ReportConfig(const std::string& subject, const std::string& message) {
    PostcardAnalytics::HandledException("config", subject, message, PostcardAnalytics::Reason::invalid_value);
}

}  // namespace

bool MasterConfigEventExt::ValidatePostcard(const events_core::MasterConfigEvent* config) {
    if (config == nullptr) return false;
    const std::string id = std::to_string(config->Meta.EventId);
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

PostcardEvent::PostcardEvent(events_core::MasterConfigEvent config, PostcardController& controller)
    : controller_(controller),
      Config_(std::move(config)),
      AnalyticsEventMeta_(Config_.Meta.AnalyticsId.value_or(""), Config_.Meta.EventId,
                          std::string(PostcardAnalytics::EventTypeName),
                          std::string(PostcardAnalytics::ModuleVersion)) {
    detached_.EventId = Config_.Meta.EventId;
    detached_.PackagesData.emplace();
    StateController_ =
        std::make_unique<PostcardEventStateController>(controller_, *this, [this] { return controller_.NowLocal(); });
}

bool PostcardEvent::IsCanShowBanner() const { return StateController_->IsCanShowBanner(); }
bool PostcardEvent::IsCanShowFullUi() const { return StateController_->IsCanShowFullUi(); }

PostcardEventMetaData& PostcardEvent::MetaData() {
    if (PostcardEventMetaData* meta = controller_.CommonData().FindMeta(EventId())) return *meta;
    return detached_;
}

void PostcardEvent::Initialize() {
    // At every start the configured duration holds, whatever the state.
    PostcardEventMetaData& meta = MetaData();
    if (meta.Duration != Config_.Meta.DurationSec) {
        meta.Duration = Config_.Meta.DurationSec;
        controller_.CommonData().SaveCommon();
    }
    StateController_->Initialize([this] { EventStateChanged.Raise(); });
}

void PostcardEvent::UpdateConfig(const events_core::MasterConfigEvent& config) {
    if (isTerminated_ || GeneralState() == PostcardGeneralState::Finished) return;
    if (events_core::MasterConfigEventExt::IsEquals(&Config_, &config)) return;
    Config_ = config;
    PostcardEventMetaData& meta = MetaData();
    // An Active event keeps its finish date while it lives.
    if (meta.GeneralStateEnum() == PostcardGeneralState::Idle && meta.Duration != config.Meta.DurationSec) {
        meta.Duration = config.Meta.DurationSec;
        controller_.CommonData().SaveCommon();
    }
}

std::uint8_t PostcardEvent::GetSegment() {
    PostcardEventMetaData& meta = MetaData();
    if (!meta.HasFlag(PostcardEventFlags::SegmentSelected)) {
        meta.Segment = controller_.GetSegment();
        meta.SetFlag(PostcardEventFlags::SegmentSelected);
        controller_.CommonData().SaveCommon();
    }
    return meta.Segment;
}

SubControllerProcessor::SubControllerProcessor(PostcardController& controller)
    : CommonEventsProcessorBase(PostcardController::EventTypeIdConst), controller_(controller) {}

std::uint32_t SubControllerProcessor::GetFinishedEventsCount(events_core::EventFinishFilter filter) {
    return static_cast<std::uint32_t>(
        controller_.CommonData().GetFinishedCount(filter == events_core::EventFinishFilter::Win));
}

void SubControllerProcessor::EasyFinishEvent(const EventPtr& ev) {
    if (ev) controller_.CommonData().EasyFinishEvent(ev->EventId());
}

std::optional<events_core::EventPlayInfo> SubControllerProcessor::GetEventInfo(const PostcardEvent& ev) {
    auto& event = const_cast<PostcardEvent&>(ev);
    if (event.GeneralState() != PostcardGeneralState::Active || !event.IsCanShowFullUi()) return std::nullopt;
    events_core::EventPlayInfo info;
    info.EventTypeId = PostcardController::EventTypeIdConst;
    info.EventId = event.EventId();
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
    const auto meta = controller_.CommonData().GetMetaData(config);
    auto ev = std::make_shared<PostcardEvent>(config, controller_);
    if (meta.IsNew) PostcardAnalytics::StateNew(*meta.Meta);
    return ev;
}

void SubControllerProcessor::MoveEventToFullyFinished(const EventPtr& ev) {
    if (!ev) return;
    ev->SetTerminated();
    controller_.TerminateEvent(ev->MetaData());
}

}  // namespace events_postcard
