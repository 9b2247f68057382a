#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "base/Result.hpp"
#include "engine/render/Font.hpp"

namespace localization {

enum class ProjectFontStyle : std::int32_t {
    BodyDefault = 0,
    BodyBold,
    BodyItalic,
    BodyBoldItalic,
    BodyBlack,
    CalloutDefault,
    CalloutBold,
    CalloutItalic,
    CalloutBoldItalic,
    CalloutBlack,
    Caption1Default,
    Caption1Bold,
    Caption1Italic,
    Caption1BoldItalic,
    Caption2Default,
    Caption2Bold,
    Caption2Italic,
    Caption2BoldItalic,
    Caption3Medium,
    FootnoteDefault,
    FootnoteBold,
    FootnoteItalic,
    FootnoteBoldItalic,
    FootnoteMedium,
    LargeTitleDefault,
    LargeTitleBold,
    ExtraTitleBold,
    HeadlineBold,
    HeadlineBoldItalic,
    SubheadlineDefault,
    SubheadlineBold,
    SubheadlineItalic,
    SubheadlineBoldItalic,
    Title1Default,
    Title1Bold,
    Title2Default,
    Title2Bold,
    Title3Default,
    Title3Bold,
};

std::string_view ToString(ProjectFontStyle style);
std::optional<ProjectFontStyle> ParseProjectFontStyle(std::string_view name);

// One font of a set.
class ILabelFont : public virtual base::Object {
public:
    virtual ProjectFontStyle Style() const = 0;
    virtual const std::shared_ptr<engine::Font>& Asset() const = 0;
    virtual std::int32_t Padding() const = 0;
    virtual std::int32_t FontSize() const = 0;
    virtual float LineSpace() const = 0;
    virtual float CharSpace() const = 0;
};

class LabelFont : public ILabelFont {
public:
    LabelFont() = default;
    explicit LabelFont(const ILabelFont& other);

    ProjectFontStyle Style() const override { return style; }
    const std::shared_ptr<engine::Font>& Asset() const override { return asset; }
    std::int32_t Padding() const override { return padding; }
    std::int32_t FontSize() const override { return fontSize; }
    float LineSpace() const override { return lineSpace; }
    float CharSpace() const override { return charSpace; }
    std::int32_t SamplingPointSize() const { return samplingPointSize; }

    ProjectFontStyle style = ProjectFontStyle::BodyDefault;
    std::shared_ptr<engine::Font> asset;
    std::int32_t padding = 2;
    std::int32_t samplingPointSize = 40;
    std::int32_t fontSize = 36;
    float lineSpace = 0;
    float charSpace = 0;
    std::string updateCharsetVersion, updateFontVersion;
};

// A font per style.
class LabelFontFile {
public:
    std::vector<std::shared_ptr<LabelFont>> LabelFonts;
    std::string name;

    std::vector<std::shared_ptr<ILabelFont>> Fonts() const { return {LabelFonts.begin(), LabelFonts.end()}; }

    // {"LabelFonts":[{"Style":"BodyDefault","Font":"fonts/DejaVuSans.ttf","Bold":"...","FontSize":36,
    //  "LineSpace":0,"CharSpace":0}]}; font paths are relative to `contentRoot` and may not leave it.
    [[nodiscard]] static base::Result<std::shared_ptr<LabelFontFile>> FromJson(
        std::string_view json, const std::filesystem::path& contentRoot);
    [[nodiscard]] static base::Result<std::shared_ptr<LabelFontFile>> Load(const std::filesystem::path& path,
                                                                           const std::filesystem::path& contentRoot);
};

// One font set of the settings: the codes it serves and where its fonts come from.
struct LabelFontFileMeta {
    std::vector<std::string> Languages;
    std::filesystem::path FontFileReference;  // a shipped font set; empty for none
    bool isDynamic = true;
    std::string QgasLink;  // the asset service's id of the downloadable set

    // The shipped set, loaded on first access (none when it can't be).
    std::shared_ptr<LabelFontFile> GetFontFileReference() const;
    bool Lists(const std::string& code) const;

private:
    mutable std::shared_ptr<LabelFontFile> loaded_;
    mutable bool triedLoad_ = false;
};

struct LabelFontsControllerSettings {
    std::vector<std::shared_ptr<LabelFontFileMeta>> Fonts;

    // {"Fonts":[{"Languages":["en"],"FontFileReference":"localization/Fonts/Latin.json","isDynamic":true,"QgasLink":""}]}
    [[nodiscard]] static base::Result<std::shared_ptr<LabelFontsControllerSettings>> FromJson(std::string_view json);
    [[nodiscard]] static base::Result<std::shared_ptr<LabelFontsControllerSettings>> Load(
        const std::filesystem::path& path);
};

// Named remote resources as local files, cache first (the asset service's client).
class IResourcesProvider : public virtual base::Object {
public:
    virtual bool IsResourceCached(const std::string& resourceId) = 0;
    [[nodiscard]] virtual bool GetResourcePath(const std::string& resourceId, std::string& resourcePath) = 0;
    virtual void GetResourcePathAsync(const std::string& resourceId, std::function<void(const std::string&)> onSuccess,
                                      std::function<void()> onFailed,
                                      std::function<void(const std::string&)> onRetrySuccess, int priority) = 0;
    virtual void InvalidateResource(const std::string& resourceId) = 0;
};

struct LabelFontsControllerSetup {
    std::shared_ptr<IResourcesProvider> ResourcesProvider;
};

// A downloaded font set. Its form is an asset archive (a resource package with its "qvr_content"
// listing) of TrueType files and one settings entry "LabelFontFile.json":
//   {"type":"LabelFontFile","LabelFonts":[{"Style":"BodyDefault","Font":"DejaVuSans",
//    "Bold":"DejaVuSans-Bold","FontSize":34,"LineSpace":0,"CharSpace":0}]}
// where "Font" and "Bold" name font entries by their listed name (the path without ".ttf").
// The older JSON form, {"LabelFonts":[{"Style":..,"Name":..,"FontData":"<base64 TrueType>",
// "BoldData":..,"FontSize":..}]}, still loads, so sets cached before keep working. Both come from
// the network and are read as untrusted: bounded in size and count, and any failure gives an
// error, never a crash.
struct FontArchive {
    static constexpr std::size_t MaxArchiveBytes = 64u << 20;
    static constexpr std::size_t MaxFonts = 64;
    static constexpr const char* SettingsType = "LabelFontFile";
    static constexpr const char* SettingsEntry = "LabelFontFile.json";

    // One file of an archive, by its path relative to the archive's root ("DejaVuSans.ttf").
    struct File {
        std::string relativePath;
        std::vector<std::uint8_t> bytes;
    };

    [[nodiscard]] static base::Result<std::shared_ptr<LabelFontFile>> Load(const std::filesystem::path& path);
    [[nodiscard]] static base::Result<std::shared_ptr<LabelFontFile>> Parse(std::string_view bytes);
    // Packs the fonts and the set's entry (a JSON object with "LabelFonts"; its "type" is set
    // here) into an archive, gzip-compressed, the same bytes on every run.
    [[nodiscard]] static base::Result<std::vector<std::uint8_t>> Pack(const std::string& packageName,
                                                                      const std::vector<File>& fonts,
                                                                      std::string_view labelFontFileJson);
};

class LabelFontsProviderExternal {
public:
    explicit LabelFontsProviderExternal(const LabelFontsControllerSetup& setup) : resources_(setup.ResourcesProvider) {}

    base::Event<const std::shared_ptr<LabelFontFileMeta>&> FontDownloaded;

    bool IsFontDownloaded(const std::shared_ptr<LabelFontFileMeta>& meta);
    std::shared_ptr<LabelFontFile> GetFontFile(const std::shared_ptr<LabelFontFileMeta>& meta);
    void UnloadFont(const std::shared_ptr<LabelFontFileMeta>& meta);
    bool HasLoaded(const std::shared_ptr<LabelFontFileMeta>& meta) const { return archives_.contains(meta.get()); }

private:
    std::shared_ptr<LabelFontFile> LoadFont(const std::shared_ptr<LabelFontFileMeta>& meta, const std::string& path);

    std::shared_ptr<IResourcesProvider> resources_;
    std::map<const LabelFontFileMeta*, std::shared_ptr<LabelFontFile>> archives_;
    // Download callbacks may outlive us.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class LabelFontsProvider {
public:
    LabelFontsProvider(std::shared_ptr<const LabelFontsControllerSettings> settings,
                       const LabelFontsControllerSetup& setup);

    base::Event<const std::shared_ptr<LabelFontFileMeta>&> FontsUpdated;

    void Initialize();
    std::shared_ptr<LabelFontFileMeta> GetFontFileMeta(const std::string& code) const {
        return SelectFontFileMeta(code);
    }
    std::shared_ptr<LabelFontFileMeta> SelectFontFileMeta(const std::string& code) const;
    bool IsSameFonts(const std::string& code1, const std::string& code2) const;
    std::shared_ptr<LabelFontFile> GetFontFile(const std::shared_ptr<LabelFontFileMeta>& meta);
    void UnloadFont(const std::shared_ptr<LabelFontFileMeta>& meta);
    bool IsExternal(const std::shared_ptr<LabelFontFileMeta>& meta) const;
    LabelFontsProviderExternal& External() { return external_; }

private:
    std::shared_ptr<const LabelFontsControllerSettings> settings_;
    std::vector<std::shared_ptr<LabelFontFileMeta>> externals_;
    LabelFontsProviderExternal external_;
    base::ScopedConnection downloaded_;
};

// Bound as a service at start-up.
class LabelFontsControllerBase : public virtual base::Object {
public:
    virtual ~LabelFontsControllerBase();
    static LabelFontsControllerBase* Instance();

    base::Event<> FontsUpdated;

    virtual std::shared_ptr<ILabelFont> GetFont(ProjectFontStyle fontStyle) const = 0;
    virtual void InvokeFontsUpdated() { FontsUpdated.Raise(); }

protected:
    static void SetInstance(LabelFontsControllerBase* controller);
};

class LocalizationControllerBase;

// The font of a style in the font set of the current language.
class LabelFontsController : public LabelFontsControllerBase {
public:
    LabelFontsController(LocalizationControllerBase* localizationController,
                         std::shared_ptr<const LabelFontsControllerSettings> settings, LabelFontsControllerSetup setup);

    void Initialize();
    std::shared_ptr<ILabelFont> GetFont(ProjectFontStyle fontStyle) const override;

    const std::shared_ptr<LabelFontFile>& CurrentFontFile() const noexcept { return fontFile_; }
    const std::shared_ptr<LabelFontFileMeta>& CurrentMeta() const noexcept { return meta_; }
    LabelFontsProvider& Provider() { return provider_; }

private:
    void OnLanguageChange();
    void OnFontsUpdated(const std::shared_ptr<LabelFontFileMeta>& meta);

    LocalizationControllerBase* localization_;
    LabelFontsProvider provider_;
    std::shared_ptr<LabelFontFile> fontFile_;
    std::shared_ptr<LabelFontFileMeta> meta_;
    std::string currentCode_;
    base::ScopedConnection languageConnection_, fontsConnection_;
};

}  // namespace localization
