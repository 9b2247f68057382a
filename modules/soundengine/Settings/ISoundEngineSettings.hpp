#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/Object.hpp"
#include "base/Result.hpp"
#include "modules/soundengine/Models.hpp"

namespace soundengine {

// A set of sounds and playlists; sets are merged by priority (the highest wins for a shared id).
class ISoundEngineSettings : public virtual base::Object {
public:
    virtual const std::vector<SoundModel>& SoundsModels() const = 0;
    virtual const std::vector<MusicPlaylist>& Playlists() const = 0;
    virtual std::uint8_t Priority() const = 0;
};

// A set built in code.
class SoundEngineSettingsDynamic final : public ISoundEngineSettings {
public:
    SoundEngineSettingsDynamic(std::vector<SoundModel> soundsModels, std::vector<MusicPlaylist> playlists,
                               std::uint8_t priority)
        : soundsModels_(std::move(soundsModels)), playlists_(std::move(playlists)), priority_(priority) {}
    const std::vector<SoundModel>& SoundsModels() const override { return soundsModels_; }
    const std::vector<MusicPlaylist>& Playlists() const override { return playlists_; }
    std::uint8_t Priority() const override { return priority_; }

private:
    std::vector<SoundModel> soundsModels_;
    std::vector<MusicPlaylist> playlists_;
    std::uint8_t priority_;
};

// A set shipped as a JSON settings asset under content/:
//   {"Priority": 127,
//    "SoundModels": [{"Id": "click", "MaxCountSameTime": 2,
//                     "AudioClipModels": [{"AudioClip": "sounds/click.wav", "MinPitch": 1,
//                                          "MaxPitch": 1, "VolumeFactor": 1}]}],
//    "Playlists": [{"Id": "menu", "ShuffleClips": false, "SavePositionBetweenReloads": false,
//                   "AudioClipModels": [...]}]}
// Clip paths are relative to the content folder; clips are decoded when the asset loads.
class SoundEngineSettingsAsset final : public ISoundEngineSettings {
public:
    static constexpr std::uint8_t kDefaultPriority = 127;

    // Bad JSON, a missing or undecodable clip, or a value of the wrong type fails with a message
    // naming the asset and the entry.
    [[nodiscard]] static base::Result<std::shared_ptr<SoundEngineSettingsAsset>> Parse(std::string_view json,
                                                                                       std::string_view assetName);
    [[nodiscard]] static base::Result<std::shared_ptr<SoundEngineSettingsAsset>> Load(
        const std::filesystem::path& contentRelative);

    const std::vector<SoundModel>& SoundsModels() const override { return soundModels_; }
    const std::vector<MusicPlaylist>& Playlists() const override { return playlists_; }
    std::uint8_t Priority() const override { return priority_; }

private:
    std::vector<SoundModel> soundModels_;
    std::vector<MusicPlaylist> playlists_;
    std::uint8_t priority_ = kDefaultPriority;
};

}  // namespace soundengine
