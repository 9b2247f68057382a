/*
 * Forwards level starts, results and progress from the game to the events framework, turning the
 * app's ids and modes into the framework's text and integer forms. Each call does nothing for a
 * receiver that is null. Ordinary and event levels take separate paths, and only an ordinary
 * completion also refreshes the completed-level count.
 */
#include "game/ModulesImplementation/EventsCore/EventsCoreAppStateSender.hpp"

#include "game/ModulesImplementation/EventsCore/EventsCoreAdapters.hpp"

namespace game {

namespace {

// A missing id stays missing and does not become "0"; 7 becomes "7".
std::optional<std::string> IdText(std::optional<int> id) {
    return id ? std::optional<std::string>(std::to_string(*id)) : std::nullopt;
}

}  // namespace

void EventsCoreAppStateSender::AnyLevelStarted(std::optional<int> id, GameMode mode, int difficulty) {
    if (_levels) _levels->AnyLevelStarted(IdText(id), static_cast<int>(mode), difficulty);
}

void EventsCoreAppStateSender::AnyLevelCompleted(std::optional<int> id, GameMode mode, int difficulty) {
    if (_levels) _levels->AnyLevelCompleted(IdText(id), static_cast<int>(mode), difficulty, std::nullopt);
    // The count is read from the saves, so the finished level must be recorded there before this
    // call for the change to be noticed. The two receivers are checked separately: either may be
    // absent.
    if (_levelsAdapter) _levelsAdapter->RecalculateCompletedLevelsCount();
}

void EventsCoreAppStateSender::AnyLevelLose(std::optional<int> id, GameMode mode, int difficulty) {
    if (_levels) _levels->AnyLevelLose(IdText(id), static_cast<int>(mode), difficulty, std::nullopt);
}

void EventsCoreAppStateSender::EventLevelStarted(const events_core::EventPlayRequest& request) {
    if (_levels) _levels->EventLevelStarted(request);
}

void EventsCoreAppStateSender::EventLevelCompleted(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                                                   const events_core::Boosters& boosters) {
    if (_levels) _levels->EventLevelCompleted(request, timeSec, boosters, std::any{});
}

void EventsCoreAppStateSender::EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec) {
    if (_levels) _levels->EventLevelLose(request, timeSec, std::any{});
}

void EventsCoreAppStateSender::EventsLevelProgressChanged(const events_core::EventPlayRequest& request,
                                                          float progress) {
    if (_levels) _levels->EventsLevelProgressChanged(request, progress);
}

}  // namespace game
