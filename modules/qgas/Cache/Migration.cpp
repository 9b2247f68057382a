/*
 * Rewrites JSON meta records and the JSON CDN list in place as binary containers. MigrateToBinary
 * gathers the meta files, passes them one by one to MigrateMeta, then handles the coord file and
 * writes the flag that makes later runs return at once. The from_json functions read the JSON
 * forms, and ToMetaV2 and ToV2 turn them into the records that Serialize packs. The helpers raise
 * on failure, and DoSafely or a local catch confines that to one file, so a bad record does not
 * keep the others from being converted.
 */
#include "modules/qgas/Cache/Migration.hpp"

#include <iterator>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#include "base/File.hpp"
#include "engine/core/JsonInteger.hpp"
#include "modules/core/Utils/EngineJsonProvider.hpp"
#include "modules/qgas/Cache/CacheActions.hpp"
#include "modules/qgas/Cache/CachePaths.hpp"
#include "modules/qgas/QGASFacade.hpp"

namespace qgas {

namespace fs = std::filesystem;

namespace {

// A missing key and an explicit null both clear the field. For an int32 field, 3000000000 exceeds
// the maximum of 2147483647 and so raises.
template <class T>
void ReadOptional(const nlohmann::json& json, const char* key, std::optional<T>& out) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) out.reset();
    // A number its field cannot hold fails the record as a wrong type does, never wrapped or cut.
    else if constexpr (std::is_integral_v<T>) out = engine::ValueOrThrow(engine::JsonInteger<T>(*found, key));
    else out = found->get<T>();
}

// Turns the error result into an exception, the form in which the steps run by DoSafely pass on a
// failure.
std::string ReadText(const fs::path& file) {
    auto text = base::File::ReadText(file);
    if (!text) throw std::runtime_error(text.error().message);
    return std::move(*text);
}

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    if (auto written = base::File::WriteAtomically(file, bytes); !written)
        throw std::runtime_error(written.error().message);
}

template <class T>
std::vector<std::uint8_t> Serialize(const T& record) {
    // Raises on failure; the caller reports it.
    return serializer::GeneratedContainerV2<T>::SerializeContainer(record);
}

// A file already in the binary form (a run that could not write its flag) is left as it is
// rather than lost to a failed JSON parse.
template <class T>
bool IsBinary(const std::string& text) {
    // Only the success of the parse counts; the record and the error are dropped. The record's
    // type selects what the bytes are read as.
    std::optional<T> record;
    std::optional<base::Error> error;
    return QGASFacade().TryDeserialize(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), record, error);
}

void DeleteSafely(const fs::path& file) {
    CacheActions::DoSafely(
        [&] {
            std::error_code error;
            // A file that is already gone sets no error here, so only a real failure to delete is
            // raised and reported.
            fs::remove(file, error);
            if (error) throw std::runtime_error("Could not delete " + file.string() + ": " + error.message());
        },
        GameHandledException::migration_exeption, file.string());
}

// An unreadable or unparsable record is reported and deleted, an empty or binary one is left
// alone, and a JSON one is overwritten with its binary form. The resource file beside it is not
// touched. The id serves the reports only and lacks the folder part of ids that hold "/".
void MigrateMeta(const fs::path& metaFile, const core::IJsonProvider& json) {
    const std::string resourceId = CachePaths::GetResourceIdByMetaPath(metaFile);
    std::string text;
    try {
        text = ReadText(metaFile);
    } catch (const std::exception& failure) {
        // Unreadable as text: it can never be read as a record either.
        CacheActions::Report(GameHandledException::migration_exeption, resourceId, failure.what());
        DeleteSafely(metaFile);
        return;
    }
    if (text.empty() || IsBinary<CachedResourceMetaV2>(text)) return;
    auto legacy = json.FromJson<CachedResourceMeta>(text);
    if (!legacy) {
        CacheActions::Report(GameHandledException::migration_exeption, resourceId, legacy.error().message);
        DeleteSafely(metaFile);
        return;
    }
    CacheActions::DoSafely([&] { WriteBytes(metaFile, Serialize(legacy->ToMetaV2())); },
                           GameHandledException::migration_exeption, resourceId);
}

// Unlike a meta record, a coord file that cannot be read or converted is reported but stays on
// disk. A failed existence check counts as no file.
void MigrateCoord(const fs::path& coordFile, const core::IJsonProvider& json) {
    std::error_code error;
    if (!fs::exists(coordFile, error)) return;
    CacheActions::DoSafely(
        [&] {
            const std::string text = ReadText(coordFile);
            if (IsBinary<CoordContentResponseModelV2>(text)) return;
            auto legacy = json.FromJson<CoordContentResponseModel>(text);
            if (!legacy) throw std::runtime_error(legacy.error().message);
            WriteBytes(coordFile, Serialize(legacy->ToV2()));
        },
        GameHandledException::migration_exeption, coordFile.string());
}

}  // namespace

CachedResourceMetaV2 CachedResourceMeta::ToMetaV2() const {
    CachedResourceMetaV2 meta;
    meta.ETag = ETag;
    meta.ExpirationSeconds = ExpirationSeconds;
    meta.LastAccessTimeUtc = LastAccessTimeUtc;
    // The JSON record carries no checksum to copy, so the field is set to 0.
    meta.Crc = 0;
    return meta;
}

void from_json(const nlohmann::json& json, CachedResourceMeta& meta) {
    if (!json.is_object()) throw std::invalid_argument("a meta record must be a JSON object");
    ReadOptional(json, "ETag", meta.ETag);
    // Read through an optional because ReadOptional tells absent from present; a missing or null
    // value then becomes 0.
    std::optional<std::int32_t> seconds;
    ReadOptional(json, "ExpirationSeconds", seconds);
    meta.ExpirationSeconds = seconds.value_or(0);
    ReadOptional(json, "LastAccessTimeUtc", meta.LastAccessTimeUtc);
}

// Absent values are written as null rather than left out, so the three keys are present in the
// output and ReadOptional reads null back as absent.
void to_json(nlohmann::json& json, const CachedResourceMeta& meta) {
    json = nlohmann::json::object();
    json["ETag"] = meta.ETag ? nlohmann::json(*meta.ETag) : nlohmann::json(nullptr);
    json["ExpirationSeconds"] = meta.ExpirationSeconds;
    json["LastAccessTimeUtc"] =
        meta.LastAccessTimeUtc ? nlohmann::json(*meta.LastAccessTimeUtc) : nlohmann::json(nullptr);
}

CoordContentResponseModelV2 CoordContentResponseModel::ToV2() const {
    CoordContentResponseModelV2 model;
    // An absent list becomes an empty one, so Cdns holds a value after the conversion.
    model.Cdns = cdn.value_or(std::vector<std::string>{});
    return model;
}

void from_json(const nlohmann::json& json, CoordContentResponseModel& model) {
    if (!json.is_object()) throw std::invalid_argument("a CDN list must be a JSON object");
    ReadOptional(json, "cdn", model.cdn);
}

void to_json(nlohmann::json& json, const CoordContentResponseModel& model) {
    json = nlohmann::json::object();
    json["cdn"] = model.cdn ? nlohmann::json(*model.cdn) : nlohmann::json(nullptr);
}

void Migration::MigrateToBinary(const fs::path& cacheFolder, const core::IJsonProvider* jsonProvider) {
    const fs::path flag =
        cacheFolder / (std::string(CachePaths::MigratedFlagName) + std::string(CachePaths::QuorvantaMetaFormat));
    std::error_code error;
    // An error during this check also reads as "no flag" and lets the migration run; records that
    // are already binary are then skipped by IsBinary.
    if (fs::exists(flag, error)) return;
    core::EngineJsonProvider fallback;
    const core::IJsonProvider& json = jsonProvider ? *jsonProvider : fallback;
    CacheActions::DoSafely(
        [&] {
            // Without a folder there is nothing to convert, so it is created for the cache to use.
            // The return leaves only this lambda: the coord step finds no file and the flag is
            // still written.
            if (!fs::is_directory(cacheFolder, error)) {
                fs::create_directories(cacheFolder);
                return;
            }
            // Paths are collected before any file is changed, because MigrateMeta rewrites and
            // deletes files in the tree, and whether a running directory iteration sees such
            // changes is unspecified.
            std::vector<fs::path> metaFiles;
            for (auto it = fs::recursive_directory_iterator(cacheFolder, fs::directory_options::skip_permission_denied,
                                                            error);
                 !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
                // Kept apart from the loop's own error, so one entry whose type cannot be read is
                // passed over without ending the scan.
                std::error_code entryError;
                if (it->is_regular_file(entryError) &&
                    it->path().filename().string().ends_with(CachePaths::QuorvantaMetaFormat))
                    metaFiles.push_back(it->path());
            }
            for (const auto& file : metaFiles) MigrateMeta(file, json);
        },
        GameHandledException::migration_exeption, cacheFolder.string());
    MigrateCoord(cacheFolder / CachePaths::CoordCacheFileName, json);
    // The flag is an empty file whose existence alone counts. It comes last so that a run cut
    // short before this point is repeated at the next start.
    CacheActions::DoSafely([&] { WriteBytes(flag, {}); }, GameHandledException::migration_exeption,
                           std::string(CachePaths::MigratedFlagName));
}

}  // namespace qgas
