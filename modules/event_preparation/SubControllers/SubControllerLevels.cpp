/*
 * Connects level play to the preparation events: it reads level files from an event's package and
 * passes level signals on by event id. Each signal looks its event up first and is dropped if the
 * event is gone. A finished level is reported to analytics and then handed to the event's levels
 * strategy, which decides whether it counts; a lost level is only reported.
 */
#include "modules/event_preparation/SubControllers/SubControllerLevels.hpp"

#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Extensions/DictionaryExt.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"

namespace event_preparation {

namespace {

// Copies the boosters into the ordered form analytics takes. Absent boosters stay absent, so they
// remain distinct from an empty set.
std::optional<events_core::OrderedDictionary<std::string>> Ordered(
    const std::optional<events_core::Boosters>& boosters) {
    if (!boosters) return std::nullopt;
    events_core::OrderedDictionary<std::string> ordered;
    for (const auto& [key, value] : *boosters) ordered.emplace_back(key, value);
    return ordered;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> SubControllerLevels::GetBytesFromLevelPack(std::uint32_t eventId,
                                                                                    std::uint32_t fileHash) {
    PreparationEvent* ev = Controller.Processor()->GetEvent(eventId);
    const auto& service = Controller.CoreInitializationData().Packages;
    if (!ev || !service) return std::nullopt;
    std::optional<events_core::MasterConfigEventPackage> package;
    // There is no break, so if several current packages are of the Levels type, the last one is
    // used.
    for (const auto& p : ev->Packages().Data().PackagesCurrent())
        if (p.PackageType == static_cast<std::uint32_t>(events_core::EventPackageType::Levels)) package = p;
    // A package id of 0 counts as no package, and the packages service is not asked.
    if (!package || package->PackageId == 0) return std::nullopt;
    return service->GetQvrResourceBytes(events_core::EventPackageType::Levels, package->PackageId, fileHash);
}

void SubControllerLevels::EventLevelStarted(const events_core::EventPlayRequest& request) {
    if (PreparationEvent* ev = Controller.Processor()->GetEvent(request.EventId))
        ev->LevelsStrategy().EventLevelStarted(request);
}

void SubControllerLevels::EventLevelCompleted(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                                              const std::optional<events_core::Boosters>& boosters) {
    PreparationEvent* ev = Controller.Processor()->GetEvent(request.EventId);
    if (!ev) return;
    const auto ordered = Ordered(boosters);
    // Sent before the strategy runs, because LevelCompleted may move the event on and the report
    // must carry the stage the level was played in. The boosters go as a pointer to the local
    // copy, or null when there were none.
    events_core::EventsCoreAnalytics::LevelFinish(request, *ev->AnalyticsMeta(), ev->EventData().ContentSegment(),
                                                  ev->Stage(), ordered ? &*ordered : nullptr, timeSec);
    ev->LevelsStrategy().EventLevelCompleted();
}

// The short form supplies no boosters and an empty extra value, so both forms share one path.
void SubControllerLevels::EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec) {
    EventLevelLose(request, timeSec, std::nullopt, std::any());
}

// The extra data is ignored. The strategy is not called, so losing a level leaves the event's
// progress as it was.
void SubControllerLevels::EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                                         const std::optional<events_core::Boosters>& boosters, const std::any&) {
    PreparationEvent* ev = Controller.Processor()->GetEvent(request.EventId);
    if (!ev) return;
    const auto ordered = Ordered(boosters);
    events_core::EventsCoreAnalytics::LevelLose(request, *ev->AnalyticsMeta(), ev->EventData().ContentSegment(),
                                                ev->Stage(), ordered ? &*ordered : nullptr, timeSec);
}

void SubControllerLevels::EventLevelProgressChanged(const events_core::EventPlayRequest& request, float progress) {
    if (PreparationEvent* ev = Controller.Processor()->GetEvent(request.EventId))
        ev->LevelsStrategy().EventLevelProgressChanged(progress);
}

void SubControllerLevels::ClearEventsLevelsProgress(bool onlyLevelsInProgress) {
    // Iterates over a copy, so the events stay alive and the loop stays valid even if clearing
    // changes the controller's list.
    for (const auto& ev : std::vector<std::shared_ptr<PreparationEvent>>(Controller.Events()))
        ev->LevelsStrategy().ClearEventsLevelsProgress(onlyLevelsInProgress);
}

}  // namespace event_preparation
