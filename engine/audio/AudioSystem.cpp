/*
 * Plays clips through SDL_mixer, which is loaded at run time, and holds the process-wide audio
 * state. OpenMixer loads the library, starts SDL audio, opens the device and then installs a
 * MixerOutput; that order matters, because the output calls through the function table from its
 * constructor on. The output turns clips into cached mixer chunks and hands out voices that it can
 * recognise as stale. Replacing the output raises a generation number by which sources tell that
 * their voices are gone.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioOutput.hpp"
#include "engine/core/SharedLibrary.hpp"

namespace engine {
namespace {

// The mixer library and its codecs (a score of libraries) are loaded when the window first opens
// its sound device, never in headless runs; its functions are reached through this table.
struct MixerFunctions {
    // decltype takes just the signature from the SDL header, so naming a function here does not
    // require linking the library.
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
};

// All null until LoadMixer succeeds, so a MixerOutput may be made only after that.
MixerFunctions mix;

base::Status LoadMixer() {
    // Initialised once, and the outcome is kept: after a failure later calls return the same error
    // without another try.
    static const base::Status loaded = []() -> base::Status {
        static SharedLibrary library({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
        if (auto opened = library.Open(); !opened) return opened;
        // Filled on the side and copied to `mix` after the last lookup, so a missing function
        // never leaves the table half set.
        MixerFunctions found;
        if (auto f = library.Find("Mix_AllocateChannels", found.AllocateChannels); !f) return f;
        if (auto f = library.Find("Mix_HaltChannel", found.HaltChannel); !f) return f;
        if (auto f = library.Find("Mix_FreeChunk", found.FreeChunk); !f) return f;
        if (auto f = library.Find("Mix_CloseAudio", found.CloseAudio); !f) return f;
        if (auto f = library.Find("Mix_PlayChannel", found.PlayChannel); !f) return f;
        if (auto f = library.Find("Mix_Volume", found.Volume); !f) return f;
        if (auto f = library.Find("Mix_GetChunk", found.GetChunk); !f) return f;
        if (auto f = library.Find("Mix_LoadWAV_RW", found.LoadWAV_RW); !f) return f;
        if (auto f = library.Find("Mix_OpenAudio", found.OpenAudio); !f) return f;
        mix = found;
        return {};
    }();
    return loaded;
}

struct State {
    std::unique_ptr<AudioOutput> output;
    std::function<void()> openOnDemand;
    bool masterMute = false;
    // Starts at 1, so it differs from the 0 a source holds before its first voice.
    std::uint64_t generation = 1;
};

State& S() {
    static State state;
    return state;
}

// Plays clips on the SDL mixer's channels. A voice names a channel and the serial of the start
// that took it, so a stale voice never touches a channel that has moved on to another sound.
class MixerOutput final : public AudioOutput {
public:
    // Must stay within 256, since a voice id keeps the channel in its low 8 bits.
    static constexpr int kChannels = 32;

    MixerOutput() : serials_(kChannels, 0) { mix.AllocateChannels(kChannels); }
    ~MixerOutput() override {
        // Halting all channels comes first because they may still be reading the chunks freed
        // next. The last call pairs with the SDL_InitSubSystem in OpenMixer.
        mix.HaltChannel(-1);
        for (auto& [clip, entry] : chunks_) mix.FreeChunk(entry.chunk);
        mix.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    AudioVoice Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume, float pitch) override {
        if (!clip) return {};
        Mix_Chunk* chunk = ChunkOf(clip, PitchStep(pitch));
        if (!chunk) return {};
        // Channel -1 asks for a free one, and a failure is passed on as no voice. A loop count of
        // -1 repeats without end, 0 plays once.
        const int channel = mix.PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return {};
        // Set on each start, as a channel keeps the volume of the sound it played before.
        mix.Volume(channel, ToMixer(volume));
        serials_[channel] = ++nextSerial_;
        // Serial 5 on channel 3 gives 5 * 256 + 3 = 1283, which Owned splits again. Serials are
        // raised before use, so the first is 1 and a valid id is not 0.
        return {(serials_[channel] << 8) | static_cast<std::uint64_t>(channel)};
    }

    void SetVolume(AudioVoice voice, float volume) override {
        if (const int channel = Owned(voice); channel >= 0) mix.Volume(channel, ToMixer(volume));
    }

    void Stop(AudioVoice voice) override {
        if (const int channel = Owned(voice); channel >= 0) {
            mix.HaltChannel(channel);
            // With the serial gone the voice is stale, so stopping it again does nothing, even
            // after the channel has a new sound.
            serials_[channel] = 0;
        }
    }

private:
    struct Entry {
        // Weak, so the cache does not keep a clip alive; its expiry tells ChunkOf to free the
        // chunk.
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    // A clip at one pitch, in hundredths.
    using Key = std::pair<const AudioClip*, int>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept {
            return std::hash<const void*>()(key.first) ^ (static_cast<std::size_t>(key.second) << 1);
        }
    };

    static int ToMixer(float volume) {
        // Rounds onto the mixer's scale of 0 to 128: 0.5 gives 64 and 1 gives 128.
        return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
    }

    // The mixer has no pitch of its own: a pitched clip is resampled once per step of 0.01 and
    // kept. A pitch below 0 plays at its size; 0 and what is not a number play as recorded.
    static int PitchStep(float pitch) {
        const float speed = std::fabs(pitch);
        // Written as a negation so that NaN, which fails every ordered comparison, is caught too.
        // Speeds below 0.01 also play as recorded, which keeps the step at 1 or more and the later
        // division valid.
        if (!(speed >= 0.01f)) return 100;
        // A pitch of -1.5 gives step 150; anything above 8 is held at 800.
        return static_cast<int>(std::lround(std::min(speed, 8.0f) * 100));
    }

    static std::vector<std::uint8_t> PitchedWav(const AudioClip& clip, int step) {
        if (step == 100) return clip.EncodeWav();
        const double speed = step / 100.0;
        const std::size_t frames = clip.sampleFrames();
        // Double speed (step 200) makes 500 frames of 1000, half speed makes 2000. The sample rate
        // stays the same, so fewer frames sound shorter and higher.
        const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / speed);
        const int channels = clip.channels();
        const auto& in = clip.samples();
        std::vector<std::int16_t> out(outFrames * static_cast<std::size_t>(channels));
        for (std::size_t i = 0; i < outFrames; ++i) {
            const double at = static_cast<double>(i) * speed;
            // Both neighbours are held to the last frame. `frames - 1` needs at least one frame,
            // which ChunkOf checks before calling.
            const auto a = std::min(static_cast<std::size_t>(at), frames - 1);
            const std::size_t b = std::min(a + 1, frames - 1);
            const double t = at - static_cast<double>(a);
            for (int c = 0; c < channels; ++c) {
                const double va = in[a * channels + c], vb = in[b * channels + c];
                // Blends linearly between neighbours: at half speed output frame 3 falls at 1.5,
                // midway between input frames 1 and 2.
                out[i * channels + c] = static_cast<std::int16_t>(std::lround(va + (vb - va) * t));
            }
        }
        return AudioClip(clip.name(), clip.frequency(), channels, std::move(out)).EncodeWav();
    }

    int Owned(AudioVoice voice) const {
        const auto channel = static_cast<int>(voice.id & 0xff);
        // The channel is checked against the range before it is used as an index; a serial that
        // does not match means the channel has been stopped or taken since.
        if (!voice || channel >= kChannels || serials_[channel] != (voice.id >> 8)) return -1;
        return channel;
    }

    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip, int pitchStep) {
        // Chunks of clips that are gone are freed here, when nothing can be playing them.
        for (auto it = chunks_.begin(); it != chunks_.end();) {
            // The sweep runs before the lookup because the key holds a bare address: a new clip
            // could be allocated where a dead one was and would otherwise get its old sound.
            if (it->second.clip.expired()) {
                // A channel may still hold the chunk although the clip is gone, so it is halted
                // before the memory is freed.
                for (int c = 0; c < kChannels; ++c)
                    if (mix.GetChunk(c) == it->second.chunk) mix.HaltChannel(c);
                mix.FreeChunk(it->second.chunk);
                it = chunks_.erase(it);
            } else {
                ++it;
            }
        }
        const Key key{clip.get(), pitchStep};
        auto found = chunks_.find(key);
        if (found != chunks_.end()) return found->second.chunk;
        if (clip->sampleFrames() == 0) return nullptr;
        const std::vector<std::uint8_t> wav = PitchedWav(*clip, pitchStep);
        // The final 1 makes the mixer close the stream. It decodes into memory of its own, so
        // `wav` need only last through this call.
        Mix_Chunk* chunk = mix.LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) return nullptr;
        // Only successful chunks are stored, so a clip that failed to load is tried again at its
        // next start.
        chunks_[key] = {clip, chunk};
        return chunk;
    }

    std::vector<std::uint64_t> serials_;
    std::uint64_t nextSerial_ = 0;
    std::unordered_map<Key, Entry, KeyHash> chunks_;
};

}  // namespace

base::Status AudioSystem::OpenMixer() {
    if (auto loaded = LoadMixer(); !loaded) return base::Fail("audio device could not open: " + loaded.error().message);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return base::Fail(std::string("audio could not start: ") + SDL_GetError());
    if (mix.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string error = std::string("audio device could not open: ") + SDL_GetError();
        // No MixerOutput exists yet to shut the subsystem down in its destructor, so it is done
        // here. The error text is copied first, as SDL may overwrite it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return base::Fail(std::move(error));
    }
    SetOutput(std::make_unique<MixerOutput>());
    return {};
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    // The old output is destroyed before the new one is installed. Sources compare the generation
    // raised below with the one stored beside their voice, so an old voice is not passed to the
    // new output.
    S().output.reset();
    S().output = std::move(output);
    ++S().generation;
}

AudioOutput* AudioSystem::Output() noexcept { return S().output.get(); }

void AudioSystem::SetOutputOnDemand(std::function<void()> open) { S().openOnDemand = std::move(open); }

AudioOutput* AudioSystem::OutputToBeHeard() {
    // Once: a device that cannot open is not tried again at every sound.
    if (!S().output)
        if (auto open = std::exchange(S().openOnDemand, nullptr)) open();
    return S().output.get();
}
// Stores the flag and nothing more; sources read it when they next work out their output volume.
void AudioSystem::SetMasterMute(bool mute) { S().masterMute = mute; }
bool AudioSystem::MasterMute() noexcept { return S().masterMute; }
std::uint64_t AudioSystem::OutputGeneration() noexcept { return S().generation; }

}  // namespace engine
