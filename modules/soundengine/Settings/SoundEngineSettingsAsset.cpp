#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Application.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"

namespace soundengine {
namespace {

using nlohmann::json;

struct ParseError {
    std::string message;
};

float Number(const json& object, const char* key, float fallback, const std::string& where) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_number()) throw ParseError{where + ": \"" + key + "\" must be a number"};
    return value.get<float>();
}

bool Flag(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) return false;
    const json& value = object.at(key);
    if (!value.is_boolean()) throw ParseError{where + ": \"" + key + "\" must be true or false"};
    return value.get<bool>();
}

std::string Text(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key) || !object.at(key).is_string())
        throw ParseError{where + ": \"" + key + "\" must be a text"};
    return object.at(key).get<std::string>();
}

const json& Array(const json& object, const char* key, const std::string& where) {
    static const json empty = json::array();
    if (!object.contains(key)) return empty;
    const json& value = object.at(key);
    if (!value.is_array()) throw ParseError{where + ": \"" + key + "\" must be a list"};
    return value;
}

std::vector<AudioClipModel> Clips(const json& owner, const std::string& where) {
    std::vector<AudioClipModel> clips;
    const json& list = Array(owner, "AudioClipModels", where);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + " clip " + std::to_string(i);
        if (!list[i].is_object()) throw ParseError{at + ": must be an object"};
        AudioClipModel model;
        auto clip = engine::AudioClip::Load(Text(list[i], "AudioClip", at));
        if (!clip) throw ParseError{at + ": " + clip.error().message};
        model.AudioClip = std::move(*clip);
        model.MinPitch = Number(list[i], "MinPitch", 1, at);
        model.MaxPitch = Number(list[i], "MaxPitch", 1, at);
        model.VolumeFactor = Number(list[i], "VolumeFactor", 1, at);
        clips.push_back(std::move(model));
    }
    return clips;
}

}  // namespace

base::Result<std::shared_ptr<SoundEngineSettingsAsset>> SoundEngineSettingsAsset::Parse(std::string_view text,
                                                                                        std::string_view assetName) {
    const std::string name = "sound settings '" + std::string(assetName) + "'";
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return base::Fail(name + ": not a JSON object");
    auto asset = std::shared_ptr<SoundEngineSettingsAsset>(new SoundEngineSettingsAsset());
    try {
        if (root.contains("Priority")) {
            const json& p = root.at("Priority");
            if (!p.is_number_integer() || p.get<long long>() < 0 || p.get<long long>() > 255)
                return base::Fail(name + ": \"Priority\" must be an integer from 0 to 255");
            asset->priority_ = static_cast<std::uint8_t>(p.get<int>());
        }
        const json& sounds = Array(root, "SoundModels", name);
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            const std::string at = name + " sound " + std::to_string(i);
            if (!sounds[i].is_object()) return base::Fail(at + ": must be an object");
            SoundModel model;
            model.Id = Text(sounds[i], "Id", at);
            model.MaxCountSameTime = Number(sounds[i], "MaxCountSameTime", 0, at);
            model.AudioClipModels = Clips(sounds[i], at + " '" + model.Id + "'");
            asset->soundModels_.push_back(std::move(model));
        }
        const json& playlists = Array(root, "Playlists", name);
        for (std::size_t i = 0; i < playlists.size(); ++i) {
            const std::string at = name + " playlist " + std::to_string(i);
            if (!playlists[i].is_object()) return base::Fail(at + ": must be an object");
            MusicPlaylist playlist;
            playlist.Id = Text(playlists[i], "Id", at);
            playlist.ShuffleClips = Flag(playlists[i], "ShuffleClips", at);
            playlist.SavePositionBetweenReloads = Flag(playlists[i], "SavePositionBetweenReloads", at);
            playlist.AudioClipModels = Clips(playlists[i], at + " '" + playlist.Id + "'");
            asset->playlists_.push_back(std::move(playlist));
        }
    } catch (const ParseError& error) { return base::Fail(error.message); }
    return asset;
}

base::Result<std::shared_ptr<SoundEngineSettingsAsset>> SoundEngineSettingsAsset::Load(
    const std::filesystem::path& contentRelative) {
    const std::filesystem::path full = engine::Application::ContentPath() / contentRelative;
    std::string text;
    try {
        std::ifstream in(full, std::ios::binary);
        if (!in) return base::Fail("sound settings: cannot open " + full.string());
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& error) {
        // The stream buffer throws on a failing read (a folder in the file's place, a bad disk).
        return base::Fail("sound settings: cannot read " + full.string() + ": " + error.what());
    }
    return Parse(text, contentRelative.generic_string());
}

}  // namespace soundengine
