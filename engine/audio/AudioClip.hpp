#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/Result.hpp"

namespace engine {

// Decoded sound: interleaved signed 16-bit samples at a sample rate. Clips are shared and never
// change after they are made.
class AudioClip {
public:
    // Parses a RIFF/WAVE file of 8- or 16-bit PCM. Anything else (a short or broken header, a
    // compressed format, missing data) is a failed result naming what was wrong.
    [[nodiscard]] static base::Result<std::shared_ptr<AudioClip>> FromWav(std::string name,
                                                                          std::span<const std::uint8_t> bytes);
    // Loads a WAV file from the content folder (a path relative to it).
    [[nodiscard]] static base::Result<std::shared_ptr<AudioClip>> Load(const std::filesystem::path& contentRelative);
    // A silent clip of the given length, for code-built sounds and tests. A length below 0 is 0.
    static std::shared_ptr<AudioClip> CreateSilent(std::string name, float lengthSeconds, int frequency = 22050);

    const std::string& name() const noexcept { return name_; }
    int frequency() const noexcept { return frequency_; }
    int channels() const noexcept { return channels_; }
    const std::vector<std::int16_t>& samples() const noexcept { return samples_; }
    std::size_t sampleFrames() const noexcept { return channels_ > 0 ? samples_.size() / channels_ : 0; }
    // Seconds at pitch 1.
    float length() const noexcept;

    // The clip as a 16-bit PCM WAV file.
    std::vector<std::uint8_t> EncodeWav() const;

    AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples);

private:
    std::string name_;
    int frequency_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

// A clip named by its path in the content folder and read on its first use, so a settings file
// may list every sound of the game without the start reading them; a clip already made works the
// same. Copies share what was read.
class ClipOnDemand {
public:
    ClipOnDemand() = default;
    ClipOnDemand(std::shared_ptr<const AudioClip> clip);
    ClipOnDemand(std::shared_ptr<AudioClip> clip);
    static ClipOnDemand FromContent(std::filesystem::path contentRelative);

    // Whether it names a clip at all.
    explicit operator bool() const noexcept { return shared_ != nullptr; }
    // The clip, read and decoded on the first call; null when it names none or its file cannot be
    // read, which is logged once with the file's path.
    std::shared_ptr<const AudioClip> Get() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
