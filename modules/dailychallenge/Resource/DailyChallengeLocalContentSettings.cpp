/*
 * Reads the settings that describe the content shipped with the application, and writes them back
 * as JSON. Load reads the text under a size limit and gives it to Parse, which checks a field's
 * type before using it and stops at the first bad one with a message that names it. Missing lists
 * and a missing response stay missing, and ToJson leaves them out again, so Parse can read its
 * text back.
 */
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"

namespace dailychallenge {

namespace {

constexpr const char* Asset = "DailyChallengeLocalContentSettings";

std::string Where(const std::string& what) { return std::string(Asset) + ": " + what; }

// Accepts whole numbers from 0 to 4294967295: the parser marks -1 as signed and 1.0 as floating,
// and 4294967296 fails the limit before the cast could turn it into 0. On failure the field is
// left as it was and the error is set.
bool ReadU32(const nlohmann::json& object, const char* key, std::uint32_t& field, const std::string& at,
             std::string& error) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_unsigned() ||
        it->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
        error = Where(at + " has no unsigned 32-bit \"" + key + "\"");
        return false;
    }
    field = static_cast<std::uint32_t>(it->get<std::uint64_t>());
    return true;
}

// A present list must be an array of objects; a missing one stays missing.
const nlohmann::json* List(const nlohmann::json& object, const char* key, std::string& error) {
    // A null result has two meanings: with an empty error the list is missing or null, with a
    // filled one it has the wrong type. Callers therefore check the error once they are done with
    // the list.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_array()) {
        error = Where(std::string("\"") + key + "\" is not an array");
        return nullptr;
    }
    return &*it;
}

}  // namespace

base::Result<DailyChallengeLocalContentSettings> DailyChallengeLocalContentSettings::Parse(std::string_view json) {
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // refuses.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return base::Fail(Where("not a JSON object"));
    DailyChallengeLocalContentSettings settings;
    if (const auto it = root.find("Platform"); it != root.end()) {
        // Compared as 64 bits: narrowed to a 32-bit int, 4294967296 would become 0 and pass as
        // android.
        if (!it->is_number_integer() || (it->get<std::int64_t>() != 0 && it->get<std::int64_t>() != 1))
            return base::Fail(Where("\"Platform\" is neither 0 (android) nor 1 (ios)"));
        settings.Platform = static_cast<DailyChallengeBackendPlatform>(it->get<int>());
    }
    if (const auto it = root.find("Subfolder"); it != root.end()) {
        if (!it->is_string()) return base::Fail(Where("\"Subfolder\" is not a text"));
        settings.Subfolder = it->get<std::string>();
    }
    const auto responseIt = root.find("Response");
    // Settings without a response are valid; LoadLocalContent then has nothing to copy.
    if (responseIt == root.end() || responseIt->is_null()) return settings;
    if (!responseIt->is_object()) return base::Fail(Where("\"Response\" is not an object"));
    const nlohmann::json& r = *responseIt;
    DailyChallengeBackendResponseModel response;
    std::string error;
    if (const nlohmann::json* content = List(r, "Content", error)) {
        // Created before the loop, so an empty array gives a present, empty list and not a missing
        // one.
        response.Content.emplace();
        for (std::size_t i = 0; i < content->size(); ++i) {
            const nlohmann::json& item = (*content)[i];
            const std::string at = "Content[" + std::to_string(i) + "]";
            if (!item.is_object()) return base::Fail(Where(at + " is not an object"));
            DailyChallengeBackendContentModel entry;
            // The checks stop at the first field that fails, so the error names that one.
            if (!ReadU32(item, "Date", entry.Date, at, error) || !ReadU32(item, "FileId", entry.FileId, at, error) ||
                !ReadU32(item, "AwardId", entry.AwardId, at, error) ||
                !ReadU32(item, "UpdatedAt", entry.UpdatedAt, at, error))
                return base::Fail(error);
            response.Content->push_back(entry);
        }
    }
    if (!error.empty()) return base::Fail(error);
    if (const nlohmann::json* files = List(r, "Files", error)) {
        response.Files.emplace();
        for (std::size_t i = 0; i < files->size(); ++i) {
            const nlohmann::json& item = (*files)[i];
            const std::string at = "Files[" + std::to_string(i) + "]";
            if (!item.is_object()) return base::Fail(Where(at + " is not an object"));
            DailyChallengeBackendFileModel file;
            const auto url = item.find("Url");
            if (url == item.end() || !url->is_string()) return base::Fail(Where(at + " has no text \"Url\""));
            file.Url = url->get<std::string>();
            if (!ReadU32(item, "FileId", file.FileId, at, error) || !ReadU32(item, "Crc", file.Crc, at, error) ||
                !ReadU32(item, "UpdatedAt", file.UpdatedAt, at, error))
                return base::Fail(error);
            response.Files->push_back(std::move(file));
        }
    }
    if (!error.empty()) return base::Fail(error);
    if (const nlohmann::json* cdn = List(r, "Cdn", error)) {
        response.Cdn.emplace();
        for (const nlohmann::json& host : *cdn) {
            if (!host.is_string()) return base::Fail(Where("\"Cdn\" holds a value that is not a text"));
            response.Cdn->push_back(host.get<std::string>());
        }
    }
    if (!error.empty()) return base::Fail(error);
    // Unlike the lists, a null here is refused; a missing value keeps the model's default.
    if (const auto it = r.find("IsRepeatable"); it != r.end()) {
        if (!it->is_boolean()) return base::Fail(Where("\"IsRepeatable\" is not true or false"));
        response.IsRepeatable = it->get<bool>();
    }
    settings.Response = std::move(response);
    return settings;
}

base::Result<DailyChallengeLocalContentSettings> DailyChallengeLocalContentSettings::Load(
    const std::filesystem::path& path) {
    auto text = engine::ContentFile::ReadText(path, engine::ContentFile::kSettingsBytes);
    if (!text) return base::Fail(std::move(text.error().message));
    auto parsed = Parse(*text);
    // A read error is passed on as it came; a parse error knows no file, so the path is put in
    // front.
    if (!parsed) return base::Fail(path.string() + ": " + parsed.error().message);
    return parsed;
}

// The ordered JSON type keeps the fields in the order they are set here, so the same settings give
// the same text.
std::string DailyChallengeLocalContentSettings::ToJson() const {
    nlohmann::ordered_json root;
    root["Platform"] = static_cast<int>(Platform);
    root["Subfolder"] = Subfolder;
    if (Response) {
        nlohmann::ordered_json r;
        if (Response->Content) {
            r["Content"] = nlohmann::ordered_json::array();
            for (const auto& c : *Response->Content)
                r["Content"].push_back(
                    {{"Date", c.Date}, {"FileId", c.FileId}, {"AwardId", c.AwardId}, {"UpdatedAt", c.UpdatedAt}});
        }
        if (Response->Files) {
            r["Files"] = nlohmann::ordered_json::array();
            for (const auto& f : *Response->Files)
                r["Files"].push_back(
                    {{"FileId", f.FileId}, {"Url", f.Url}, {"Crc", f.Crc}, {"UpdatedAt", f.UpdatedAt}});
        }
        if (Response->Cdn) r["Cdn"] = *Response->Cdn;
        r["IsRepeatable"] = Response->IsRepeatable;
        root["Response"] = std::move(r);
    }
    return root.dump(1) + "\n";
}

}  // namespace dailychallenge
