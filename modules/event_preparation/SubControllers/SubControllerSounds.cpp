/*
 * Registers each event's sounds by event and part, and plays them by an id with a marker appended.
 * The marker is needed because events share the same base ids; without it one event's click could
 * not be told from another's. Initialize stores the module settings, which may replace the click
 * sound for every event at once.
 */
#include "modules/event_preparation/SubControllers/SubControllerSounds.hpp"

#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/soundengine/PlaybackController.hpp"

namespace event_preparation {

void SubControllerSounds::Initialize(const EventPreparationSettings& settings) {
    // Keeps its own copy, so the caller's settings may go away. ModuleSettings dereferences this
    // pointer without a check, so Initialize must run first.
    _settings = std::make_shared<EventPreparationSettings>(settings);
}

void SubControllerSounds::AddSettings(std::uint32_t eventId, std::uint32_t part, const Settings& settings) {
    _soundEngineSettings.AddSettings(eventId, part, settings);
}

void SubControllerSounds::RemoveSettings(std::uint32_t eventId, std::uint32_t part) {
    _soundEngineSettings.RemoveSettings(eventId, part);
}

bool SubControllerSounds::HasSound(std::uint32_t eventId, std::uint32_t part, const std::string& id) const {
    const auto registered = _soundEngineSettings.GetRegistered(eventId, part);
    if (!registered) return false;
    // Registered models carry marked ids, so the plain id must be marked before comparing: "x" for
    // event 7, part 2 is looked up as "x_7_2".
    const std::string marked = id + events_core::CommonEventSoundsControllerParted::GetMarker(eventId, part);
    for (const auto& model : registered->SoundsModels())
        if (model.Id == marked) return true;
    return false;
}

// Does not check that the sound is registered; HasSound answers that beforehand.
void SubControllerSounds::PlaySound(std::uint32_t eventId, std::uint32_t part, const std::string& id) const {
    soundengine::PlaybackController::PlaySound(
        id + events_core::CommonEventSoundsControllerParted::GetMarker(eventId, part), 0, 1);
}

std::string SubControllerSounds::ClickSoundId(std::uint32_t eventId) const {
    // The override is used as it stands, with no marker. If it is switched on but holds no id, the
    // event's own click sound is used.
    if (_settings && _settings->IsOverrideClickSoundId())
        if (const auto id = _settings->OverrideClickSoundId()) return *id;
    // The click sound is looked up under part 1, whichever part the event is showing.
    return std::string(ClickId) + events_core::CommonEventSoundsControllerParted::GetMarker(eventId, 1);
}

void SubControllerSounds::PlayClickSound(std::uint32_t eventId) const {
    soundengine::PlaybackController::PlaySound(ClickSoundId(eventId), 0, 1);
}

void SubControllerSounds::StopAllSounds() const { soundengine::PlaybackController::StopAllSounds(); }

}  // namespace event_preparation
