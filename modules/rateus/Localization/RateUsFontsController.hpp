/*
 * Declares the three layers that give the module's labels their fonts. The external provider deals
 * with archives and keeps the loaded ones, the fonts provider matches language codes to entries,
 * and the controller follows the language and holds the current set. Requests go down through
 * GetFontFile, and finished downloads come back up as events. Calling the controller's Initialize
 * connects the layers; before that no font is selected.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/Event.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/rateus/Localization/RateUsFontsSettings.hpp"

namespace rateus {

// Downloads and loads the font sets' archives through the asset/config client.
class RateUsLabelFontsProviderExternal {
public:
    explicit RateUsLabelFontsProviderExternal(std::shared_ptr<localization::IResourcesProvider> resources)
        : resources_(std::move(resources)) {}

    // Carries the entry whose download ended; the archive has not been opened yet, so a listener
    // calls GetFontFile to load it.
    base::Event<const RateUsLabelFontFileMeta&> FontDownloaded;

    // The set when its archive is downloaded and loads; else none, with a download started.
    std::shared_ptr<localization::LabelFontFile> GetFontFile(const RateUsLabelFontFileMeta& meta);
    // Drops only the map's reference: a set still held elsewhere lives on, and the downloaded
    // archive stays with the client.
    void UnloadFont(const RateUsLabelFontFileMeta& meta) { _loadedBundles.erase(meta.QgasLink); }
    // True once the archive has been opened and kept, not merely downloaded.
    bool IsLoaded(const RateUsLabelFontFileMeta& meta) const { return _loadedBundles.contains(meta.QgasLink); }

private:
    bool IsDownloaded(const RateUsLabelFontFileMeta& meta);
    std::shared_ptr<localization::LabelFontFile> Load(const RateUsLabelFontFileMeta& meta, const std::string& path);

    std::shared_ptr<localization::IResourcesProvider> resources_;
    bool _useLocalBundles = false;
    // Keyed by QgasLink, so entries with the same link share one loaded set.
    std::map<std::string, std::shared_ptr<localization::LabelFontFile>> _loadedBundles;
    // Download callbacks may outlive us.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Chooses sets by language code and leaves archives to the external provider. GetFontFile and
// UnloadFont accept null, so a language without an entry needs no check by the caller.
class RateUsLabelFontsProvider {
public:
    RateUsLabelFontsProvider(std::shared_ptr<localization::IResourcesProvider> resources,
                             std::vector<RateUsLabelFontFileMeta> metas)
        : _providerExternal(std::move(resources)), _fontsMetas(std::move(metas)) {}

    base::Event<const RateUsLabelFontFileMeta&> FontsUpdated;

    void Initialize();
    // The first entry listing the code exactly, or none.
    const RateUsLabelFontFileMeta* SelectFontFileMeta(const std::string& code) const;
    bool IsSameFonts(const std::string& code1, const std::string& code2) const;
    std::shared_ptr<localization::LabelFontFile> GetFontFile(const RateUsLabelFontFileMeta* meta) {
        return meta ? _providerExternal.GetFontFile(*meta) : nullptr;
    }
    void UnloadFont(const RateUsLabelFontFileMeta* meta) {
        if (meta) _providerExternal.UnloadFont(*meta);
    }
    RateUsLabelFontsProviderExternal& External() { return _providerExternal; }

private:
    RateUsLabelFontsProviderExternal _providerExternal;
    std::vector<RateUsLabelFontFileMeta> _fontsMetas;
    // Declared after _providerExternal, so it disconnects before the event it listens to is
    // destroyed.
    base::ScopedConnection downloaded_;
};

// The module's fonts: the set of the module language's entry, once its archive is there.
class RateUsFontsController final : public localization::LabelFontsControllerBase {
public:
    RateUsFontsController(localization::LocalizationControllerBase* localization,
                          std::shared_ptr<const RateUsFontsSettings> settings,
                          std::shared_ptr<localization::IResourcesProvider> resources);

    void Initialize();
    std::shared_ptr<localization::ILabelFont> GetFont(localization::ProjectFontStyle style) const override;
    bool IsFontReady() const { return _isFontReady; }
    const std::shared_ptr<localization::LabelFontFile>& CurrentFontFile() const { return _currentFontFile; }
    RateUsLabelFontsProvider& Provider() { return _fontsProvider; }

private:
    void OnLanguageChange();
    void OnFontsUpdated(const RateUsLabelFontFileMeta& meta);

    // Borrowed, and may be null; the language code is then empty.
    localization::LocalizationControllerBase* _localization;
    RateUsLabelFontsProvider _fontsProvider;
    std::shared_ptr<localization::LabelFontFile> _currentFontFile;
    // Points into the provider's own list; null when no entry lists the current language.
    const RateUsLabelFontFileMeta* _currentFontFileMeta = nullptr;
    std::string _currentCode;
    // Set together with _currentFontFile and true exactly when that is not null.
    bool _isFontReady = false;
    // Declared last, so both callbacks, which capture this, are disconnected before the other
    // members go.
    base::ScopedConnection fontsConnection_, languageConnection_;
};

}  // namespace rateus
