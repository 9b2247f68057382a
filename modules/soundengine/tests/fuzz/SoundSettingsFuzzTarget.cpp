// Fuzz entry point: the sound settings asset ("sounds.json") and the WAV files it names. The
// first byte picks the reader, the rest is its input. Neither raises or crashes; settings that
// read keep the rules they promise, and a clip that decodes writes a WAV that decodes the same.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/AudioClip.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"
#include "tools/fuzz/FuzzSupport.hpp"

namespace {

void ReadSettings(std::string_view text) {
    const auto settings = soundengine::SoundEngineSettingsAsset::Parse(text, "sounds.json");
    if (!settings) return;
    if (!*settings) fuzz::Broken();
    for (const auto& sound : (*settings)->SoundsModels())
        for (const auto& clip : sound.AudioClipModels)
            if (!clip.AudioClip) fuzz::Broken();
    for (const auto& playlist : (*settings)->Playlists())
        for (const auto& clip : playlist.AudioClipModels)
            if (!clip.AudioClip) fuzz::Broken();
}

void ReadWav(std::span<const std::uint8_t> bytes) {
    const auto clip = engine::AudioClip::FromWav("clip", bytes);
    if (!clip) return;
    const auto& read = **clip;
    if (read.channels() < 1 || read.frequency() < 1) fuzz::Broken();
    const auto again = engine::AudioClip::FromWav("clip", read.EncodeWav());
    if (!again || (*again)->samples() != read.samples() || (*again)->channels() != read.channels() ||
        (*again)->frequency() != read.frequency())
        fuzz::Broken();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> input(data + 1, size - 1);
    if (data[0] % 2 == 0) ReadSettings(fuzz::AsText(input));
    else ReadWav(input);
    return 0;
}
