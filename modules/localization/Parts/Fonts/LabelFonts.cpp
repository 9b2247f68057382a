/*
 * Loads sets of label fonts and keeps the set that fits the current language. A set comes from
 * shipped settings with font paths, or from a downloaded archive in one of two forms, and the
 * parsers end in the same LabelFontFile. On a language change the controller finds the first set
 * listing the code, and asks the provider for it; a set still to be downloaded is replaced by its
 * shipped reference meanwhile. When the download arrives, an event travels from the external
 * provider through the provider to the controller, which fetches again and notifies its own
 * listeners.
 */
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "base/Exceptions.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/JsonFloat.hpp"
#include "engine/core/JsonInteger.hpp"
#include "modules/core/Crypto/Base64.hpp"
#include "modules/localization/Extensions/SettingsFile.hpp"
#include "modules/localization/LocalizationAnalytics.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/qvr/Constants.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"

namespace localization {

namespace {
// The position of a name is its enumeration value in both directions, so "CalloutBold" at index 6
// stands for the style of value 6. Names must stay in the order of ProjectFontStyle, and the array
// size must grow with them.
constexpr std::array<std::string_view, 39> kStyleNames = {
    "BodyDefault",       "BodyBold",           "BodyItalic",
    "BodyBoldItalic",    "BodyBlack",          "CalloutDefault",
    "CalloutBold",       "CalloutItalic",      "CalloutBoldItalic",
    "CalloutBlack",      "Caption1Default",    "Caption1Bold",
    "Caption1Italic",    "Caption1BoldItalic", "Caption2Default",
    "Caption2Bold",      "Caption2Italic",     "Caption2BoldItalic",
    "Caption3Medium",    "FootnoteDefault",    "FootnoteBold",
    "FootnoteItalic",    "FootnoteBoldItalic", "FootnoteMedium",
    "LargeTitleDefault", "LargeTitleBold",     "ExtraTitleBold",
    "HeadlineBold",      "HeadlineBoldItalic", "SubheadlineDefault",
    "SubheadlineBold",   "SubheadlineItalic",  "SubheadlineBoldItalic",
    "Title1Default",     "Title1Bold",         "Title2Default",
    "Title2Bold",        "Title3Default",      "Title3Bold"};

// Shipped settings may also name a system font by its absolute path.
std::optional<std::filesystem::path> Shipped(const std::filesystem::path& root, const std::string& path) {
    if (std::filesystem::path(path).is_absolute()) return std::filesystem::path(path);
    return engine::ContentFile::Inside(root, path);
}

// A missing member gives `fallback`, while one that cannot be read as a 32-bit integer throws. The
// callers run inside base::Try, which turns the exception into a failed result.
std::int32_t Metric(const nlohmann::json& entry, const char* key, std::int32_t fallback) {
    auto value = engine::JsonMemberIntegerOr<std::int32_t>(entry, key, fallback);
    if (!value) throw base::ArgumentException(value.error().message);
    return *value;
}

// Past float's range a spacing would read as infinity.
float Spacing(const nlohmann::json& entry, const char* key) {
    auto value = engine::JsonMemberFloatOr(entry, key, 0.0f);
    if (!value) throw base::ArgumentException(value.error().message);
    return *value;
}

// Shared by the three set parsers. Only "Style" is required; an entry with nothing else gets size
// 36, padding 2, sampling size 40 and no extra spacing.
void ReadMetrics(const nlohmann::json& entry, LabelFont& font) {
    const auto style = ParseProjectFontStyle(entry.at("Style").get<std::string>());
    if (!style) throw base::ArgumentException("unknown font style '" + entry.at("Style").get<std::string>() + "'");
    font.style = *style;
    font.fontSize = Metric(entry, "FontSize", 36);
    font.lineSpace = Spacing(entry, "LineSpace");
    font.charSpace = Spacing(entry, "CharSpace");
    font.padding = Metric(entry, "Padding", 2);
    font.samplingPointSize = Metric(entry, "SamplingPointSize", 40);
}

}  // namespace

// A value beyond the table gives an empty view, so no caller reads past the array.
std::string_view ToString(ProjectFontStyle style) {
    const auto i = static_cast<std::size_t>(style);
    return i < kStyleNames.size() ? kStyleNames[i] : std::string_view();
}

// The match is exact, including case; an unknown name gives nullopt, which ReadMetrics reports as
// an error.
std::optional<ProjectFontStyle> ParseProjectFontStyle(std::string_view name) {
    for (std::size_t i = 0; i < kStyleNames.size(); ++i)
        if (kStyleNames[i] == name) return static_cast<ProjectFontStyle>(i);
    return std::nullopt;
}

LabelFont::LabelFont(const ILabelFont& other)
    : style(other.Style()),
      asset(other.Asset()),
      padding(other.Padding()),
      fontSize(other.FontSize()),
      lineSpace(other.LineSpace()),
      charSpace(other.CharSpace()) {
    // The interface does not offer these three values, so they are copied only when the source is
    // itself a LabelFont; otherwise they keep their defaults.
    if (const auto* label = dynamic_cast<const LabelFont*>(&other)) {
        samplingPointSize = label->samplingPointSize;
        updateCharsetVersion = label->updateCharsetVersion;
        updateFontVersion = label->updateFontVersion;
    }
}

base::Result<std::shared_ptr<LabelFontFile>> LabelFontFile::FromJson(std::string_view json,
                                                                     const std::filesystem::path& contentRoot) {
    return base::Try([&]() -> std::shared_ptr<LabelFontFile> {
        const nlohmann::json root = nlohmann::json::parse(json);
        auto file = std::make_shared<LabelFontFile>();
        // A set names the same faces for many styles: each pair of files is loaded once.
        std::map<std::pair<std::string, std::string>, std::shared_ptr<engine::Font>> loadedFaces;
        for (const auto& entry : root.at("LabelFonts")) {
            auto font = std::make_shared<LabelFont>();
            ReadMetrics(entry, *font);
            const auto path = Shipped(contentRoot, entry.at("Font").get<std::string>());
            if (!path) throw base::ArgumentException("font path leaves the content folder");
            std::optional<std::filesystem::path> bold;
            if (entry.contains("Bold")) bold = Shipped(contentRoot, entry["Bold"].get<std::string>());
            // A new pair starts as a null pointer, which marks a face still to be loaded. Three
            // styles naming the same regular and bold files therefore share one Font, while the
            // same regular file without a bold one has a key of its own.
            auto& face = loadedFaces[{path->string(), bold ? bold->string() : std::string()}];
            if (!face) {
                auto loaded = engine::Font::Load(*path, bold);
                if (!loaded) throw base::ArgumentException(loaded.error().message);
                face = *loaded;
            }
            font->asset = face;
            file->LabelFonts.push_back(std::move(font));
        }
        return file;
    });
}

base::Result<std::shared_ptr<LabelFontFile>> LabelFontFile::Load(const std::filesystem::path& path,
                                                                 const std::filesystem::path& contentRoot) {
    auto text = ReadSettingsFile(path);
    if (!text) return std::unexpected(text.error());
    auto file = FromJson(*text, contentRoot);
    // The set is named after its file without the extension: "latin.json" gives "latin".
    if (file) (*file)->name = path.stem().string();
    return file;
}

std::shared_ptr<LabelFontFile> LabelFontFileMeta::GetFontFileReference() const {
    if (!triedLoad_) {
        // Set before the attempt, so that a missing or broken file is tried once and not on every
        // call; the answer then stays null.
        triedLoad_ = true;
        if (!FontFileReference.empty()) {
            const auto root = engine::Application::ContentPath();
            if (auto path = Shipped(root, FontFileReference.string()))
                if (auto file = LabelFontFile::Load(*path, root)) loaded_ = *file;
        }
    }
    return loaded_;
}

bool LabelFontFileMeta::Lists(const std::string& code) const {
    return std::find(Languages.begin(), Languages.end(), code) != Languages.end();
}

base::Result<std::shared_ptr<LabelFontsControllerSettings>> LabelFontsControllerSettings::FromJson(
    std::string_view json) {
    return base::Try([&] {
        const nlohmann::json root = nlohmann::json::parse(json);
        auto settings = std::make_shared<LabelFontsControllerSettings>();
        // "Fonts" is required, but its entries may leave out any member. Without "isDynamic" a set
        // counts as dynamic, which keeps LabelFontsProvider from treating it as a download.
        for (const auto& entry : root.at("Fonts")) {
            auto meta = std::make_shared<LabelFontFileMeta>();
            meta->Languages = entry.value("Languages", std::vector<std::string>{});
            meta->FontFileReference = entry.value("FontFileReference", std::string());
            meta->isDynamic = entry.value("isDynamic", true);
            meta->QgasLink = entry.value("QgasLink", std::string());
            settings->Fonts.push_back(std::move(meta));
        }
        return settings;
    });
}

base::Result<std::shared_ptr<LabelFontsControllerSettings>> LabelFontsControllerSettings::Load(
    const std::filesystem::path& path) {
    auto text = ReadSettingsFile(path);
    if (!text) return std::unexpected(text.error());
    return FromJson(*text);
}

namespace {

// The older form: every face inline as base64.
base::Result<std::shared_ptr<LabelFontFile>> ParseJsonFontSet(std::string_view text) {
    return base::Try([&]() -> std::shared_ptr<LabelFontFile> {
        if (text.size() > FontArchive::MaxArchiveBytes) throw base::ArgumentException("font archive too large");
        const nlohmann::json root = nlohmann::json::parse(text);
        const auto& fonts = root.at("LabelFonts");
        // The type is checked as well as the count, because size() and iteration also work on a
        // JSON object.
        if (!fonts.is_array() || fonts.size() > FontArchive::MaxFonts)
            throw base::ArgumentException("font archive holds no valid font list");
        auto file = std::make_shared<LabelFontFile>();
        for (const auto& entry : fonts) {
            auto font = std::make_shared<LabelFont>();
            ReadMetrics(entry, *font);
            auto regular = core::Base64::Decode(entry.at("FontData").get<std::string>());
            std::optional<std::vector<std::uint8_t>> bold;
            if (entry.contains("BoldData")) bold = core::Base64::Decode(entry["BoldData"].get<std::string>());
            // Without a "Name" the face is called after its style, for example "BodyBold". Here
            // each entry decodes its own font data, with no sharing between styles.
            auto loaded = engine::Font::FromBytes(entry.value("Name", std::string(ToString(font->style))),
                                                  std::move(regular), std::move(bold));
            if (!loaded) throw base::ArgumentException(loaded.error().message);
            font->asset = *loaded;
            file->LabelFonts.push_back(std::move(font));
        }
        // An archive must bring at least one font, whereas shipped settings with an empty list are
        // accepted by LabelFontFile::FromJson.
        if (file->LabelFonts.empty()) throw base::ArgumentException("font archive holds no font");
        return file;
    });
}

// The asset-archive form: faces are entries of the archive, named by the set's entry.
base::Result<std::shared_ptr<LabelFontFile>> ParseArchiveFontSet(qvr::QvrAssetArchive& archive) {
    return base::Try([&]() -> std::shared_ptr<LabelFontFile> {
        auto settings = archive.LoadFirstSettings(FontArchive::SettingsType);
        if (!settings) throw base::ArgumentException("font archive has no LabelFontFile entry");
        const auto& fonts = settings->data.at("LabelFonts");
        if (!fonts.is_array() || fonts.size() > FontArchive::MaxFonts)
            throw base::ArgumentException("font archive holds no valid font list");
        auto file = std::make_shared<LabelFontFile>();
        // Many styles name the same faces: each pair is made once.
        std::map<std::pair<std::string, std::string>, std::shared_ptr<engine::Font>> faces;
        // Checks that the name belongs to a font entry before reading it, and returns a copy that
        // Font::FromBytes can take over. Either failure throws and so fails the whole set.
        const auto fontBytes = [&](const std::string& name) {
            if (archive.KindOf(name) != qvr::AssetKind::Font)
                throw base::ArgumentException("font archive has no font '" + name + "'");
            auto bytes = archive.LoadBytes(name);
            if (!bytes) throw base::ArgumentException("font archive cannot read '" + name + "'");
            return std::vector<unsigned char>(bytes->begin(), bytes->end());
        };
        for (const auto& entry : fonts) {
            auto font = std::make_shared<LabelFont>();
            ReadMetrics(entry, *font);
            const std::string regular = entry.at("Font").get<std::string>();
            const std::string bold = entry.contains("Bold") ? entry["Bold"].get<std::string>() : std::string();
            // As with shipped files, a null pointer marks a pair not built yet, and styles with
            // equal names share the result.
            auto& face = faces[{regular, bold}];
            if (!face) {
                std::optional<std::vector<unsigned char>> boldBytes;
                // An empty "Bold" is treated like a missing one: the face is built from the
                // regular bytes alone.
                if (!bold.empty()) boldBytes = fontBytes(bold);
                auto loaded = engine::Font::FromBytes(regular, fontBytes(regular), std::move(boldBytes));
                if (!loaded) throw base::ArgumentException(loaded.error().message);
                face = *loaded;
            }
            font->asset = face;
            file->LabelFonts.push_back(std::move(font));
        }
        if (file->LabelFonts.empty()) throw base::ArgumentException("font archive holds no font");
        file->name = archive.name();
        return file;
    });
}

// Skips leading blanks and line breaks and looks for an opening brace. Empty input, or text
// starting with anything else, is left to the asset-archive reader.
bool LooksLikeJson(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{';
}

}  // namespace

// Chooses the form by content, not by file name. The size limit is tested before either parser
// runs; input of exactly MaxArchiveBytes still passes.
base::Result<std::shared_ptr<LabelFontFile>> FontArchive::Parse(std::string_view bytes) {
    if (bytes.size() > MaxArchiveBytes) return base::Fail("font archive too large");
    if (LooksLikeJson(bytes)) return ParseJsonFontSet(bytes);
    auto archive = qvr::QvrAssetArchive::LoadFromBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!archive) return base::Fail("font archive: " + archive.error().message);
    return ParseArchiveFontSet(**archive);
}

base::Result<std::vector<std::uint8_t>> FontArchive::Pack(const std::string& packageName,
                                                          const std::vector<File>& fonts,
                                                          std::string_view labelFontFileJson) {
    // Parsing without exceptions yields a discarded value for broken JSON, which is_object()
    // rejects, so both kinds of bad input end in the same error.
    auto entry = nlohmann::ordered_json::parse(labelFontFileJson, nullptr, false);
    if (!entry.is_object() || !entry.contains("LabelFonts")) return base::Fail("the set's entry has no LabelFonts");
    // The type goes in first and ordered_json keeps that order. A "type" in the caller's JSON is
    // skipped below, so it cannot replace SettingsType.
    nlohmann::ordered_json typed = {{"type", SettingsType}};
    for (auto& [key, value] : entry.items())
        if (key != "type") typed[key] = value;
    std::vector<File> files = fonts;
    const std::string text = typed.dump(1);
    files.push_back({SettingsEntry, std::vector<std::uint8_t>(text.begin(), text.end())});
    qvr::QvrContentData listing;
    listing.package_name = packageName;
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    for (const auto& file : files) {
        const auto dot = file.relativePath.find_last_of('.');
        // Entries are listed without their extension, while the path keeps it: "fonts/a.ttf"
        // becomes the name "fonts/a" with the path "/fonts/a.ttf".
        const std::string name = dot == std::string::npos ? file.relativePath : file.relativePath.substr(0, dot);
        listing.resources.push_back({name, "/" + file.relativePath});
        resources.push_back({name, file.bytes});
    }
    // Counts the fonts and the set's own entry, so two fonts give 3. The listing added below is
    // not included.
    listing.categories.push_back({"", static_cast<int>(files.size())});
    // Serialized only after the loop and the category, since it has to describe all of them; it is
    // then written as a resource that does not list itself.
    const std::string listed = listing.ToJson();
    resources.push_back(
        {std::string(qvr::Constants::QvrContentName), std::vector<std::uint8_t>(listed.begin(), listed.end())});
    return qvr::QvrPackageWriter::Write(resources, true);
}

base::Result<std::shared_ptr<LabelFontFile>> FontArchive::Load(const std::filesystem::path& path) {
    auto text = ReadSettingsFile(path, MaxArchiveBytes);
    if (!text) return std::unexpected(text.error());
    auto file = Parse(*text);
    // The JSON form leaves the name empty, so the file's stem fills in; a name taken from an asset
    // archive is kept.
    if (file && (*file)->name.empty()) (*file)->name = path.stem().string();
    return file;
}

// More than a question: when the resource is not cached, this also requests it and answers false
// for now. FontDownloaded tells later when asking again makes sense.
bool LabelFontsProviderExternal::IsFontDownloaded(const std::shared_ptr<LabelFontFileMeta>& meta) {
    if (!resources_ || !meta) return false;
    if (resources_->IsResourceCached(meta->QgasLink)) return true;
    // The request may outlive this object. The handler holds only a weak reference to alive_ and
    // does nothing once that is gone; it holds `meta` strongly, so the event has a valid argument.
    std::weak_ptr<bool> alive = alive_;
    auto raise = [this, alive, meta](const std::string&) {
        if (alive.lock()) FontDownloaded.Raise(meta);
    };
    resources_->GetResourcePathAsync(
        meta->QgasLink, raise, [] {}, raise, 0);
    return false;
}

std::shared_ptr<LabelFontFile> LabelFontsProviderExternal::GetFontFile(const std::shared_ptr<LabelFontFileMeta>& meta) {
    if (!resources_ || !meta) return nullptr;
    std::string path;
    // Answers null when no path is available for the link; unlike IsFontDownloaded, this does not
    // call GetResourcePathAsync.
    if (!resources_->GetResourcePath(meta->QgasLink, path)) return nullptr;
    return LoadFont(meta, path);
}

std::shared_ptr<LabelFontFile> LabelFontsProviderExternal::LoadFont(const std::shared_ptr<LabelFontFileMeta>& meta,
                                                                    const std::string& path) {
    // Parsed sets are kept per meta object, by address, so repeated calls share one LabelFontFile
    // until UnloadFont drops it.
    if (auto kept = archives_.find(meta.get()); kept != archives_.end()) return kept->second;
    auto archive = FontArchive::Load(path);
    if (!archive) {
        // The stored resource is invalidated and nothing goes into archives_, so a failed parse is
        // not remembered as a result and a later call starts over.
        resources_->InvalidateResource(meta->QgasLink);
        LocalizationAnalytics::SendHandledException(
            "LabelFontsProviderExternal", LocalizationAnalytics::ExceptionReason::parse_error,
            "Can't parse font bundle with QGAS id: " + meta->QgasLink, std::nullopt);
        return nullptr;
    }
    archives_[meta.get()] = *archive;
    return *archive;
}

void LabelFontsProviderExternal::UnloadFont(const std::shared_ptr<LabelFontFileMeta>& meta) {
    // Releases only the share held here; anyone still holding the set keeps it alive.
    if (meta) archives_.erase(meta.get());
}

LabelFontsProvider::LabelFontsProvider(std::shared_ptr<const LabelFontsControllerSettings> settings,
                                       const LabelFontsControllerSetup& setup)
    : settings_(std::move(settings)), external_(setup) {}

void LabelFontsProvider::Initialize() {
    // Emptied first, so that a second Initialize does not list the same sets twice.
    externals_.clear();
    if (settings_)
        for (const auto& meta : settings_->Fonts)
            if (meta && !meta->isDynamic) externals_.push_back(meta);
    downloaded_ = external_.FontDownloaded.Connect(
        [this](const std::shared_ptr<LabelFontFileMeta>& meta) { FontsUpdated.Raise(meta); });
}

std::shared_ptr<LabelFontFileMeta> LabelFontsProvider::SelectFontFileMeta(const std::string& code) const {
    if (!settings_) return nullptr;
    // The first set listing the code wins, so the order in the settings decides when several list
    // it.
    for (const auto& meta : settings_->Fonts)
        if (meta && meta->Lists(code)) return meta;
    return nullptr;
}

// Tells whether a switch from code1 to code2 can keep the loaded fonts. The first set listing
// either code decides, in line with SelectFontFileMeta. With sets {en, de} and {ru}, en to de is
// true and en to ru is false. Two different codes that no set lists give false.
bool LabelFontsProvider::IsSameFonts(const std::string& code1, const std::string& code2) const {
    // No language has been chosen yet, so the first selection must go through.
    if (code1.empty()) return false;
    if (code1 == code2) return true;
    if (!settings_) return false;
    for (const auto& meta : settings_->Fonts) {
        if (!meta) continue;
        const bool a = meta->Lists(code1), b = meta->Lists(code2);
        if (a && b) return true;
        if (a != b) return false;
    }
    return false;
}

bool LabelFontsProvider::IsExternal(const std::shared_ptr<LabelFontFileMeta>& meta) const {
    return meta && std::find(externals_.begin(), externals_.end(), meta) != externals_.end();
}

std::shared_ptr<LabelFontFile> LabelFontsProvider::GetFontFile(const std::shared_ptr<LabelFontFileMeta>& meta) {
    if (!meta) return nullptr;
    // The question itself starts a missing download. Until it is there, the shipped reference
    // below serves as a stand-by, and FontsUpdated announces the change.
    if (IsExternal(meta) && external_.IsFontDownloaded(meta)) return external_.GetFontFile(meta);
    return meta->GetFontFileReference();
}

void LabelFontsProvider::UnloadFont(const std::shared_ptr<LabelFontFileMeta>& meta) {
    // Only downloaded sets are dropped; a shipped one stays loaded inside its meta.
    if (IsExternal(meta)) external_.UnloadFont(meta);
}

namespace {
LabelFontsControllerBase* gFonts = nullptr;
}

LabelFontsControllerBase::~LabelFontsControllerBase() {
    // Leaves the pointer alone when another controller has registered since.
    if (gFonts == this) gFonts = nullptr;
}
LabelFontsControllerBase* LabelFontsControllerBase::Instance() { return gFonts; }
void LabelFontsControllerBase::SetInstance(LabelFontsControllerBase* controller) { gFonts = controller; }

LabelFontsController::LabelFontsController(LocalizationControllerBase* localizationController,
                                           std::shared_ptr<const LabelFontsControllerSettings> settings,
                                           LabelFontsControllerSetup setup)
    : localization_(localizationController), provider_(std::move(settings), setup) {
    // The pointer is not owned and is used in every language change, so the localization
    // controller must outlive this one's use of it.
    if (!localization_) throw base::ArgumentNullException("localizationController");
}

void LabelFontsController::Initialize() {
    SetInstance(this);
    provider_.Initialize();
    // Connected before the first selection below, because that selection may request a download
    // whose arrival is reported through this event.
    fontsConnection_ = provider_.FontsUpdated.Connect(
        [this](const std::shared_ptr<LabelFontFileMeta>& meta) { OnFontsUpdated(meta); });
    languageConnection_ = localization_->OnLanguageChange.Connect([this] { OnLanguageChange(); });
    // Called directly to pick fonts for the language already in use, without waiting for a change.
    OnLanguageChange();
}

void LabelFontsController::OnLanguageChange() {
    const std::string code = localization_->Provider()->GetActualCode().value_or("");
    // Compared before currentCode_ is overwritten. The new code is stored even when the fonts
    // stay, so the next change is measured from the language really in use.
    const bool same = provider_.IsSameFonts(currentCode_, code);
    currentCode_ = code;
    if (same) return;
    // Uses the old meta_, so it has to come before the new selection; on the first run meta_ is
    // null and nothing happens.
    provider_.UnloadFont(meta_);
    meta_ = provider_.SelectFontFileMeta(code);
    fontFile_ = provider_.GetFontFile(meta_);
    // Raised even when no set was found. fontFile_ is null then, and GetFont answers null.
    InvokeFontsUpdated();
}

void LabelFontsController::OnFontsUpdated(const std::shared_ptr<LabelFontFileMeta>& meta) {
    // A download may finish after the language has moved on; only the set now selected matters.
    if (!meta || meta != meta_) return;
    fontFile_ = provider_.GetFontFile(meta_);
    InvokeFontsUpdated();
}

std::shared_ptr<ILabelFont> LabelFontsController::GetFont(ProjectFontStyle fontStyle) const {
    if (!fontFile_) return nullptr;
    // The first font of the style wins if a set holds several; null means the set lacks the style.
    for (const auto& font : fontFile_->LabelFonts)
        if (font && font->style == fontStyle) return font;
    return nullptr;
}

}  // namespace localization
