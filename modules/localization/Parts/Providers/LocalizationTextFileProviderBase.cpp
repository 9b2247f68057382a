/*
 * Chooses the language file that fits the device or a requested code, loads its key table and
 * answers lookups from it. Initialize first records the default file's code and languages, then
 * tries the preferences in order and falls back on those defaults. The main provider starts from
 * structured languages rated by level, the additional one from a code string. Both paths end in
 * SetActualLanguage, which replaces the data, languages and codes together. When nothing loads,
 * the earlier state remains.
 */
#include "modules/localization/Parts/Providers/LocalizationTextFileProviderBase.hpp"

#include <algorithm>
#include <set>

#include "modules/localization/Parts/Providers/LanguageDetector.hpp"
#include "modules/localization/Parts/Providers/LocalizationSettingsChecker.hpp"

namespace localization {

namespace {
bool NotEmpty(const std::optional<std::string>& s) { return s && !s->empty(); }
bool Empty(const std::optional<std::string>& s) { return !s || s->empty(); }
// An empty prefix matches every text; a text shorter than the prefix doesn't match.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

// Trims the file's codes but keeps their case, so a file code with capitals doesn't equal a
// lower-cased one.
bool LocalizationFileExtensions::EqualsCode(const ILocalizationFile& file, const std::string& code) {
    for (const auto& c : file.LanguageCodes())
        if (Trim(c) == code) return true;
    return false;
}

// Lower-cases the file's side only, so code must arrive in lower case. As a prefix, "pt" finds a
// file coded "ptbr".
bool LocalizationFileExtensions::EqualsStartOfCode(const ILocalizationFile& file, const std::string& code) {
    for (const auto& piece : Split(ToLower(file.LanguageCode()), Delimiter))
        if (StartsWith(Trim(piece), code)) return true;
    return false;
}

bool LocalizationFileExtensions::EqualsCode(const std::string& codes, const std::string& code) {
    for (const auto& piece : Split(ToLower(codes), Delimiter))
        if (Trim(piece) == code) return true;
    return false;
}

// Rates a file's language l against the device's language d: 0 is the best, 4 the weakest, and -1
// means no match. For a device with "pt" and "br", a file with the same two parts rates 0, one
// with "pt" alone 3, and one with "pt" and "pt" 4.
int LocalizationFileSelector::MatchLevel(const LocalizationLanguage& l, const LocalizationLanguage& d) {
    // Absent and "" are different here but alike in the checks below. A file without a script and
    // a device with script "" miss level 0 and reach 2 through an equal country.
    if (l.Code == d.Code && l.Country == d.Country && l.Script == d.Script) return 0;
    const bool codes = NotEmpty(l.Code) && NotEmpty(d.Code) && *l.Code == *d.Code;
    // Script goes before country: for a device with zh, tw, hant, a file with zh, hk, hant rates 1
    // and one with zh, tw, hans rates 2.
    if (codes && NotEmpty(l.Script) && NotEmpty(d.Script) && *l.Script == *d.Script) return 1;
    if (codes && NotEmpty(l.Country) && NotEmpty(d.Country) && *l.Country == *d.Country) return 2;
    if (codes && Empty(l.Country) && Empty(l.Script)) return 3;
    if (codes) return 4;
    return -1;
}

std::array<LocalizationFileSelector::FilePtr, 5> LocalizationFileSelector::SelectPreferredFiles(
    const LocalizationLanguage& deviceLanguage, const std::vector<FilePtr>& files) {
    // Going through Language picks the constructor that lower-cases. The files' languages are
    // compared as stored, so theirs must be in lower case to match.
    const LocalizationLanguage device(
        Language{deviceLanguage.Code, deviceLanguage.Country, std::nullopt, deviceLanguage.Script});
    std::array<FilePtr, 5> slots{};
    for (const auto& file : files) {
        if (!file) continue;
        for (const auto& language : file->Languages()) {
            const int level = MatchLevel(language, device);
            // A later match on the same level replaces an earlier one, so within a level the last
            // file in the list is kept.
            if (level >= 0) slots[static_cast<std::size_t>(level)] = file;
        }
    }
    return slots;
}

// The slots run from the best level to the weakest, so the first filled one is the best match.
// Null means that no file shares the language.
LocalizationFileSelector::FilePtr LocalizationFileSelector::SelectPreferredFile(
    const LocalizationLanguage& deviceLanguage, const std::vector<FilePtr>& files) {
    for (auto& file : SelectPreferredFiles(deviceLanguage, files))
        if (file) return file;
    return nullptr;
}

LocalizationTextFileProviderBase::LocalizationTextFileProviderBase(std::shared_ptr<ILocalizationFiles> files)
    : files_(std::move(files)) {}

// Joins the first two parts in lower case and leaves all of them in parts: "pt-BR" returns "ptbr"
// with parts "pt" and "br". For "zh_Hant_TW" the result is "zhhant", and "tw" is found only in
// parts.
std::string LocalizationTextFileProviderBase::FormatLangCode(const std::string& code, std::vector<std::string>& parts) {
    parts.clear();
    const std::string lower = ToLower(code);
    std::string piece;
    for (char c : lower) {
        if (c == ' ' || c == '-' || c == '_') {
            parts.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // Added even when empty, so parts has a first element for any input; the return below and
    // FixCode rely on that.
    parts.push_back(piece);
    return parts.size() >= 2 ? parts[0] + parts[1] : parts[0];
}

// Searches all files for an exact match before trying prefixes, so "en" finds a file coded "en"
// even when "enus" is listed earlier. Returns the LanguageCode of the file found, which may differ
// from langCode.
std::optional<std::string> LocalizationTextFileProviderBase::ParseLanguageCode(const std::string& langCode) const {
    const auto files = FileList();
    for (const auto& file : files)
        if (LocalizationFileExtensions::EqualsCode(*file, langCode)) return file->LanguageCode();
    for (const auto& file : files)
        if (LocalizationFileExtensions::EqualsStartOfCode(*file, langCode)) return file->LanguageCode();
    return std::nullopt;
}

std::optional<std::string> LocalizationTextFileProviderBase::FixCode(const std::string& code) const {
    std::vector<std::string> parts;
    auto fixed = ParseLanguageCode(FormatLangCode(code, parts));
    // Falls back on the language without its region, for example from "ptbr" to "pt".
    // FormatLangCode has filled parts by then.
    if (!fixed || fixed->empty()) fixed = ParseLanguageCode(parts.front());
    return fixed;
}

// The first file marked as default wins. When none is marked, both members keep the values they
// had.
void LocalizationTextFileProviderBase::ConfigureDefaultCode() {
    for (const auto& file : FileList())
        if (file->IsDefault()) {
            defaultCode_ = file->LanguageCode();
            defaultLanguages_ = file->Languages();
            return;
        }
}

void LocalizationTextFileProviderBase::ParseLanguageCodes(const std::vector<std::string>& preferredCodes) {
    for (const auto& code : preferredCodes) {
        const auto fixed = FixCode(code);
        // Fonts are checked before loading, so a language that can't be shown isn't parsed. A code
        // that no file matched arrives here as nullopt. The default code below is tried without
        // the font check.
        if (HasFontForCode(fixed) && TrySetCode(fixed)) return;
    }
    // The last resort: when even the default code loads nothing, the language stays as it was.
    (void)TrySetCode(defaultCode_);
}

// Needs an exact match in LanguageCodes. FixCode returns a file's LanguageCode, so that value has
// to be among the file's LanguageCodes for the file to be found here. If a file fails to load, the
// search goes on to the next one with the same code.
bool LocalizationTextFileProviderBase::TrySetCode(const std::optional<std::string>& code) {
    if (!code) return false;
    for (const auto& file : FileList()) {
        const auto codes = file->LanguageCodes();
        if (std::find(codes.begin(), codes.end(), *code) == codes.end()) continue;
        // The list holds ILocalizationFile pointers; only a file that also implements the content
        // interface can be loaded.
        auto* text = dynamic_cast<ILocalizationTextFile*>(file.get());
        if (!text) continue;
        if (auto data = text->CreateData()) {
            SetActualLanguage(*file, std::move(*data));
            return true;
        }
    }
    return false;
}

void LocalizationTextFileProviderBase::ParseLanguages(const std::vector<LocalizationLanguage>& languages) {
    // The default languages are the last resort: when they load nothing either, the language stays as it was.
    if (!TrySetLanguages(languages)) (void)TrySetLanguages(defaultLanguages_);
}

bool LocalizationTextFileProviderBase::TrySetLanguages(const std::vector<LocalizationLanguage>& deviceLanguages) {
    const auto files = FileList();
    for (const auto& language : deviceLanguages) {
        // One file is tried per language. If its font check or its load fails, the next device
        // language follows, not the next best file.
        const auto file = LocalizationFileSelector::SelectPreferredFile(language, files);
        if (!file) continue;
        const auto codes = file->LanguageCodes();
        // The first code alone decides the font check; a file without codes passes nullopt.
        const std::optional<std::string> first =
            codes.empty() ? std::nullopt : std::optional<std::string>(codes.front());
        if (HasFontForCode(first) && TrySetLanguage(file)) return true;
    }
    return false;
}

bool LocalizationTextFileProviderBase::TrySetLanguage(const std::shared_ptr<ILocalizationFile>& file) {
    auto* text = dynamic_cast<ILocalizationTextFile*>(file.get());
    if (!text) return false;
    // The table is built before any member changes, so a failed load leaves the current language
    // whole.
    auto data = text->CreateData();
    if (!data) return false;
    SetActualLanguage(*file, std::move(*data));
    return true;
}

// OnActualCodeSet must stay last: by then every actual member already describes the new file.
void LocalizationTextFileProviderBase::SetActualLanguage(ILocalizationFile& file, LocalizationData data) {
    actualData_ = std::move(data);
    actualLanguages_ = file.Languages();
    actualCode_ = file.LanguageCode();
    actualFileCode_ = file.FileCode();
    OnActualCodeSet(file);
}

// Does nothing for an empty code or the one in use. The files are unloaded first, so that those
// able to fetch their text again do so during the reload. The old table stays in place until a new
// one has loaded.
void LocalizationTextFileProviderBase::TryUpdateLanguageCode(const std::string& code) {
    if (code.empty() || actualCode_ == code) return;
    for (const auto& file : FileList())
        if (auto* text = dynamic_cast<ILocalizationTextFile*>(file.get())) text->UnloadFiles();
    ParseLanguageCodes({code});
}

// A miss clears value, so the caller doesn't go on with an older text. Before any language has
// loaded, every key is a miss.
bool LocalizationTextFileProviderBase::TryGetValueByKey(const std::string& key, std::string& value) const {
    if (actualData_)
        if (auto it = actualData_->LocalizationDictionary.find(key); it != actualData_->LocalizationDictionary.end()) {
            value = it->second;
            return true;
        }
    value.clear();
    return false;
}

LocalizationTextFileProvider::LocalizationTextFileProvider(std::shared_ptr<ILanguageDetector> detector,
                                                           std::shared_ptr<ILocalizationFiles> files,
                                                           std::shared_ptr<const CultureInfoConfig> cultureInfo,
                                                           std::shared_ptr<LocalizationSettingsChecker> checker)
    : LocalizationTextFileProviderBase(std::move(files)),
      detector_(std::move(detector)),
      cultureInfo_(std::move(cultureInfo)),
      checker_(std::move(checker)) {}

// Runs once, even if no language could be loaded. The defaults must be recorded first, because
// ParseLanguages falls back on them; without a detector the empty list leads straight there.
void LocalizationTextFileProvider::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    ConfigureDefaultCode();
    ParseLanguages(detector_ ? detector_->GetLanguages() : std::vector<LocalizationLanguage>{});
}

// Without a checker, every code counts as having a font.
bool LocalizationTextFileProvider::HasFontForCode(const std::optional<std::string>& code) {
    return !checker_ || checker_->HasFontForCode(code);
}

bool LocalizationTextFileProvider::IsExist(const std::string& lanCode) const {
    for (const auto& file : FileList()) {
        const auto codes = file->LanguageCodes();
        if (std::find(codes.begin(), codes.end(), lanCode) != codes.end()) return true;
    }
    return false;
}

// The reference leads to the current table, or to a shared empty map when nothing is loaded. Don't
// keep it across a language change, which replaces the table.
const std::map<std::string, std::string>& LocalizationTextFileProvider::GetActualLocalization() const {
    static const std::map<std::string, std::string> empty;
    return actualData_ ? actualData_->LocalizationDictionary : empty;
}

std::vector<std::string> LocalizationTextFileProvider::GetLanguagesList() const {
    std::vector<std::string> out;
    for (const auto& file : FileList())
        for (auto& code : file->LanguageCodes()) out.push_back(std::move(code));
    return out;
}

// One code per file, without removing duplicates: two files with the same code give it twice.
std::vector<std::string> LocalizationTextFileProvider::GetLanguagesListUnique() const {
    std::vector<std::string> out;
    for (const auto& file : FileList()) out.push_back(file->LanguageCode());
    return out;
}

std::vector<LocalizationLanguage> LocalizationTextFileProvider::GetLanguages() const {
    std::vector<LocalizationLanguage> out;
    // begin and end come from separate calls, which works because Languages returns a reference to
    // the file's own vector.
    for (const auto& file : FileList()) out.insert(out.end(), file->Languages().begin(), file->Languages().end());
    return out;
}

// Takes the first language of each file and skips files that declare none, so positions may not
// line up with GetLanguagesListUnique.
std::vector<LocalizationLanguage> LocalizationTextFileProvider::GetLanguagesUnique() const {
    std::vector<LocalizationLanguage> out;
    for (const auto& file : FileList())
        if (!file->Languages().empty()) out.push_back(file->Languages().front());
    return out;
}

std::vector<std::string> LocalizationTextFileProvider::GetAllFileCodes() const {
    std::vector<std::string> out;
    for (const auto& file : FileList()) out.push_back(file->FileCode());
    return out;
}

std::optional<std::string> LocalizationTextFileProvider::GetSeparator(SeparatorType separator) const {
    if (!cultureInfo_) return std::nullopt;
    return cultureInfo_->GetSeparator(separator, actualCode_);
}

AdditionalLocalizationTextFileProvider::AdditionalLocalizationTextFileProvider(
    std::optional<std::string> type, std::optional<std::string> name, std::shared_ptr<ILocalizationFiles> files,
    std::int32_t priority)
    : LocalizationTextFileProviderBase(std::move(files)),
      type_(std::move(type)),
      name_(std::move(name)),
      priority_(priority) {}

// The language comes from the caller instead of a detector. Only the first call counts; a later
// one with another code has no effect.
void AdditionalLocalizationTextFileProvider::Initialize(const std::string& actualCode) {
    if (initialized_) return;
    initialized_ = true;
    ConfigureDefaultCode();
    ParseLanguageCodes({actualCode});
}

bool AdditionalLocalizationTextFileProvider::HasLanguageCode(const std::string& languageCode) const {
    // The codes are gathered on the first call and kept, even when there are none, so files added
    // to the list later aren't noticed here.
    if (!allCodes_) {
        allCodes_.emplace();
        for (const auto& file : FileList())
            for (auto& code : file->LanguageCodes()) allCodes_->push_back(std::move(code));
    }
    return std::find(allCodes_->begin(), allCodes_->end(), languageCode) != allCodes_->end();
}

}  // namespace localization
