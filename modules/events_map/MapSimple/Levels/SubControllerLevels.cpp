/*
 * Turns the game's level reports into analytics events and into changes of onboarding and
 * progress, and serves level files from the event's package. The four reports first pass through
 * Live, which finds the event or drops the report without an error. Outgoing play requests are
 * stamped with the event's type and id in InvokeRequestLevelStart, and Live tests these same two
 * fields when a report comes back with the request.
 */
#include "modules/events_map/MapSimple/Levels/SubControllerLevels.hpp"

#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Extensions/DictionaryExt.hpp"
#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_map/MapSimple/Event/MapSimpleEvent.hpp"
#include "modules/events_map/MapSimpleController.hpp"

namespace events_map {

// Gives null for a request of another event type, an unknown id or a terminated event, so the
// callers need a single null check. The returned shared pointer keeps the event alive while a
// report is handled.
std::shared_ptr<MapSimpleEvent> SubControllerLevels::Live(const events_core::EventPlayRequest& request) const {
    if (request.EventType != MapSimpleController::EventTypeIdConst) return nullptr;
    auto ev = controller_.Processor().GetEvent(request.EventId);
    return ev && !ev->IsTerminated() ? ev : nullptr;
}

// Looks the event up by id alone and not through Live, so a terminated event that the processor
// still returns can have its files read.
std::optional<std::vector<std::uint8_t>> SubControllerLevels::GetBytesFromLevelPack(std::uint32_t eventId,
                                                                                    std::uint32_t fileHash) {
    const auto ev = controller_.Processor().GetEvent(eventId);
    if (!ev || !packages_) return std::nullopt;
    // The file comes from the package set in Current; a levels package still waiting in Update is
    // not consulted.
    const auto* package = events_core::MasterConfigEventPackageExt::GetPackage(ev->MetaData().PackagesData.Current,
                                                                               events_core::EventPackageType::Levels);
    if (!package) return std::nullopt;
    return packages_->GetQvrResourceBytes(events_core::EventPackageType::Levels, package->PackageId, fileHash);
}

void SubControllerLevels::EventLevelStarted(const events_core::EventPlayRequest& request) {
    const auto ev = Live(request);
    if (!ev) return;
    // The stage is reported as index plus one, so index 0 is sent as stage 1.
    events_core::EventsCoreAnalytics::LevelStart(request, ev->AnalyticsEventMeta(), ev->MetaData().Segment,
                                                 ev->Progress().CurrentStageIndex() + 1);
    ev->Onboarding().LevelStarted();
}

void SubControllerLevels::EventLevelCompleted(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                                              const std::optional<events_core::Boosters>& boosters) {
    const auto ev = Live(request);
    if (!ev) return;
    // Keeps the difference between no booster data and an empty set: without boosters the
    // analytics call gets a null pointer, with an empty set it gets a pointer to an empty list.
    // The list is a local, so the pointer holds good for the length of that call.
    events_core::OrderedDictionary<std::string> ordered;
    if (boosters)
        for (const auto& [key, value] : *boosters) ordered.emplace_back(key, value);
    // Sent before LevelCompleted so that the stage number is read before progress handles the win;
    // in the other order a moved index would be reported instead of the stage just played.
    events_core::EventsCoreAnalytics::LevelFinish(request, ev->AnalyticsEventMeta(), ev->MetaData().Segment,
                                                  ev->Progress().CurrentStageIndex() + 1, boosters ? &ordered : nullptr,
                                                  timeSec);
    ev->Onboarding().LevelFinished();
    ev->Progress().LevelCompleted(timeSec);
}

void SubControllerLevels::EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec) {
    const auto ev = Live(request);
    if (!ev) return;
    // As with a win, the stage is read before progress learns of the result. Onboarding is not
    // told about a loss.
    events_core::EventsCoreAnalytics::LevelLose(request, ev->AnalyticsEventMeta(), ev->MetaData().Segment,
                                                ev->Progress().CurrentStageIndex() + 1, timeSec);
    ev->Progress().LevelFailed();
}

void SubControllerLevels::EventLevelProgressChanged(const events_core::EventPlayRequest& request, float progress) {
    if (const auto ev = Live(request)) ev->Progress().LevelProgressChanged(progress);
}

// The request is taken by value, so the four fields are overwritten in a copy and the caller's
// request stays as it was. Its other fields go out unchanged.
void SubControllerLevels::InvokeRequestLevelStart(MapSimpleEvent& ev, events_core::EventPlayRequest request) {
    request.EventType = MapSimpleController::EventTypeIdConst;
    request.EventId = ev.EventId();
    request.EventAnalyticsId = ev.AnalyticsEventMeta().AnalyticsId;
    request.Segment = ev.MetaData().Segment;
    RequestLevelStart.Raise(request);
}

}  // namespace events_map
