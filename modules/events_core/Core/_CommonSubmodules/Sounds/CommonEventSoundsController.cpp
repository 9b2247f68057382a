/*
 * Registers each event's sounds with the playback engine under ids of their own. Both controllers
 * share Register and Unregister, which work on a map from the key (event, or event and part) to a
 * pair: the caller's original settings and the marked copy given to PlaybackController. The
 * original serves to recognise a repeated call, the copy to undo the registration later with the
 * very object that was added.
 */
#include "modules/events_core/Core/_CommonSubmodules/Sounds/CommonEventSoundsController.hpp"

#include "modules/soundengine/PlaybackController.hpp"

namespace events_core {

// Works on a copy of the models so the source keeps its ids; playlists and priority pass through
// unchanged. With marker "_42" the id "win" becomes "win_42", and marking that result again leaves
// it as it is.
std::shared_ptr<const soundengine::ISoundEngineSettings> MarkSoundSettings(
    const soundengine::ISoundEngineSettings& settings, const std::string& marker) {
    auto models = settings.SoundsModels();
    for (auto& model : models)
        if (!model.Id.ends_with(marker)) model.Id += marker;
    return std::make_shared<soundengine::SoundEngineSettingsDynamic>(std::move(models), settings.Playlists(),
                                                                     settings.Priority());
}

namespace {

// The engine's sets are shared and read-only, so the marked ids live in a copy registered in
// their place.
template <class Map, class Key>
void Register(Map& map, const Key& key, const CommonEventSoundsControllerSimple::Settings& settings,
              const std::string& marker) {
    // Null settings leave an earlier registration in place; dropping it takes RemoveSettings.
    if (!settings) return;
    const auto found = map.find(key);
    if (found != map.end()) {
        // Sameness is pointer identity, so equal content in a new object is registered afresh.
        if (found->second.first == settings) return;
        if (found->second.second) soundengine::PlaybackController::RemoveSettings(found->second.second);
        map.erase(found);
    }
    CommonEventSoundsControllerSimple::Settings registered;
    if (!settings->SoundsModels().empty()) {
        registered = MarkSoundSettings(*settings, marker);
        soundengine::PlaybackController::AddSettings(registered);
    }
    // A set without sounds is stored too, with a null copy: a repeated call is still recognised,
    // while GetRegistered gives null.
    map[key] = {settings, registered};
}

// An unknown key is ignored, so removing twice does nothing the second time.
template <class Map, class Key>
void Unregister(Map& map, const Key& key) {
    const auto found = map.find(key);
    if (found == map.end()) return;
    if (found->second.second) soundengine::PlaybackController::RemoveSettings(found->second.second);
    map.erase(found);
}

}  // namespace

std::string CommonEventSoundsControllerSimple::GetMarker(std::uint32_t eventId) {
    return "_" + std::to_string(eventId);
}

void CommonEventSoundsControllerSimple::AddSettings(std::uint32_t eventId, const Settings& settings) {
    Register(_settings, eventId, settings, GetMarker(eventId));
}

void CommonEventSoundsControllerSimple::RemoveSettings(std::uint32_t eventId) { Unregister(_settings, eventId); }

void CommonEventSoundsControllerSimple::SoundClick() const {
    soundengine::PlaybackController::PlaySound(ClickId, 0, 1, {});
}

CommonEventSoundsControllerSimple::Settings CommonEventSoundsControllerSimple::GetRegistered(
    std::uint32_t eventId) const {
    const auto found = _settings.find(eventId);
    return found == _settings.end() ? nullptr : found->second.second;
}

// The separator keeps keys apart: event 1 part 12 gives "_1_12", event 11 part 2 gives "_11_2".
std::string CommonEventSoundsControllerParted::GetMarker(std::uint32_t eventId, std::uint32_t part) {
    return "_" + std::to_string(eventId) + "_" + std::to_string(part);
}

void CommonEventSoundsControllerParted::AddSettings(std::uint32_t eventId, std::uint32_t part,
                                                    const Settings& settings) {
    Register(_settings, std::make_pair(eventId, part), settings, GetMarker(eventId, part));
}

void CommonEventSoundsControllerParted::RemoveSettings(std::uint32_t eventId, std::uint32_t part) {
    Unregister(_settings, std::make_pair(eventId, part));
}

void CommonEventSoundsControllerParted::SoundClick() const {
    soundengine::PlaybackController::PlaySound(ClickId, 0, 1, {});
}

CommonEventSoundsControllerParted::Settings CommonEventSoundsControllerParted::GetRegistered(std::uint32_t eventId,
                                                                                             std::uint32_t part) const {
    const auto found = _settings.find(std::make_pair(eventId, part));
    return found == _settings.end() ? nullptr : found->second.second;
}

}  // namespace events_core
