#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"

#include <algorithm>

#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"

namespace events_postcard {

namespace {

constexpr std::uint32_t kType = 107;

wrappers::AnalyticsArgs Loc(PostcardEventParts& ev, const events_core::EventPlayRequest& request) {
    return {{"loc", ev.Progress().GetLevelAnalyticsLoc(request.LevelId.value_or(""))}};
}

events_core::OrderedDictionary<std::string> Ordered(const std::optional<events_core::Boosters>& boosters) {
    events_core::OrderedDictionary<std::string> ordered;
    if (boosters)
        for (const auto& [key, value] : *boosters) ordered.emplace_back(key, value);
    return ordered;
}

}  // namespace

PostcardEventParts* SubControllerLevels::Find(const events_core::EventPlayRequest& request) const {
    return events_.Find ? events_.Find(request.EventId) : nullptr;
}

std::optional<std::vector<std::uint8_t>> SubControllerLevels::GetBytesFromLevelPack(std::uint32_t eventId,
                                                                                    std::uint32_t fileHash) {
    PostcardEventParts* ev = events_.Find ? events_.Find(eventId) : nullptr;
    if (!ev || !packages_) return std::nullopt;
    const auto package = ev->LevelsPackage();
    if (!package || package->PackageId == 0) return std::nullopt;
    auto bytes = packages_->GetQvrResourceBytes(events_core::EventPackageType::Levels, package->PackageId, fileHash);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

void SubControllerLevels::InvokeRequestLevelStart(PostcardEventParts& ev, events_core::EventPlayRequest request) {
    request.EventType = kType;
    request.EventId = ev.Event().EventId();
    request.EventAnalyticsId = ev.Event().AnalyticsEventMeta().AnalyticsId;
    request.Segment = ev.Event().MetaData().Segment;
    RequestLevelStart.Raise(request);
}

void SubControllerLevels::EventLevelStarted(const events_core::EventPlayRequest& request) {
    PostcardEventParts* ev = Find(request);
    if (!ev) return;
    const auto loc = Loc(*ev, request);
    events_core::EventsCoreAnalytics::LevelStart(request, ev->Event().AnalyticsEventMeta(),
                                                 ev->Event().MetaData().Segment, ev->Progress().CurrentStageIndex() + 1,
                                                 &loc);
    ev->Onboarding().LevelStarted();
}

void SubControllerLevels::EventLevelCompleted(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                                              const std::optional<events_core::Boosters>& boosters) {
    PostcardEventParts* ev = Find(request);
    if (!ev) return;
    const auto loc = Loc(*ev, request);
    const auto ordered = Ordered(boosters);
    events_core::EventsCoreAnalytics::LevelFinish(request, ev->Event().AnalyticsEventMeta(),
                                                  ev->Event().MetaData().Segment,
                                                  ev->Progress().CurrentStageIndex() + 1, &ordered, timeSec, &loc);
    ev->Onboarding().LevelFinished();
    ev->Progress().LevelCompleted(request, timeSec);
}

void SubControllerLevels::EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec) {
    EventLevelLose(request, timeSec, std::nullopt, std::any());
}

void SubControllerLevels::EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                                         const std::optional<events_core::Boosters>& boosters, const std::any&) {
    PostcardEventParts* ev = Find(request);
    if (!ev) return;
    const auto ordered = Ordered(boosters);
    events_core::EventsCoreAnalytics::LevelLose(request, ev->Event().AnalyticsEventMeta(),
                                                ev->Event().MetaData().Segment, ev->Progress().CurrentStageIndex() + 1,
                                                &ordered, timeSec);
    ev->Progress().LevelFailed(request);
}

void SubControllerLevels::EventLevelProgressChanged(const events_core::EventPlayRequest& request, float progress) {
    if (PostcardEventParts* ev = Find(request)) ev->Progress().LevelProgressChanged(request, progress);
}

void SubControllerLevels::ClearEventsLevelsProgress(bool onlyLevelsInProgress) {
    if (!events_.All) return;
    for (PostcardEventParts* ev : events_.All()) ev->Progress().ClearLevelsProgress(onlyLevelsInProgress);
}

void SubControllerBanner::RequestShowBanner(std::uint32_t eventId, std::uint32_t startDate,
                                            const ui::WindowTemplate& banner) {
    BannerRequestShow.Raise(kType, eventId, startDate, banner);
}

void SubControllerBanner::RequestHideBanner(std::uint32_t eventId) { BannerRequestHide.Raise(kType, eventId); }

std::vector<std::shared_ptr<events_core::BannerRequestMeta>> SubControllerBanner::GetVisibleBanners() {
    std::vector<std::shared_ptr<events_core::BannerRequestMeta>> visible;
    if (!events_.All) return visible;
    for (PostcardEventParts* ev : events_.All()) {
        PostcardEvent& event = ev->Event();
        if (!event.IsCanShowBanner() || event.MetaData().HasFlag(PostcardEventFlags::BannerDisappearShown)) continue;
        visible.push_back(std::make_shared<events_core::BannerRequestMeta>(kType, event.EventId(), ev->BannerView(),
                                                                           event.MetaData().StartDate));
    }
    return visible;
}

PostcardSubControllers::PostcardSubControllers(PostcardController& controller)
    : controller_(controller),
      localization_(std::make_shared<SubControllerLocalization>()),
      sounds_(std::make_shared<PostcardCommonSubControllerSounds>()),
      themes_(std::make_shared<events_core::CommonEventThemesController>(kType)),
      levels_(std::make_shared<SubControllerLevels>(Lookup())),
      banner_(std::make_shared<SubControllerBanner>(Lookup())) {}

PostcardSubControllers::~PostcardSubControllers() = default;

void PostcardSubControllers::Initialize() {
    const auto& data = controller_.CoreInitializationData();
    localization_->Initialize(data.Localization);
    themes_->Initialize(data.Themes);
    sounds_->Initialize(controller_.InitializationData().Settings.ClickSoundId());
    levels_->Initialize(data.Packages);
}

PostcardEventParts* PostcardSubControllers::Attach(const std::shared_ptr<PostcardEvent>& ev) {
    if (!ev) return nullptr;
    if (PostcardEventParts* found = Find(ev->EventId())) return found;
    parts_.emplace_back(ev->EventId(), std::make_unique<PostcardEventParts>(controller_, ev, RegistrarServices()));
    return parts_.back().second.get();
}

void PostcardSubControllers::Detach(std::uint32_t eventId) {
    std::erase_if(parts_, [eventId](const auto& entry) { return entry.first == eventId; });
}

PostcardEventParts* PostcardSubControllers::Find(std::uint32_t eventId) const {
    for (const auto& [id, parts] : parts_)
        if (id == eventId) return parts.get();
    return nullptr;
}

std::vector<PostcardEventParts*> PostcardSubControllers::All() const {
    std::vector<PostcardEventParts*> all;
    all.reserve(parts_.size());
    for (const auto& [id, parts] : parts_) all.push_back(parts.get());
    return all;
}

PostcardEventsLookup PostcardSubControllers::Lookup() {
    return {[this](std::uint32_t eventId) { return Find(eventId); }, [this] { return All(); }};
}

PostcardRegistrarServices PostcardSubControllers::RegistrarServices() {
    PostcardRegistrarServices services;
    services.Localization = localization_;
    services.Themes = themes_;
    services.Sounds = sounds_;
    services.AddSceneSettings = [this](std::uint32_t eventId, std::shared_ptr<ui::UiSceneSettingsBase> settings) {
        if (AddSceneSettings) AddSceneSettings(eventId, std::move(settings));
    };
    services.RemoveSceneSettings = [this](std::uint32_t eventId) {
        if (RemoveSceneSettings) RemoveSceneSettings(eventId);
    };
    return services;
}

}  // namespace events_postcard
