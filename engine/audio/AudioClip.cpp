/*
 * Turns WAV bytes into 16-bit samples and back, and defers reading a clip's file until it is
 * wanted. Load reads a content file and hands its bytes to FromWav, which walks the chunks first
 * and checks the format afterwards. ClipOnDemand keeps its path, once-flag and clip in a block
 * shared by its copies, so one read serves them all.
 */
#include "engine/audio/AudioClip.hpp"

#include <cstring>
#include <mutex>
#include <optional>

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/Debug.hpp"

namespace engine {
namespace {

// Reads little-endian, so 44 AC 00 00 gives 44100. The caller makes sure four bytes remain at
// `at`. The top byte is widened to unsigned first, because shifting it as an int could run into
// the sign bit.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {}

// Counts frames, not samples, so 22050 stereo frames at 44100 Hz last 0.5 seconds. A frequency of
// 0 or below gives 0 instead of a division by zero.
float AudioClip::length() const noexcept {
    return frequency_ > 0 ? static_cast<float>(sampleFrames()) / static_cast<float>(frequency_) : 0.0f;
}

base::Result<std::shared_ptr<AudioClip>> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
    const std::string where = "audio clip '" + name + "': ";
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return base::Fail(where + "not a RIFF/WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    // Runs only while a whole 8-byte chunk header fits; a shorter tail is ignored.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps `body` within the file, so the subtraction cannot wrap, while
        // adding `size` to `body` might on a 32-bit size_t.
        if (size > bytes.size() - body) return base::Fail(where + "a chunk runs past the end of the file");
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            // The last field read below is two bytes at offset 14, so 16 bytes are the least that
            // will do.
            if (size < 16) return base::Fail(where + "the format chunk is too short");
            format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            // A rate too large for int turns negative here and is then refused by the range check
            // below.
            rate = static_cast<int>(U32(bytes, body + 4));
            bits = U16(bytes, body + 14);
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // A view into the caller's bytes, not a copy. If there are several data chunks, the
            // last one counts.
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // Chunks are padded to an even length that their size does not include: a size of 5
        // advances by 6.
        at = body + size + (size & 1);
    }
    // Checked after the walk, so the format and data chunks may come in either order.
    if (!haveFormat) return base::Fail(where + "no format chunk");
    if (!haveData) return base::Fail(where + "no data chunk");
    if (format != 1) return base::Fail(where + "only PCM is supported, format " + std::to_string(format));
    if (channels < 1 || channels > 8) return base::Fail(where + "bad channel count " + std::to_string(channels));
    if (rate < 1000 || rate > 192000) return base::Fail(where + "bad sample rate " + std::to_string(rate));
    if (bits != 8 && bits != 16)
        return base::Fail(where + "only 8- and 16-bit samples are supported, not " + std::to_string(bits));
    std::vector<std::int16_t> samples;
    if (bits == 16) {
        samples.resize(data.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(U16(data, 2 * i));
    } else {
        samples.reserve(data.size());
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        for (std::uint8_t s : data) samples.push_back(static_cast<std::int16_t>((static_cast<int>(s) - 128) << 8));
    }
    // Drops an incomplete last frame, so 7 stereo samples become 6. The channel check above rules
    // out a division by zero.
    samples.resize(samples.size() - samples.size() % channels);
    return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
}

base::Result<std::shared_ptr<AudioClip>> AudioClip::Load(const std::filesystem::path& contentRelative) {
    auto bytes = ContentFile::Read(Application::ContentPath() / contentRelative, ContentFile::kAudioBytes);
    if (!bytes) return base::Fail("audio clip: " + bytes.error().message);
    return FromWav(contentRelative.stem().string(), *bytes);
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float lengthSeconds, int frequency) {
    if (frequency < 1) frequency = 22050;
    // Rounds to the nearest frame: 0.5 seconds at 22050 Hz is 11025 frames. A length that is not a
    // number fails the comparison and gives none.
    const auto frames =
        lengthSeconds > 0 ? static_cast<std::size_t>(lengthSeconds * static_cast<float>(frequency) + 0.5f) : 0;
    return std::make_shared<AudioClip>(std::move(name), frequency, 1, std::vector<std::int16_t>(frames, 0));
}

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
    std::vector<std::uint8_t> out;
    const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header, hence 36 of the 44 header bytes plus the
    // data.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels_));
    Put32(out, static_cast<std::uint32_t>(frequency_));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, static_cast<std::uint32_t>(frequency_ * channels_ * 2));
    Put16(out, static_cast<std::uint16_t>(channels_ * 2));
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (std::int16_t s : samples_) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

struct ClipOnDemand::Shared {
    std::optional<std::filesystem::path> path;  // nothing for a clip made in memory
    std::once_flag read;
    std::shared_ptr<const AudioClip> clip;
};

ClipOnDemand::ClipOnDemand(std::shared_ptr<const AudioClip> clip) {
    // A null clip leaves `shared_` empty, so the object tests false just like a default one.
    if (!clip) return;
    shared_ = std::make_shared<Shared>();
    shared_->clip = std::move(clip);
}

// Lets a pointer to a non-const clip convert implicitly; C++ would not chain two user-defined
// conversions by itself.
ClipOnDemand::ClipOnDemand(std::shared_ptr<AudioClip> clip)
    : ClipOnDemand(std::shared_ptr<const AudioClip>(std::move(clip))) {}

ClipOnDemand ClipOnDemand::FromContent(std::filesystem::path contentRelative) {
    ClipOnDemand named;
    named.shared_ = std::make_shared<Shared>();
    named.shared_->path = std::move(contentRelative);
    return named;
}

std::shared_ptr<const AudioClip> ClipOnDemand::Get() const {
    if (!shared_) return nullptr;
    // Callers on other threads wait until the first read is over. A failed read also uses up the
    // flag, so later calls return null without trying or logging again.
    if (shared_->path)
        std::call_once(shared_->read, [&shared = *shared_] {
            auto clip = AudioClip::Load(*shared.path);
            if (clip) shared.clip = std::move(*clip);
            else Debug::LogError("sound '" + shared.path->generic_string() + "': " + clip.error().message);
        });
    return shared_->clip;
}

}  // namespace engine
