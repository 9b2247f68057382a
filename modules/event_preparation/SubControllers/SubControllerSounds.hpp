#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "modules/events_core/Core/_CommonSubmodules/Sounds/CommonEventSoundsController.hpp"

namespace event_preparation {

struct EventPreparationSettings;

// Each event's sound sets per package part, registered with the sound engine under ids that carry
// the marker "_<event id>_<part>".
class SubControllerSounds {
public:
    using Settings = events_core::CommonEventSoundsControllerParted::Settings;
    static constexpr const char* ClickId = "um_ev_preparation_click";
    static constexpr const char* AnimationId = "um_ev_preparation_animation";
    static constexpr const char* BoxOpeningId = "um_ev_preparation_box_opening";
    static constexpr const char* ItemPlacementId = "um_ev_preparation_item_placement";

    void Initialize(const EventPreparationSettings& settings);
    const EventPreparationSettings& ModuleSettings() const { return *_settings; }

    void AddSettings(std::uint32_t eventId, std::uint32_t part, const Settings& settings);
    void RemoveSettings(std::uint32_t eventId, std::uint32_t part);
    bool HasSound(std::uint32_t eventId, std::uint32_t part, const std::string& id) const;
    void PlaySound(std::uint32_t eventId, std::uint32_t part, const std::string& id) const;
    void PlayClickSound(std::uint32_t eventId) const;
    void StopAllSounds() const;
    // The id the click plays for the event.
    std::string ClickSoundId(std::uint32_t eventId) const;

private:
    events_core::CommonEventSoundsControllerParted _soundEngineSettings;
    std::shared_ptr<EventPreparationSettings> _settings;
};

}  // namespace event_preparation
