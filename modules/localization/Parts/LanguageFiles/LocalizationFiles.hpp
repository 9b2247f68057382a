/*
 * Declares the language files and the lists that hold them, with a file's language description and
 * its content kept in two separate interfaces. The concrete file classes implement both, so code
 * that holds an ILocalizationFile reaches the content by a cast to ILocalizationTextFile. File
 * fetches the content and CreateData turns it into a key table. The lists hand out shared
 * pointers, so content cached in a file is seen by everyone who holds that file.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Object.hpp"
#include "base/Result.hpp"
#include "modules/localization/Parts/LanguageFiles/LocalizationData.hpp"
#include "modules/localization/Parts/Languages/LocalizationLanguage.hpp"

namespace localization {

// A stored text or byte file, known by its name.
struct TextAsset {
    // Also serves as the file code and as the subject when a parse fails.
    std::string name;
    std::vector<std::uint8_t> bytes;
    // Makes a new string on each call and doesn't check the encoding.
    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

// A text asset by path, read on first access; a file that can't be read reads as none.
class TextAssetReference {
public:
    // Refers to nothing: IsSet is false and Get returns null.
    TextAssetReference() = default;
    explicit TextAssetReference(std::filesystem::path path) : path_(std::move(path)) {}
    // loaded_ starts as true because there is no path to read, so Get returns the given pointer
    // even when it is null.
    explicit TextAssetReference(std::shared_ptr<TextAsset> asset) : asset_(std::move(asset)), loaded_(true) {}

    // Tells that a source was given, not that it can be read: a path to a missing file counts as
    // set, and Get then returns null.
    bool IsSet() const { return asset_ || !path_.empty(); }
    // The result refers to the member itself, so copy the pointer if it must outlive this object.
    const std::shared_ptr<TextAsset>& Get() const;
    std::string Name() const;

private:
    // A copy of the reference made before the first Get reads the file for itself; one made
    // afterwards shares the loaded asset.
    std::filesystem::path path_;
    // Mutable because the const Get fills it on first use.
    mutable std::shared_ptr<TextAsset> asset_;
    // True once a read was tried, whatever came of it. It tells a null asset_ that failed to load
    // from one not asked for yet.
    mutable bool loaded_ = false;
};

// Describes a file's languages, which is enough to choose a file without loading its content.
class ILocalizationFile : public virtual base::Object {
public:
    virtual const std::vector<LocalizationLanguage>& Languages() const = 0;
    // One code that stands for the file. A LocalizationTextFile takes the first of its listed
    // codes, a LocalizationTextLabelFile a value stored apart from LanguageCodes.
    virtual std::string LanguageCode() const = 0;
    virtual std::string LanguageCodeFull() const = 0;
    // The codes by which TrySetCode finds a file; it compares them exactly, case and blanks
    // included.
    virtual std::vector<std::string> LanguageCodes() const = 0;
    virtual bool IsArabic() const = 0;
    // The first file in a list that returns true here supplies the provider's fallback language.
    virtual bool IsDefault() const = 0;
    virtual std::string FileCode() const = 0;
};

// The content side of a language file. The providers skip a listed file that doesn't implement it.
class ILocalizationTextFile : public virtual base::Object {
public:
    // Null when there is no content to give; check before use.
    virtual std::shared_ptr<TextAsset> File() = 0;
    // Drops the content where it can be fetched again, as SimpleLocalizationTextFile does. The
    // classes that hold a TextAssetReference do nothing here and keep what they loaded.
    virtual void UnloadFiles() = 0;
    // The key table, or none (reported) when the stored form can't be read.
    virtual std::optional<LocalizationData> CreateData() = 0;
};

class ILocalizationFiles : public virtual base::Object {
public:
    // The vector is a new one, but its pointers lead to the list's own files.
    virtual std::vector<std::shared_ptr<ILocalizationFile>> Files() const = 0;
    virtual bool UseHindu() const = 0;
    virtual bool UseHijriCalendar() const = 0;
};

// Supplies the text of a SimpleLocalizationTextFile, which asks whenever it holds no asset.
class ITextFileProvider : public virtual base::Object {
public:
    virtual std::string GetTextFileString() = 0;
};

// A JSON language file; its code may list several codes separated by ",".
class LocalizationTextFile : public ILocalizationFile, public ILocalizationTextFile {
public:
    LocalizationTextFile(std::string languageCode, TextAssetReference file, bool isArabic, bool isDefault);

    const std::vector<LocalizationLanguage>& Languages() const override { return languages_; }
    std::string LanguageCode() const override;
    std::string LanguageCodeFull() const override { return languageCode_; }
    std::vector<std::string> LanguageCodes() const override;
    bool IsArabic() const override { return isArabic_; }
    bool IsDefault() const override { return isDefault_; }
    std::string FileCode() const override { return file_.Name(); }
    std::shared_ptr<TextAsset> File() override { return file_.Get(); }
    void UnloadFiles() override {}
    std::optional<LocalizationData> CreateData() override;

    // The constructor leaves this empty, so whoever builds the file has to fill it. While it is
    // empty, SelectPreferredFile can't choose this file, since matching goes through the
    // languages.
    std::vector<LocalizationLanguage> languages_;

private:
    // The whole list as given, such as "en,us"; LanguageCode and LanguageCodes split it again on
    // each call.
    std::string languageCode_;
    TextAssetReference file_;
    bool isArabic_, isDefault_;
};

// A binary language file with its declared languages.
class LocalizationTextLabelFile : public ILocalizationFile, public ILocalizationTextFile {
public:
    LocalizationTextLabelFile() = default;
    LocalizationTextLabelFile(std::vector<LocalizationLanguage> languages, std::string languageCode,
                              TextAssetReference binaryFile, bool isArabic, bool isDefault);

    const std::vector<LocalizationLanguage>& Languages() const override { return languages_; }
    std::string LanguageCode() const override { return languageCode_; }
    std::string LanguageCodeFull() const override;
    std::vector<std::string> LanguageCodes() const override;
    bool IsArabic() const override { return isArabic_; }
    bool IsDefault() const override { return isDefault_; }
    std::string FileCode() const override { return binaryFile_.Name(); }
    std::shared_ptr<TextAsset> File() override { return binaryFile_.Get(); }
    void UnloadFiles() override {}
    std::optional<LocalizationData> CreateData() override;
    bool IsValid(std::string& error) const;

private:
    std::vector<LocalizationLanguage> languages_;
    std::string languageCode_;
    TextAssetReference binaryFile_;
    bool isArabic_ = false, isDefault_ = false;
};

// The game's binary language files (a settings asset).
class LocalizationLabelFiles : public ILocalizationFiles {
public:
    bool UseHindu_ = false, UseHijriCalendar_ = false;
    // Must not hold null pointers: Files passes them on, and the providers' searches by code
    // dereference them without a check.
    std::vector<std::shared_ptr<LocalizationTextLabelFile>> FilesList;

    std::vector<std::shared_ptr<ILocalizationFile>> Files() const override;
    bool UseHindu() const override { return UseHindu_; }
    bool UseHijriCalendar() const override { return UseHijriCalendar_; }

    // {"UseHindu":false,"UseHijriCalendar":false,"FilesList":[{"Languages":[{"Code":"en","Country":"us"}],
    //  "LanguageCode":"en","BinaryFile":"Binary/en.bytes","IsArabic":false,"IsDefault":true}]}; file
    // paths are relative to `folder`, and one that would leave it fails the whole list.
    [[nodiscard]] static base::Result<std::shared_ptr<LocalizationLabelFiles>> FromJson(
        std::string_view json, const std::filesystem::path& folder);
    [[nodiscard]] static base::Result<std::shared_ptr<LocalizationLabelFiles>> Load(const std::filesystem::path& path);
};

// JSON language files, as the downloadable packages bring them.
class LocalizationTextFiles : public ILocalizationFiles {
public:
    bool UseHindu_ = false, UseHijriCalendar_ = false;
    // The same rule holds as for the label files: no null pointers.
    std::vector<std::shared_ptr<LocalizationTextFile>> FilesList;

    std::vector<std::shared_ptr<ILocalizationFile>> Files() const override;
    bool UseHindu() const override { return UseHindu_; }
    bool UseHijriCalendar() const override { return UseHijriCalendar_; }
};

// A JSON language file made in memory from a provider's text.
class SimpleLocalizationTextFile : public ILocalizationFile, public ILocalizationTextFile {
public:
    explicit SimpleLocalizationTextFile(std::shared_ptr<ITextFileProvider> provider);
    SimpleLocalizationTextFile(std::shared_ptr<ITextFileProvider> provider, const LocalizationTextLabelFile& file);

    const std::vector<LocalizationLanguage>& Languages() const override { return languages_; }
    std::string LanguageCode() const override { return languageCode_; }
    std::string LanguageCodeFull() const override { return languageCodeFull_; }
    std::vector<std::string> LanguageCodes() const override { return languageCodes_; }
    bool IsArabic() const override { return isArabic_; }
    bool IsDefault() const override { return isDefault_; }
    std::string FileCode() const override { return fileCode_; }
    std::shared_ptr<TextAsset> File() override;
    // The next File call asks the provider again, so a text that has changed since is picked up.
    void UnloadFiles() override { asset_.reset(); }
    std::optional<LocalizationData> CreateData() override;

private:
    std::shared_ptr<ITextFileProvider> provider_;
    // Null until the first File call and again after UnloadFiles.
    std::shared_ptr<TextAsset> asset_;
    std::vector<LocalizationLanguage> languages_;
    std::string languageCode_, languageCodeFull_, fileCode_;
    std::vector<std::string> languageCodes_;
    bool isArabic_ = false, isDefault_ = false;
};

// A list made from files that already exist, which may be of different classes. The flags are
// fixed at construction.
class SimpleLocalizationFiles : public ILocalizationFiles {
public:
    SimpleLocalizationFiles(std::vector<std::shared_ptr<ILocalizationFile>> files, bool useHindu, bool useHijriCalendar)
        : files_(std::move(files)), useHindu_(useHindu), useHijri_(useHijriCalendar) {}
    std::vector<std::shared_ptr<ILocalizationFile>> Files() const override { return files_; }
    bool UseHindu() const override { return useHindu_; }
    bool UseHijriCalendar() const override { return useHijri_; }

private:
    std::vector<std::shared_ptr<ILocalizationFile>> files_;
    bool useHindu_, useHijri_;
};

// Splits at every `delimiter`, keeping empty pieces.
std::vector<std::string> Split(const std::string& text, char delimiter);
// Strips spaces, tabs, carriage returns and newlines from both ends; blanks inside the text stay.
std::string Trim(const std::string& text);

}  // namespace localization
