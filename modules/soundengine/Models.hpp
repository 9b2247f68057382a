#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"


namespace soundengine {

enum class AudioCategory { Sound = 0, Music = 1 };

// One playable clip with its pitch range and volume.
struct AudioClipModel {
    // Read on its first play.
    engine::ClipOnDemand AudioClip;
    float MinPitch = 1;
    float MaxPitch = 1;
    float VolumeFactor = 1;

    // Uniform in [MinPitch, MaxPitch]; a reversed or empty range gives MinPitch.
    float GetRandomPitchBetweenMinAndMax() const;
};

struct SoundModel {
    std::string Id;
    // How many plays of the id may be listed at once; 0 is no limit. Compared as a float.
    float MaxCountSameTime = 0;
    std::vector<AudioClipModel> AudioClipModels;
};

struct MusicPlaylist {
    std::string Id;
    bool ShuffleClips = false;
    bool SavePositionBetweenReloads = false;  // carried in the data; playback does not read it
    std::vector<AudioClipModel> AudioClipModels;
};

}  // namespace soundengine
