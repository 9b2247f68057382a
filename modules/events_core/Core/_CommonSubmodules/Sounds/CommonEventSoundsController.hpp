#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"

namespace events_core {

// Keeps the sound settings of an event type's events registered with the game's sound engine,
// each sound id carrying the event's marker ("_<eventId>"), so two events never share a sound.
class CommonEventSoundsControllerSimple {
public:
    using Settings = std::shared_ptr<const soundengine::ISoundEngineSettings>;

    void Initialize(std::string clickId) { ClickId = std::move(clickId); }
    // A second call for the same event replaces (and unregisters) the first.
    void AddSettings(std::uint32_t eventId, const Settings& settings);
    void RemoveSettings(std::uint32_t eventId);
    // Plays the plain click id once, at once.
    void SoundClick() const;

    static std::string GetMarker(std::uint32_t eventId);
    // The registered set of the event (the ids carry the marker); null when none.
    Settings GetRegistered(std::uint32_t eventId) const;

    std::string ClickId;

private:
    std::map<std::uint32_t, std::pair<Settings, Settings>> _settings;
};

// The same for events of several parts, keyed by event and part ("_<eventId>_<part>").
class CommonEventSoundsControllerParted {
public:
    using Settings = CommonEventSoundsControllerSimple::Settings;

    void Initialize(std::string clickId) { ClickId = std::move(clickId); }
    void AddSettings(std::uint32_t eventId, std::uint32_t part, const Settings& settings);
    void RemoveSettings(std::uint32_t eventId, std::uint32_t part);
    void SoundClick() const;

    static std::string GetMarker(std::uint32_t eventId, std::uint32_t part);
    Settings GetRegistered(std::uint32_t eventId, std::uint32_t part) const;

    std::string ClickId;

private:
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<Settings, Settings>> _settings;
};

// A copy of the set whose sound ids end with the marker (an id already ending with it is kept).
std::shared_ptr<const soundengine::ISoundEngineSettings> MarkSoundSettings(
    const soundengine::ISoundEngineSettings& settings, const std::string& marker);

}  // namespace events_core
