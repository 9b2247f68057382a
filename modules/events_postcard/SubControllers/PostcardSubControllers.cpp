/*
 * Connects the postcard controller to the framework's services and supplies the factories from
 * which an event builds its own parts. Level calls find the event by id, report analytics and then
 * pass the result to that event's progress; calls for an unknown event are dropped. Banner calls
 * become signals for the UI or a list of the banners now visible. Initialize hands the framework
 * services to the sub-controllers, and the factories and registrar services share those same
 * sub-controllers among events.
 */
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"

#include <algorithm>

#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/SubControllers/PostcardEventScreenOpener.hpp"
#include "modules/events_postcard/ui/PostcardUiKeys.hpp"

namespace events_postcard {

namespace {


// A request without a LevelId is still looked up, with an empty id, so the analytics argument is
// present in either case.
wrappers::AnalyticsArgs Loc(PostcardEventProgressController& progress, const events_core::EventPlayRequest& request) {
    return {{"loc", progress.GetLevelAnalyticsLoc(request.LevelId.value_or(""))}};
}

// Missing boosters give an empty collection, so callers can pass its address to analytics without
// a null case. Entries keep the order in which the source is iterated.
events_core::OrderedDictionary<std::string> Ordered(const std::optional<events_core::Boosters>& boosters) {
    events_core::OrderedDictionary<std::string> ordered;
    if (boosters)
        for (const auto& [key, value] : *boosters) ordered.emplace_back(key, value);
    return ordered;
}

}  // namespace

// The event exposes only an interface. The cast gives null both when the event has no progress and
// when its progress is of another class, so callers need just one check.
PostcardEventProgressController* PostcardEventLookup::Progress(PostcardEvent& ev) {
    return dynamic_cast<PostcardEventProgressController*>(ev.Progress());
}

PostcardEventPackages* PostcardEventLookup::Packages(PostcardEvent& ev) {
    return dynamic_cast<PostcardEventPackages*>(ev.PackagesController());
}

// The shared pointer keeps the event alive during a call. Callers hold it for as long as they use
// the progress or packages pointer taken from that event.
std::shared_ptr<PostcardEvent> SubControllerLevels::Find(std::uint32_t eventId) const {
    return controller_.Processor().GetEvent(eventId);
}

// Each missing link ends in nullopt: an unknown event, no packages, no framework service, no
// Levels package, or no resource for the hash. On success the bytes are copied into a vector the
// caller owns.
std::optional<std::vector<std::uint8_t>> SubControllerLevels::GetBytesFromLevelPack(std::uint32_t eventId,
                                                                                    std::uint32_t fileHash) {
    const auto ev = Find(eventId);
    auto* packages = ev ? PostcardEventLookup::Packages(*ev) : nullptr;
    if (!packages || !packages_) return std::nullopt;
    const auto package = packages->Package(events_core::EventPackageType::Levels);
    if (!package) return std::nullopt;
    auto bytes = packages_->GetQvrResourceBytes(events_core::EventPackageType::Levels, package->PackageId, fileHash);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

// The request is taken by value, so the caller's copy stays as it was. The event's identity and
// segment are overwritten whatever came in, while the other fields, such as LevelId, pass through.
void SubControllerLevels::InvokeRequestLevelStart(PostcardEvent& ev, events_core::EventPlayRequest request) {
    request.EventType = kPostcardEventType;
    request.EventId = ev.EventId();
    request.EventAnalyticsId = ev.AnalyticsEventMeta().AnalyticsId;
    request.Segment = ev.MetaData().Segment;
    RequestLevelStart.Raise(request);
}

void SubControllerLevels::EventLevelStarted(const events_core::EventPlayRequest& request) {
    const auto ev = Find(request.EventId);
    auto* progress = ev ? PostcardEventLookup::Progress(*ev) : nullptr;
    if (!progress) return;
    const auto loc = Loc(*progress, request);
    // The stage index counts from zero and analytics from one: index 0 is reported as stage 1.
    events_core::EventsCoreAnalytics::LevelStart(request, ev->AnalyticsEventMeta(), ev->MetaData().Segment,
                                                 progress->CurrentStageIndex() + 1, &loc);
    // Progress may have no onboarding, so the pointer is checked on each use.
    if (auto* onboarding = progress->Onboarding()) onboarding->LevelStarted();
}

void SubControllerLevels::EventLevelCompleted(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                                              const std::optional<events_core::Boosters>& boosters) {
    const auto ev = Find(request.EventId);
    auto* progress = ev ? PostcardEventLookup::Progress(*ev) : nullptr;
    if (!progress) return;
    const auto loc = Loc(*progress, request);
    const auto ordered = Ordered(boosters);
    // Reported before LevelCompleted is called below, so the stage number is the one held before
    // the completion is applied. With index 2 at this point, stage 3 is reported, even if the
    // completion then moves progress on.
    events_core::EventsCoreAnalytics::LevelFinish(request, ev->AnalyticsEventMeta(), ev->MetaData().Segment,
                                                  progress->CurrentStageIndex() + 1, &ordered, timeSec, &loc);
    if (auto* onboarding = progress->Onboarding()) onboarding->LevelFinished();
    progress->LevelCompleted(request, timeSec);
}

void SubControllerLevels::EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec) {
    // No boosters were given, so the full overload reports an empty collection.
    EventLevelLose(request, timeSec, std::nullopt, std::any());
}

void SubControllerLevels::EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                                         const std::optional<events_core::Boosters>& boosters, const std::any&) {
    const auto ev = Find(request.EventId);
    auto* progress = ev ? PostcardEventLookup::Progress(*ev) : nullptr;
    if (!progress) return;
    const auto ordered = Ordered(boosters);
    // As with completion, the loss is reported before progress handles it, so analytics sees the
    // stage the level was played in. The std::any argument is not used.
    events_core::EventsCoreAnalytics::LevelLose(request, ev->AnalyticsEventMeta(), ev->MetaData().Segment,
                                                progress->CurrentStageIndex() + 1, &ordered, timeSec);
    progress->LevelFailed(request);
}

void SubControllerLevels::EventLevelProgressChanged(const events_core::EventPlayRequest& request, float progress) {
    const auto ev = Find(request.EventId);
    if (auto* p = ev ? PostcardEventLookup::Progress(*ev) : nullptr) p->LevelProgressChanged(request, progress);
}

void SubControllerLevels::ClearEventsLevelsProgress(bool onlyLevelsInProgress) {
    // The loop runs over a local copy of the list, so a change to the processor's own list during
    // clearing does not disturb the iteration.
    const auto events = controller_.Processor().Events();
    for (const auto& ev : events)
        if (auto* progress = ev ? PostcardEventLookup::Progress(*ev) : nullptr)
            progress->ClearLevelsProgress(onlyLevelsInProgress);
}

void SubControllerBanner::RequestShowBanner(std::uint32_t eventId, std::uint32_t startDate,
                                            const std::shared_ptr<base::Object>& banner) {
    // A null banner or one of another class gives a null view. The show request is still raised
    // then, with a default template.
    const auto* view = dynamic_cast<const PostcardBannerView*>(banner.get());
    BannerRequestShow.Raise(kPostcardEventType, eventId, startDate, view ? view->View : ui::WindowTemplate{});
}

void SubControllerBanner::RequestHideBanner(std::uint32_t eventId) { BannerRequestHide.Raise(kPostcardEventType, eventId); }

std::vector<std::shared_ptr<events_core::BannerRequestMeta>> SubControllerBanner::GetVisibleBanners() {
    std::vector<std::shared_ptr<events_core::BannerRequestMeta>> visible;
    const auto events = controller_.Processor().Events();
    for (const auto& ev : events) {
        // A banner whose disappearance has already been shown is left out, even if the event would
        // still allow a banner.
        if (!ev || !ev->IsCanShowBanner() || ev->MetaData().HasFlag(PostcardEventFlags::BannerDisappearShown)) continue;
        // The same fallback as in RequestShowBanner: an event without a PostcardBannerView is
        // still listed, with a default template.
        const auto* view = dynamic_cast<const PostcardBannerView*>(ev->Banner().get());
        visible.push_back(std::make_shared<events_core::BannerRequestMeta>(
            kPostcardEventType, ev->EventId(), view ? view->View : ui::WindowTemplate{}, ev->MetaData().StartDate));
    }
    return visible;
}

// The controller is kept by reference and also handed to the levels, banner and UI
// sub-controllers, so it must outlive them all. The two functions set below capture this object,
// so they must not be called after it is gone.
PostcardSubControllers::PostcardSubControllers(PostcardController& controller)
    : controller_(controller),
      localization_(std::make_shared<SubControllerLocalization>()),
      sounds_(std::make_shared<PostcardCommonSubControllerSounds>()),
      themes_(std::make_shared<events_core::CommonEventThemesController>(kPostcardEventType)),
      levels_(std::make_shared<SubControllerLevels>(controller)),
      banner_(std::make_shared<SubControllerBanner>(controller)),
      ui_(std::make_shared<SubControllerUi>(controller)) {
    // The scene settings of an event's resources package join the framework's.
    AddSceneSettings = [this](std::uint32_t eventId, std::shared_ptr<ui::UiSceneSettingsBase> settings) {
        // The framework's UI service is looked up at each call, not at construction, when it may
        // not be set yet. Without it the settings are dropped.
        if (const auto& framework = controller_.CoreInitializationData().Ui)
            framework->AddSceneSettingsEvent(kPostcardEventType, eventId, std::move(settings));
    };
    RemoveSceneSettings = [this](std::uint32_t eventId) {
        if (const auto& framework = controller_.CoreInitializationData().Ui)
            framework->RemoveSceneSettingsEvent(kPostcardEventType, eventId);
    };
}

PostcardSubControllers::~PostcardSubControllers() = default;

// Reads the services from the controller's initialization data, so that data must be filled in
// beforehand. Until this has run, the localization sub-controller has no framework object and its
// lookups return nullopt.
void PostcardSubControllers::Initialize() {
    const auto& data = controller_.CoreInitializationData();
    localization_->Initialize(data.Localization);
    themes_->Initialize(data.Themes);
    sounds_->Initialize(controller_.InitializationData().Settings.ClickSoundId());
    levels_->Initialize(data.Packages);
    ui_->Initialize(data.Ui);
}

// Gives an event the factories for its own parts and the shared UI, banner and level
// sub-controllers. Some factories capture this object, so they must not be run after it is
// destroyed.
PostcardEventParts PostcardSubControllers::EventParts() {
    PostcardEventParts parts;
    parts.CreateProgress = [this](PostcardEvent& ev) -> std::unique_ptr<IPostcardEventProgress> {
        return PostcardEventProgressController::Create(controller_, ev);
    };
    parts.CreatePackages = [this](PostcardEvent& ev) -> std::unique_ptr<IPostcardEventPackages> {
        // Each package set gets its own services struct, but the pointers in it lead to the same
        // localization, themes and sounds objects.
        return std::make_unique<PostcardEventPackages>(controller_, ev, RegistrarServices());
    };
    parts.CreateAwards = [](PostcardEvent& ev) -> std::unique_ptr<IPostcardEventAwards> {
        return std::make_unique<PostcardEventAwardsPart>(ev);
    };
    parts.CreateScreenOpener = [](PostcardEvent& ev) -> std::unique_ptr<IPostcardEventScreenOpener> {
        // The opener refers to the event's package controller, so the event must have its packages
        // before this factory runs. Otherwise the result is null and the event has no opener.
        auto* packages = PostcardEventLookup::Packages(ev);
        if (!packages) return nullptr;
        return std::make_unique<PostcardEventScreenOpener>(ev, packages->Packages());
    };
    parts.Ui = ui_;
    parts.Banners = banner_;
    parts.Levels = levels_;
    return parts;
}

// Bundles what a registrar needs to publish an event's packages: shared pointers to three
// sub-controllers and two functions for scene settings.
PostcardRegistrarServices PostcardSubControllers::RegistrarServices() {
    PostcardRegistrarServices services;
    services.Localization = localization_;
    services.Themes = themes_;
    services.Sounds = sounds_;
    // Forwards through the member at call time instead of copying it, so a function assigned to
    // AddSceneSettings later takes effect for registrars that already exist. An empty one is
    // skipped, as calling it would throw.
    services.AddSceneSettings = [this](std::uint32_t eventId, std::shared_ptr<ui::UiSceneSettingsBase> settings) {
        if (AddSceneSettings) AddSceneSettings(eventId, std::move(settings));
    };
    services.RemoveSceneSettings = [this](std::uint32_t eventId) {
        if (RemoveSceneSettings) RemoveSceneSettings(eventId);
    };
    return services;
}

}  // namespace events_postcard
