/*
 * Finds, downloads and loads the font set that serves the module's current language. A language
 * change selects an entry and asks for its file; if the archive is not cached, the answer is null
 * and a download starts. When that download ends, the event travels from the external provider
 * through the fonts provider to the controller, which asks again and tells its listeners. Entries
 * are told apart by value in events and by QgasLink in the map of loaded sets.
 */
#include "modules/rateus/Localization/RateUsFontsController.hpp"

#include <algorithm>

#include "modules/rateus/Analytics/RateUsAnalytics.hpp"

namespace rateus {

namespace {
bool Lists(const RateUsLabelFontFileMeta& meta, const std::string& code) {
    return std::find(meta.Languages.begin(), meta.Languages.end(), code) != meta.Languages.end();
}
}  // namespace

// A false result also means that a download was requested, unless there is no resources client.
bool RateUsLabelFontsProviderExternal::IsDownloaded(const RateUsLabelFontFileMeta& meta) {
    if (!resources_) return false;
    if (resources_->IsResourceCached(meta.QgasLink)) return true;
    // The callback checks this token before it touches the object, since a download may end after
    // the provider is gone. The entry and the link are captured by value because the caller's
    // reference may not last either.
    std::weak_ptr<bool> alive = alive_;
    const auto downloaded = [this, alive, meta](const std::string&) {
        if (alive.lock()) FontDownloaded.Raise(meta);
    };
    const std::string link = meta.QgasLink;
    resources_->GetResourcePathAsync(
        meta.QgasLink, downloaded,
        [link] {
            RateUsAnalytics::SendLocalizationError(RateUsAnalytics::LocalizationFailedReason::download_error, link,
                                                   "Failed to download RateUs font file " + link);
        },
        downloaded, 0);
    return false;
}

std::shared_ptr<localization::LabelFontFile> RateUsLabelFontsProviderExternal::GetFontFile(
    const RateUsLabelFontFileMeta& meta) {
    if (auto it = _loadedBundles.find(meta.QgasLink); it != _loadedBundles.end()) return it->second;
    // This is also false without a resources client, so the next line can rely on resources_ being
    // set.
    if (!IsDownloaded(meta)) return nullptr;
    std::string path;
    if (!resources_->GetResourcePath(meta.QgasLink, path)) return nullptr;
    return Load(meta, path);
}

std::shared_ptr<localization::LabelFontFile> RateUsLabelFontsProviderExternal::Load(const RateUsLabelFontFileMeta& meta,
                                                                                    const std::string& path) {
    // The engine draws fonts as loaded: there is no shader to switch them to.
    auto file = localization::FontArchive::Load(path);
    if (!file || !*file || (*file)->LabelFonts.empty()) {
        RateUsAnalytics::SendLocalizationError(RateUsAnalytics::LocalizationFailedReason::read_exception, path,
                                               "Failed to read RateUs font file from " + path);
        // The cached archive proved unreadable, so it is invalidated rather than left for the next
        // request to load again. No new download starts here.
        resources_->InvalidateResource(meta.QgasLink);
        return nullptr;
    }
    _loadedBundles[meta.QgasLink] = *file;
    return *file;
}

void RateUsLabelFontsProvider::Initialize() {
    downloaded_ = _providerExternal.FontDownloaded.Connect(
        [this](const RateUsLabelFontFileMeta& meta) { FontsUpdated.Raise(meta); });
}

const RateUsLabelFontFileMeta* RateUsLabelFontsProvider::SelectFontFileMeta(const std::string& code) const {
    for (const auto& meta : _fontsMetas)
        if (Lists(meta, code)) return &meta;
    // The pointers returned above point into _fontsMetas, so that list must not change while a
    // caller holds one.
    return nullptr;
}

// For two different codes this is true exactly when SelectFontFileMeta would pick the same entry
// for both. With the entries {en, de} and {ja}, en and de meet in the first entry and give true;
// de and ja give false there, as only de is listed.
bool RateUsLabelFontsProvider::IsSameFonts(const std::string& code1, const std::string& code2) const {
    // No language has been handled yet, so the first change must go on to load a set.
    if (code1.empty()) return false;
    if (code1 == code2) return true;
    for (const auto& meta : _fontsMetas) {
        const bool first = Lists(meta, code1), second = Lists(meta, code2);
        if (first || second) return first && second;
    }
    return false;
}

RateUsFontsController::RateUsFontsController(localization::LocalizationControllerBase* localization,
                                             std::shared_ptr<const RateUsFontsSettings> settings,
                                             std::shared_ptr<localization::IResourcesProvider> resources)
    : _localization(localization),
      _fontsProvider(std::move(resources), settings ? settings->Fonts() : std::vector<RateUsLabelFontFileMeta>{}) {}

// Both subscriptions are made before the first OnLanguageChange, so the end of a download it
// starts is not missed.
void RateUsFontsController::Initialize() {
    _fontsProvider.Initialize();
    fontsConnection_ =
        _fontsProvider.FontsUpdated.Connect([this](const RateUsLabelFontFileMeta& meta) { OnFontsUpdated(meta); });
    if (_localization) languageConnection_ = _localization->OnLanguageChange.Connect([this] { OnLanguageChange(); });
    OnLanguageChange();
}

void RateUsFontsController::OnLanguageChange() {
    const std::string code = _localization ? _localization->GetActual().value_or(std::string()) : std::string();
    const bool same = _fontsProvider.IsSameFonts(_currentCode, code);
    _currentCode = code;
    // A switch within one set, such as en to de above, keeps the loaded file and notifies nobody.
    if (same) return;
    _fontsProvider.UnloadFont(_currentFontFileMeta);
    _currentFontFileMeta = _fontsProvider.SelectFontFileMeta(code);
    _currentFontFile = _fontsProvider.GetFontFile(_currentFontFileMeta);
    _isFontReady = _currentFontFile != nullptr;
    // Raised even when the file is null, so listeners also learn that the former fonts no longer
    // apply.
    InvokeFontsUpdated();
}

void RateUsFontsController::OnFontsUpdated(const RateUsLabelFontFileMeta& meta) {
    // A download for a language the user has since left is ignored here.
    if (!_currentFontFileMeta || !(*_currentFontFileMeta == meta)) return;
    _currentFontFile = _fontsProvider.GetFontFile(_currentFontFileMeta);
    _isFontReady = _currentFontFile != nullptr;
    InvokeFontsUpdated();
}

std::shared_ptr<localization::ILabelFont> RateUsFontsController::GetFont(localization::ProjectFontStyle style) const {
    if (!_currentFontFile) return nullptr;
    for (const auto& font : _currentFontFile->LabelFonts)
        if (font && font->Style() == style) return font;
    return nullptr;
}

}  // namespace rateus
