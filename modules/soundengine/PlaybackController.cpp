/*
 * Holds the process-wide sound state behind a static facade and forwards calls to the mixer or to
 * one of the two channels. Registered settings sets are merged into two tables by id, rebuilt when
 * a set comes or goes, and a play request for an id not in them is ignored. Each channel has a set
 * of mute reasons, and an event is raised only when that set stops or starts being empty; the
 * channel's controller listens to it. The state is reached through one accessor that may replace
 * it, so references into it should not be kept across an engine reset.
 */
#include "modules/soundengine/PlaybackController.hpp"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace soundengine {
namespace {

struct State {
    base::Event<bool> onSoundMuteChanged;
    base::Event<bool> onMusicMuteChanged;
    std::set<std::string, std::less<>> soundMuteReasons;
    std::set<std::string, std::less<>> musicMuteReasons;
    // Kept in ascending priority by Rebuild, with equal priorities in order of registration.
    std::vector<std::shared_ptr<const ISoundEngineSettings>> settingsList;
    // Aliasing pointers: each keeps its settings set alive and points at one model in it.
    std::unordered_map<std::string, std::shared_ptr<const SoundModel>> soundModels;
    std::unordered_map<std::string, std::shared_ptr<const MusicPlaylist>> playlists;
    engine::Ref<BaseMixerController> mixer;
    std::unique_ptr<BaseMusicController> music;
    std::unique_ptr<BaseSoundController> sound;
};

std::unique_ptr<State>& Slot() {
    static std::unique_ptr<State> state;
    return state;
}

State& S() {
    auto& slot = Slot();
    if (slot && slot->mixer) return *slot;
    // First use, or an engine reset destroyed the mixer: start over, as the process would.
    slot = std::make_unique<State>();
    State& s = *slot;
    engine::GameObject* host = engine::GameObject::Create("MixerController");
    engine::DontDestroyOnLoad(host);
    s.mixer = host->AddComponent<BaseMixerController>();
    s.music = std::make_unique<BaseMusicController>(s.mixer.Get(), !s.musicMuteReasons.empty());
    s.sound = std::make_unique<BaseSoundController>(s.mixer.Get(), !s.soundMuteReasons.empty());
    // Capturing the state by reference works because it stays at one heap address and owns the
    // event that holds this handler.
    s.onSoundMuteChanged.Add([&s](bool mute) { s.sound->UpdateMute(mute); });
    s.onMusicMuteChanged.Add([&s](bool mute) { s.music->UpdateMute(mute); });
    return s;
}

void Rebuild(State& s) {
    // Later sets overwrite earlier ones below, so with priorities 10 and 127 both defining
    // "click", the one at 127 remains. The sort is stable, so among equal priorities the set
    // registered last wins.
    std::stable_sort(s.settingsList.begin(), s.settingsList.end(),
                     [](const auto& x, const auto& y) { return x->Priority() < y->Priority(); });
    s.soundModels.clear();
    s.playlists.clear();
    for (const auto& set : s.settingsList) {
        // The tables point straight at elements of the set's lists, so a set must not change those
        // lists while it is registered.
        for (const SoundModel& model : set->SoundsModels())
            s.soundModels[model.Id] = std::shared_ptr<const SoundModel>(set, &model);
        for (const MusicPlaylist& playlist : set->Playlists())
            s.playlists[playlist.Id] = std::shared_ptr<const MusicPlaylist>(set, &playlist);
    }
}

void AddReason(std::set<std::string, std::less<>>& reasons, const base::Event<bool>& changed,
               const std::string& reason) {
    // Reasons are not counted: adding "user" twice takes a single removal to undo.
    if (!reasons.insert(reason).second) return;
    // Raised after the insertion, so a listener that asks for the mute state sees the new one. A
    // second, different reason raises nothing.
    if (reasons.size() == 1) changed.Raise(true);
}

void RemoveReason(std::set<std::string, std::less<>>& reasons, const base::Event<bool>& changed,
                  const std::string& reason) {
    if (reasons.erase(reason) == 0) return;
    // Only the removal of the last reason unmutes; with "user" and "ad" registered, removing "ad"
    // changes nothing audible.
    if (reasons.empty()) changed.Raise(false);
}

}  // namespace

bool PlaybackController::SoundMute() { return !S().soundMuteReasons.empty(); }
bool PlaybackController::MusicMute() { return !S().musicMuteReasons.empty(); }
base::Event<bool>& PlaybackController::OnSoundMuteChanged() { return S().onSoundMuteChanged; }
base::Event<bool>& PlaybackController::OnMusicMuteChanged() { return S().onMusicMuteChanged; }

void PlaybackController::AddSettings(std::shared_ptr<const ISoundEngineSettings> soundEngineSettings) {
    if (!soundEngineSettings) return;
    State& s = S();
    // Compares pointers, so two separate sets with equal contents both register.
    if (std::ranges::find(s.settingsList, soundEngineSettings) != s.settingsList.end()) return;
    s.settingsList.push_back(std::move(soundEngineSettings));
    Rebuild(s);
}

void PlaybackController::RemoveSettings(const std::shared_ptr<const ISoundEngineSettings>& soundEngineSettings) {
    State& s = S();
    const auto found = std::ranges::find(s.settingsList, soundEngineSettings);
    if (found == s.settingsList.end()) return;
    // A playlist of this set that is now playing goes on, since the music controller holds its own
    // share of the set.
    s.settingsList.erase(found);
    Rebuild(s);
}

void PlaybackController::AddSoundMuteReason(const std::string& reason) {
    AddReason(S().soundMuteReasons, S().onSoundMuteChanged, reason);
}
void PlaybackController::RemoveSoundMuteReason(const std::string& reason) {
    RemoveReason(S().soundMuteReasons, S().onSoundMuteChanged, reason);
}
void PlaybackController::AddMusicMuteReason(const std::string& reason) {
    AddReason(S().musicMuteReasons, S().onMusicMuteChanged, reason);
}
void PlaybackController::RemoveMusicMuteReason(const std::string& reason) {
    RemoveReason(S().musicMuteReasons, S().onMusicMuteChanged, reason);
}

void PlaybackController::PlaySound(const std::string& id, float firstPlayDelaySeconds, unsigned repeatTime,
                                   BaseMixerController::Callback onPlaySoundFinished) {
    State& s = S();
    const auto found = s.soundModels.find(id);
    // The finished callback is dropped without being called.
    if (found == s.soundModels.end()) return;
    // Held for the call: a finished callback may unregister the set that defines the sound.
    const std::shared_ptr<const SoundModel> model = found->second;
    s.sound->PlaySound(*model, firstPlayDelaySeconds, repeatTime, std::move(onPlaySoundFinished));
}

// The forms that take an id go straight to the mixer and match by id alone, so a playlist's id
// reaches its music plays too. The form without an id stops only the sound category.
void PlaybackController::StopLastSound(const std::string& soundId) { S().mixer->StopLast(soundId); }
void PlaybackController::StopAllSounds(const std::string& soundId) { S().mixer->StopAll(soundId); }
void PlaybackController::StopAllSounds() { S().sound->StopAll(); }
int PlaybackController::GetPlayingSounds(const std::string& soundId) { return S().mixer->GetPlayingSounds(soundId); }

void PlaybackController::PlayPlaylist(const std::string& id) {
    State& s = S();
    const auto found = s.playlists.find(id);
    if (found == s.playlists.end()) return;
    s.music->PlayPlaylist(found->second);
}

void PlaybackController::StopCurrentMusicPlaylist() { S().music->StopCurrentMusicPlaylist(); }

BaseMixerController& PlaybackController::Mixer() { return *S().mixer; }
BaseMusicController& PlaybackController::Music() { return *S().music; }

}  // namespace soundengine
