/*
 * Builds a settings set of sounds and playlists from JSON text. Load reads the file from the
 * content folder and passes its text to Parse, which walks both lists with small typed readers.
 * The readers throw on a bad value, and Parse catches that and returns it as a failed result whose
 * message says where the value stands. Clip files are looked up at this point but not read.
 */
#include <nlohmann/json.hpp>

#include "base/File.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/JsonFloat.hpp"
#include "engine/core/JsonInteger.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"

namespace soundengine {
namespace {

using nlohmann::json;

// Lets the nested readers give up from any depth without passing results through each level. It is
// thrown only by helpers called inside Parse's try block.
struct ParseError {
    std::string message;
};

// The fallback covers a missing key only; a value that is present but cannot be converted is an
// error.
float Number(const json& object, const char* key, float fallback, const std::string& where) {
    if (!object.contains(key)) return fallback;
    // Past float's range a number would read as infinity.
    const auto number = engine::JsonFloat(object.at(key), key);
    if (!number) throw ParseError{where + ": \"" + key + "\" must be a number"};
    return *number;
}

bool Flag(const json& object, const char* key, const std::string& where) {
    // A missing flag means false, but 0, 1 or null in its place is refused below.
    if (!object.contains(key)) return false;
    const json& value = object.at(key);
    if (!value.is_boolean()) throw ParseError{where + ": \"" + key + "\" must be true or false"};
    return value.get<bool>();
}

// Unlike the other readers this one has no fallback: a missing key is an error too. An empty text
// is accepted.
std::string Text(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key) || !object.at(key).is_string())
        throw ParseError{where + ": \"" + key + "\" must be a text"};
    return object.at(key).get<std::string>();
}

const json& Array(const json& object, const char* key, const std::string& where) {
    // Static because a reference to it is returned. The other reference returned points into the
    // parsed document and is valid only as long as that is.
    static const json empty = json::array();
    if (!object.contains(key)) return empty;
    const json& value = object.at(key);
    if (!value.is_array()) throw ParseError{where + ": \"" + key + "\" must be a list"};
    return value;
}

// A missing or empty list gives no clips and no error; both channels then have nothing to play for
// that entry.
std::vector<AudioClipModel> Clips(const json& owner, const std::string& where) {
    std::vector<AudioClipModel> clips;
    const json& list = Array(owner, "AudioClipModels", where);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Positions count from 0, so the second clip of the first sound is reported as "sound 0
        // 'click' clip 1".
        const std::string at = where + " clip " + std::to_string(i);
        if (!list[i].is_object()) throw ParseError{at + ": must be an object"};
        AudioClipModel model;
        const std::string path = Text(list[i], "AudioClip", at);
        const auto file = engine::ContentFile::Inside(engine::Application::ContentPath(), path);
        // Settled before the file system is asked about the file, so a path that leads out of the
        // content folder is reported as such and not as a missing file.
        if (!file) throw ParseError{at + ": the path '" + path + "' leaves the content folder"};
        // Only looked for here: the clip is read on its first play, not at the start.
        std::error_code unseen;
        if (const auto kind = base::File::KindOf(*file, base::File::Links::Follow, unseen);
            kind != base::File::EntryKind::RegularFile) {
            // The missing case is tested first, so an absent file reads "no such file" whatever
            // the error code holds. The error code's own text is used only for other kinds.
            const std::string why = kind == base::File::EntryKind::Missing ? "no such file"
                                    : unseen                               ? unseen.message()
                                                                           : "not a regular file";
            throw ParseError{at + ": cannot open '" + file->string() + "': " + why};
        }
        // Takes the path as written in the settings, relative to the content folder, not the
        // resolved one used for the check.
        model.AudioClip = engine::ClipOnDemand::FromContent(path);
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
    // With exceptions turned off, a syntax error gives a discarded value, which the next line
    // tests. A valid text whose top level is a list or a single value is refused there as well.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return base::Fail(name + ": not a JSON object");
    // Filled in step by step, but returned only at the end, so a caller never receives a partly
    // read set.
    auto asset = std::shared_ptr<SoundEngineSettingsAsset>(new SoundEngineSettingsAsset());
    try {
        // The field's initial value, kDefaultPriority, serves as the fallback for a missing key.
        auto priority = engine::JsonMemberIntegerOr<std::uint8_t>(root, "Priority", asset->priority_);
        if (!priority) return base::Fail(name + ": " + priority.error().message);
        asset->priority_ = *priority;
        const json& sounds = Array(root, "SoundModels", name);
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            const std::string at = name + " sound " + std::to_string(i);
            if (!sounds[i].is_object()) return base::Fail(at + ": must be an object");
            SoundModel model;
            model.Id = Text(sounds[i], "Id", at);
            model.MaxCountSameTime = Number(sounds[i], "MaxCountSameTime", 0, at);
            // The id is added to the position from here on, so that clip errors name the sound as
            // well as its number.
            model.AudioClipModels = Clips(sounds[i], at + " '" + model.Id + "'");
            // Repeated ids are not refused here. When the sets are merged, the later entry in the
            // list replaces the earlier one.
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
    auto text = engine::ContentFile::ReadText(engine::Application::ContentPath() / contentRelative,
                                              engine::ContentFile::kSettingsBytes);
    if (!text) return base::Fail("sound settings: " + text.error().message);
    // The generic form uses forward slashes, so messages name the asset the same way on every
    // platform.
    return Parse(*text, contentRelative.generic_string());
}

}  // namespace soundengine
