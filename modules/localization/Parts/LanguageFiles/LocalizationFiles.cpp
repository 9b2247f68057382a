/*
 * Turns stored language files into key tables and reads the JSON list that declares them. Load
 * reads the list's text and hands it to FromJson, which builds one label file per entry, holding
 * only a path to its bytes. The bytes are read later, when CreateData calls File, and then go
 * through LocalizationTextFileUtils::TryParse. A missing asset or a failed parse is reported
 * through ReportFailure and comes back as an empty optional, so callers have to test the result.
 */
#include "modules/localization/Parts/LanguageFiles/LocalizationFiles.hpp"

#include <nlohmann/json.hpp>

#include "base/Exceptions.hpp"
#include "engine/core/ContentFile.hpp"
#include "modules/localization/Extensions/SettingsFile.hpp"
#include "modules/localization/LocalizationAnalytics.hpp"

namespace localization {

// The result has at least one element, even for an empty text, so front() on it is valid. With ','
// as the delimiter, "en,,us" gives "en", "" and "us".
std::vector<std::string> Split(const std::string& text, char delimiter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(delimiter, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        // When the delimiter is the last character, start becomes text.size(), which find and
        // substr both accept, and the next pass adds a final empty piece.
        start = at + 1;
    }
    return parts;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks has to return here: first is npos, and substr would throw
    // out_of_range.
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    // last is the index of a character to keep, hence the + 1: for " en " first is 1 and last is
    // 2, so two characters are taken.
    return text.substr(first, last - first + 1);
}

const std::shared_ptr<TextAsset>& TextAssetReference::Get() const {
    if (!loaded_) {
        // Set before the read, so a failed read isn't tried again and later calls return the same
        // null pointer.
        loaded_ = true;
        if (!path_.empty())
            if (auto bytes = ReadBinaryFile(path_))
                asset_ = std::make_shared<TextAsset>(TextAsset{path_.stem().string(), std::move(*bytes)});
    }
    return asset_;
}

// Asking for the name doesn't read the file: before the first Get it comes from the path, and
// "Binary/en.bytes" gives "en" both before and after loading.
std::string TextAssetReference::Name() const {
    if (asset_) return asset_->name;
    return path_.stem().string();
}

namespace {
// Lets each CreateData report and return none in one expression. A missing file goes out as
// parse_error too; only the error text tells it from a bad format.
std::optional<LocalizationData> ReportFailure(const char* source, const std::string& subject,
                                              const std::string& error) {
    LocalizationAnalytics::SendHandledException(source, LocalizationAnalytics::ExceptionReason::parse_error, subject,
                                                error);
    return std::nullopt;
}
}  // namespace

LocalizationTextFile::LocalizationTextFile(std::string languageCode, TextAssetReference file, bool isArabic,
                                           bool isDefault)
    : languageCode_(std::move(languageCode)), file_(std::move(file)), isArabic_(isArabic), isDefault_(isDefault) {}

// An empty code gives "" here, since Split returns at least one piece.
std::string LocalizationTextFile::LanguageCode() const { return Split(languageCode_, ',').front(); }
// The pieces aren't trimmed: "en, us" gives "en" and " us", so a comparison with "us" has to trim
// first.
std::vector<std::string> LocalizationTextFile::LanguageCodes() const { return Split(languageCode_, ','); }

std::optional<LocalizationData> LocalizationTextFile::CreateData() {
    const auto asset = File();
    if (!asset) return ReportFailure("LocalizationTextFile", FileCode(), "The language file is missing");
    std::optional<LocalizationData> data;
    std::string error;
    if (!LocalizationTextFileUtils::TryParse(asset->text(), isArabic_, isDefault_, data, error))
        return ReportFailure("LocalizationTextFile", asset->name, error);
    return data;
}

LocalizationTextLabelFile::LocalizationTextLabelFile(std::vector<LocalizationLanguage> languages,
                                                     std::string languageCode, TextAssetReference binaryFile,
                                                     bool isArabic, bool isDefault)
    : languages_(std::move(languages)),
      languageCode_(std::move(languageCode)),
      binaryFile_(std::move(binaryFile)),
      isArabic_(isArabic),
      isDefault_(isDefault) {}

// Built from the declared languages, not from languageCode_, so LanguageCode() need not be among
// the results. A language with code "pt" and country "br" gives "ptbr".
std::vector<std::string> LocalizationTextLabelFile::LanguageCodes() const {
    std::vector<std::string> codes;
    for (const auto& language : languages_) codes.push_back(language.ToString());
    return codes;
}

std::string LocalizationTextLabelFile::LanguageCodeFull() const {
    std::string text;
    const auto codes = LanguageCodes();
    // The comma goes before each code but the first, so two languages give "en,ptbr" and none
    // gives "".
    for (std::size_t i = 0; i < codes.size(); ++i) text += (i ? "," : "") + codes[i];
    return text;
}

std::optional<LocalizationData> LocalizationTextLabelFile::CreateData() {
    const auto asset = File();
    if (!asset) return ReportFailure("LocalizationTextLabelFile", FileCode(), "The language file is missing");
    std::optional<LocalizationData> data;
    std::string error;
    // The bytes are passed as they are, without a copy into a string as the JSON files make. The
    // local asset pointer keeps them alive during the parse.
    if (!LocalizationTextFileUtils::TryParse(serializer::ConstBytes(asset->bytes), isArabic_, isDefault_, data, error))
        return ReportFailure("LocalizationTextLabelFile", asset->name, error);
    return data;
}

// Stops at the first problem and describes it in error; success clears error, so no older message
// survives. The bytes are not read: a path to a file that doesn't exist still passes.
bool LocalizationTextLabelFile::IsValid(std::string& error) const {
    if (languages_.empty()) {
        error = "Languages list is null or empty";
        return false;
    }
    for (const auto& language : languages_) {
        std::string why;
        if (!language.IsValid(why)) {
            error = "Language [" + language.ToString() + "] is not valid: " + why;
            return false;
        }
    }
    if (languageCode_.empty()) {
        error = "Language code is empty";
        return false;
    }
    if (!binaryFile_.IsSet()) {
        error = "Binary or json file is null";
        return false;
    }
    error.clear();
    return true;
}

// A vector of derived pointers doesn't convert to a vector of interface pointers, so the pointers
// are copied one by one. The files themselves are shared, not duplicated.
std::vector<std::shared_ptr<ILocalizationFile>> LocalizationLabelFiles::Files() const {
    return {FilesList.begin(), FilesList.end()};
}

std::vector<std::shared_ptr<ILocalizationFile>> LocalizationTextFiles::Files() const {
    return {FilesList.begin(), FilesList.end()};
}

namespace {
// A missing key and a JSON null both give nullopt, while a value that isn't a string makes get
// throw. The contains check must come first, because operator[] on a const object requires the key
// to exist.
std::optional<std::string> OptionalString(const nlohmann::json& object, const char* name) {
    if (!object.contains(name) || object[name].is_null()) return std::nullopt;
    return object[name].get<std::string>();
}
}  // namespace

base::Result<std::shared_ptr<LocalizationLabelFiles>> LocalizationLabelFiles::FromJson(
    std::string_view json, const std::filesystem::path& folder) {
    // The list is returned only after the last entry has been read, so an exception on any entry
    // means no list at all, not a shorter one.
    return base::Try([&] {
        const nlohmann::json root = nlohmann::json::parse(json);
        auto files = std::make_shared<LocalizationLabelFiles>();
        // The fallback covers an absent key only: a present value that isn't a boolean throws, and
        // so does a root that isn't an object.
        files->UseHindu_ = root.value("UseHindu", false);
        files->UseHijriCalendar_ = root.value("UseHijriCalendar", false);
        if (root.contains("FilesList"))
            for (const auto& entry : root["FilesList"]) {
                std::vector<LocalizationLanguage> languages;
                if (entry.contains("Languages"))
                    for (const auto& l : entry["Languages"])
                        languages.emplace_back(OptionalString(l, "Code"), OptionalString(l, "Country"),
                                               OptionalString(l, "Script"));
                // An entry without BinaryFile is accepted and gets an unset reference, just as a
                // missing LanguageCode becomes "". IsValid rejects both, but it isn't called here.
                const auto binary = OptionalString(entry, "BinaryFile");
                std::optional<std::filesystem::path> binaryPath;
                if (binary) {
                    binaryPath = engine::ContentFile::Inside(folder, *binary);
                    if (!binaryPath)
                        throw base::ArgumentException("BinaryFile '" + *binary + "' leaves the localization folder");
                }
                files->FilesList.push_back(std::make_shared<LocalizationTextLabelFile>(
                    std::move(languages), OptionalString(entry, "LanguageCode").value_or(""),
                    binaryPath ? TextAssetReference(*binaryPath) : TextAssetReference(), entry.value("IsArabic", false),
                    entry.value("IsDefault", false)));
            }
        return files;
    });
}

// The listed files are looked up from the directory that holds the list, so they have to move
// together with it. A read error is passed on before any parsing.
base::Result<std::shared_ptr<LocalizationLabelFiles>> LocalizationLabelFiles::Load(const std::filesystem::path& path) {
    auto text = ReadSettingsFile(path);
    if (!text) return std::unexpected(text.error());
    return FromJson(*text, path.parent_path());
}

// Leaves the languages and codes empty and both flags false, so a file made this way matches no
// language.
SimpleLocalizationTextFile::SimpleLocalizationTextFile(std::shared_ptr<ITextFileProvider> provider)
    : provider_(std::move(provider)) {}

// Takes over what the label file says of its languages, but not its content, which comes from
// provider. Everything is copied, so file need not outlive this object.
SimpleLocalizationTextFile::SimpleLocalizationTextFile(std::shared_ptr<ITextFileProvider> provider,
                                                       const LocalizationTextLabelFile& file)
    : provider_(std::move(provider)),
      languages_(file.Languages()),
      languageCode_(file.LanguageCode()),
      languageCodeFull_(file.LanguageCodeFull()),
      fileCode_(file.FileCode()),
      languageCodes_(file.LanguageCodes()),
      isArabic_(file.IsArabic()),
      isDefault_(file.IsDefault()) {}

// Asks the provider on the first call and again after UnloadFiles. Without a provider the result
// is null, which CreateData reports, while an empty text still makes an asset and goes on to the
// parser.
std::shared_ptr<TextAsset> SimpleLocalizationTextFile::File() {
    if (!asset_ && provider_) {
        const std::string text = provider_->GetTextFileString();
        asset_ = std::make_shared<TextAsset>(TextAsset{fileCode_, std::vector<std::uint8_t>(text.begin(), text.end())});
    }
    return asset_;
}

std::optional<LocalizationData> SimpleLocalizationTextFile::CreateData() {
    const auto asset = File();
    if (!asset) return ReportFailure("SimpleLocalizationTextFile", fileCode_, "The language text is missing");
    std::optional<LocalizationData> data;
    std::string error;
    if (!LocalizationTextFileUtils::TryParse(asset->text(), isArabic_, isDefault_, data, error))
        return ReportFailure("SimpleLocalizationTextFile", asset->name, error);
    return data;
}

}  // namespace localization
