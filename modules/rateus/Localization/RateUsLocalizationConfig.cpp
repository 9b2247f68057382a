/*
 * Turns the downloaded language table into in-memory text files, packs such a table into an
 * archive, and answers language queries over the loaded files. FromJson builds the config file by
 * file and gives up at the first error, so a config it returns is complete. The provider works on
 * the file list, default code and actual data held by its base class; its Initialize must run
 * before the actual-language getters have anything to report. Packing and reading meet at
 * TypeName, which names both the archive entry and its "type" field.
 */
#include "modules/rateus/Localization/RateUsLocalizationConfig.hpp"

#include <algorithm>

#include "modules/qvr/Constants.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"

namespace rateus {

namespace {

// The three fields are read independently and each may be absent; only a value of the wrong type
// is an error.
base::Result<localization::LocalizationLanguage> ParseLanguage(const nlohmann::json& json) {
    if (!json.is_object()) return base::Fail("a language is not an object");
    localization::LocalizationLanguage language;
    const auto text = [&](const char* key, std::optional<std::string>& out) -> base::Status {
        // Missing and null both leave the field unset, while an empty string is stored as a set
        // but empty value. The key test must come first, because operator[] on a const JSON object
        // requires the key to exist.
        if (!json.contains(key) || json[key].is_null()) return {};
        if (!json[key].is_string()) return base::Fail(std::string("a language's \"") + key + "\" is not a text");
        out = json[key].get<std::string>();
        return {};
    };
    if (auto read = text("Code", language.Code); !read) return std::unexpected(read.error());
    if (auto read = text("Country", language.Country); !read) return std::unexpected(read.error());
    if (auto read = text("Script", language.Script); !read) return std::unexpected(read.error());
    return language;
}

// Builds one text file held entirely in memory. The index is the zero-based position in
// "FilesList" and serves only the error text: a third entry without a code is reported as "file 2:
// no "LanguageCode" text", to which FromJson adds its own prefix.
base::Result<std::shared_ptr<localization::LocalizationTextFile>> ParseFile(const nlohmann::json& json,
                                                                            std::size_t index) {
    const std::string where = "file " + std::to_string(index) + ": ";
    if (!json.is_object()) return base::Fail(where + "not an object");
    if (!json.contains("LanguageCode") || !json["LanguageCode"].is_string() ||
        json["LanguageCode"].get<std::string>().empty())
        return base::Fail(where + "no \"LanguageCode\" text");
    if (!json.contains("Text") || !json["Text"].is_object()) return base::Fail(where + "no \"Text\" object");
    // Flags are lenient, unlike the fields above: a missing key or a value that is not a boolean,
    // such as 1 or "true", counts as false and does not fail the file.
    const auto flag = [&](const char* key) {
        return json.contains(key) && json[key].is_boolean() && json[key].get<bool>();
    };
    const std::string code = json["LanguageCode"].get<std::string>();
    // The "Text" object is written back to JSON and wrapped as a text asset, because the text file
    // takes its content through an asset reference. For the code "de" the asset is named
    // "rate_us_de".
    const std::string text = json["Text"].dump();
    auto asset = std::make_shared<localization::TextAsset>(
        localization::TextAsset{"rate_us_" + code, std::vector<std::uint8_t>(text.begin(), text.end())});
    auto file = std::make_shared<localization::LocalizationTextFile>(
        code, localization::TextAssetReference(std::move(asset)), flag("IsArabic"), flag("IsDefault"));
    if (json.contains("Languages")) {
        if (!json["Languages"].is_array()) return base::Fail(where + "\"Languages\" is not a list");
        for (const auto& entry : json["Languages"]) {
            auto language = ParseLanguage(entry);
            // One bad language refuses the file, and through FromJson the whole table.
            if (!language) return base::Fail(where + language.error().message);
            file->languages_.push_back(std::move(*language));
        }
    }
    return file;
}

}  // namespace

base::Result<std::shared_ptr<RateUsLocalizationConfig>> RateUsLocalizationConfig::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return base::Fail("RateUsLocalizationConfig: not an object");
    auto config = std::make_shared<RateUsLocalizationConfig>();
    const auto flag = [&](const char* key) {
        return json.contains(key) && json[key].is_boolean() && json[key].get<bool>();
    };
    config->_useHindu = flag("_useHindu");
    config->_useHijriCalendar = flag("_useHijriCalendar");
    // "FilesList" must be present, but an empty list passes and gives a config without files.
    if (!json.contains("FilesList") || !json["FilesList"].is_array())
        return base::Fail("RateUsLocalizationConfig: no \"FilesList\" list");
    const auto& list = json["FilesList"];
    // Checked before any entry is parsed, so an oversized list costs no further work: 256 files
    // pass, 257 are refused.
    if (list.size() > MaxFiles) return base::Fail("RateUsLocalizationConfig: too many files");
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto file = ParseFile(list[i], i);
        if (!file) return base::Fail("RateUsLocalizationConfig: " + file.error().message);
        config->FilesList.push_back(std::move(*file));
    }
    return config;
}

// Only the outer shape of the table is checked here; the caller must supply content that FromJson
// accepts when the archive is read back.
base::Result<std::vector<std::uint8_t>> RateUsLocalizationConfig::PackArchive(const std::string& packageName,
                                                                              const nlohmann::ordered_json& config) {
    if (!config.is_object()) return base::Fail("the language table is not an object");
    // "type" goes in first and a "type" from the caller is skipped below, so the entry carries
    // TypeName whatever the input said. The ordered JSON keeps the remaining keys in the caller's
    // order.
    nlohmann::ordered_json typed = {{"type", TypeName}};
    for (const auto& [key, value] : config.items())
        if (key != "type") typed[key] = value;
    const std::string text = typed.dump(1);
    const std::string name = std::string(TypeName);
    qvr::QvrContentData listing;
    listing.package_name = packageName;
    // The listing names the settings entry by its path, "/RateUsLocalizationConfig.json", and is
    // itself stored as the second resource. Both use the same name variable, which keeps listing
    // and entry in step.
    listing.resources.push_back({name, "/" + name + ".json"});
    listing.categories.push_back({"", 1});
    const std::string listed = listing.ToJson();
    const std::vector<qvr::QvrPackageWriter::Resource> resources = {
        {name, std::vector<std::uint8_t>(text.begin(), text.end())},
        {std::string(qvr::Constants::QvrContentName), std::vector<std::uint8_t>(listed.begin(), listed.end())}};
    return qvr::QvrPackageWriter::Write(resources, true);
}

RateUsLocalizationTextFileProvider::RateUsLocalizationTextFileProvider(
    std::shared_ptr<localization::ILanguageDetector> detector, std::shared_ptr<localization::ILocalizationFiles> files,
    std::shared_ptr<localization::CultureInfoConfig> cultureInfo)
    : LocalizationTextFileProviderBase(std::move(files)),
      detector_(std::move(detector)),
      cultureInfo_(std::move(cultureInfo)) {}

void RateUsLocalizationTextFileProvider::Initialize() {
    // Repeated calls do nothing, so a language chosen later is not overwritten by the device
    // codes.
    if (initialized_) return;
    initialized_ = true;
    ConfigureDefaultCode();
    // The default is configured before the device codes are tried. Without a detector an empty
    // list is passed, leaving no device code to match.
    ParseLanguageCodes(detector_ ? detector_->GetLocalizationCodes() : std::vector<std::string>{});
}

// Compares exactly, with no normalizing or fallback: a file listing only "de" does not answer for
// "de-DE". Callers reduce the code themselves.
bool RateUsLocalizationTextFileProvider::IsExist(const std::string& lanCode) const {
    for (const auto& file : FileList()) {
        const auto codes = file->LanguageCodes();
        if (std::find(codes.begin(), codes.end(), lanCode) != codes.end()) return true;
    }
    return false;
}

const std::map<std::string, std::string>& RateUsLocalizationTextFileProvider::GetActualLocalization() const {
    // The result is returned by reference, so the empty case needs a map that outlives the call.
    static const std::map<std::string, std::string> empty;
    return actualData_ ? actualData_->LocalizationDictionary : empty;
}

// Lists the codes of all files in file order, while GetLanguagesListUnique below gives one code
// per file, its LanguageCode.
std::vector<std::string> RateUsLocalizationTextFileProvider::GetLanguagesList() const {
    std::vector<std::string> out;
    for (const auto& file : FileList())
        for (auto& code : file->LanguageCodes()) out.push_back(std::move(code));
    return out;
}

std::vector<std::string> RateUsLocalizationTextFileProvider::GetLanguagesListUnique() const {
    std::vector<std::string> out;
    for (const auto& file : FileList()) out.push_back(file->LanguageCode());
    return out;
}

std::vector<localization::LocalizationLanguage> RateUsLocalizationTextFileProvider::GetLanguages() const {
    std::vector<localization::LocalizationLanguage> out;
    for (const auto& file : FileList()) out.insert(out.end(), file->Languages().begin(), file->Languages().end());
    return out;
}

// Takes the first language of each file; files without languages are skipped, so the result can be
// shorter than the file list.
std::vector<localization::LocalizationLanguage> RateUsLocalizationTextFileProvider::GetLanguagesUnique() const {
    std::vector<localization::LocalizationLanguage> out;
    for (const auto& file : FileList())
        if (!file->Languages().empty()) out.push_back(file->Languages().front());
    return out;
}

std::optional<std::string> RateUsLocalizationTextFileProvider::GetSeparator(
    localization::SeparatorType separator) const {
    // No culture table means no answer, which callers can tell apart from an empty separator.
    if (!cultureInfo_) return std::nullopt;
    return cultureInfo_->GetSeparator(separator, actualCode_);
}

}  // namespace rateus
