#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/ContentFile.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "modules/qvr/HashValue.hpp"

namespace qvr {

namespace {

std::string LowerExtension(std::string_view path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string extension(path.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

AssetKind AssetKindOfPath(std::string_view listedPath) {
    const std::string extension = LowerExtension(listedPath);
    if (extension == ".png") return AssetKind::Sprite;
    if (extension == ".ttf" || extension == ".otf") return AssetKind::Font;
    if (extension == ".json") return AssetKind::Settings;
    return AssetKind::Other;
}

base::Result<std::shared_ptr<QvrAssetArchive>> QvrAssetArchive::LoadFromFile(const std::filesystem::path& file) {
    // Read whole: the archive never depends on its file staying while it is in use.
    auto bytes = engine::ContentFile::Read(file, kMaxArchiveBytes);
    if (!bytes) return base::Fail("cannot read the asset archive: " + bytes.error().message);
    return Parse(std::move(*bytes));
}

base::Result<std::shared_ptr<QvrAssetArchive>> QvrAssetArchive::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxArchiveBytes) return base::Fail("the asset archive is too large");
    return Parse(Bytes(bytes.begin(), bytes.end()));
}

base::Result<std::shared_ptr<QvrAssetArchive>> QvrAssetArchive::Parse(Bytes bytes) {
    if (bytes.empty()) return base::Fail("the asset archive is empty");
    auto parser = std::make_unique<QVRPackageParser>();
    if (!parser->Initialize(bytes)) return base::Fail("the asset archive is no package: " + parser->LastError());
    auto listing = parser->FindContent();
    if (!listing) return base::Fail("the asset archive has no listing");
    auto archive = std::make_shared<QvrAssetArchive>();
    archive->name_ = listing->package_name;
    archive->entries_.reserve(listing->resources.size());
    for (auto& resource : listing->resources) {
        const AssetKind kind = AssetKindOfPath(resource.path);
        archive->entries_.push_back({std::move(resource), kind});
    }
    archive->package_ = std::move(parser);
    return archive;
}

std::vector<std::string> QvrAssetArchive::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& entry : entries_) names.push_back(entry.listed.name);
    return names;
}

const QvrAssetArchive::Entry* QvrAssetArchive::Find(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry.listed.name == name) return &entry;
    return nullptr;
}

bool QvrAssetArchive::Contains(std::string_view name) const { return Find(name) != nullptr; }

std::optional<AssetKind> QvrAssetArchive::KindOf(std::string_view name) const {
    const Entry* entry = Find(name);
    if (!entry) return std::nullopt;
    return entry->kind;
}

std::optional<QvrAssetArchive::Bytes> QvrAssetArchive::EntryBytes(const Entry& entry) {
    if (unloaded_ || !package_) return std::nullopt;
    std::optional<Bytes> bytes;
    if (!package_->TryGetResourceBytes(HashValue::Hash(entry.listed.name), bytes)) return std::nullopt;
    return bytes;
}

std::shared_ptr<engine::Sprite> QvrAssetArchive::LoadSprite(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    const Entry* entry = Find(name);
    if (!entry || entry->kind != AssetKind::Sprite) return nullptr;
    auto bytes = EntryBytes(*entry);
    if (!bytes) return nullptr;
    auto texture = engine::Texture::FromPngBytes(*bytes, entry->listed.name);
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::Create(std::move(*texture));
    sprites_.emplace(entry->listed.name, sprite);
    return sprite;
}

std::shared_ptr<engine::Font> QvrAssetArchive::LoadFont(std::string_view name) {
    if (auto it = fonts_.find(name); it != fonts_.end()) return it->second;
    const Entry* entry = Find(name);
    if (!entry || entry->kind != AssetKind::Font) return nullptr;
    auto bytes = EntryBytes(*entry);
    if (!bytes) return nullptr;
    auto font = engine::Font::FromBytes(entry->listed.name, std::vector<unsigned char>(bytes->begin(), bytes->end()));
    if (!font) return nullptr;
    fonts_.emplace(entry->listed.name, *font);
    return *font;
}

std::shared_ptr<const SettingsAsset> QvrAssetArchive::Settings(const Entry& entry) {
    if (auto it = settings_.find(entry.listed.name); it != settings_.end()) return it->second;
    if (entry.kind != AssetKind::Settings) return nullptr;
    auto bytes = EntryBytes(entry);
    if (!bytes) return nullptr;
    auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return nullptr;
    auto type = json.find("type");
    if (type == json.end() || !type->is_string()) return nullptr;
    auto asset = std::make_shared<const SettingsAsset>(
        SettingsAsset{entry.listed.name, type->get<std::string>(), std::move(json)});
    settings_.emplace(entry.listed.name, asset);
    return asset;
}

std::optional<QvrAssetArchive::Bytes> QvrAssetArchive::LoadBytes(std::string_view name) {
    const Entry* entry = Find(name);
    if (!entry) return std::nullopt;
    return EntryBytes(*entry);
}

std::shared_ptr<const SettingsAsset> QvrAssetArchive::LoadSettings(std::string_view name) {
    if (auto it = settings_.find(name); it != settings_.end()) return it->second;
    const Entry* entry = Find(name);
    return entry ? Settings(*entry) : nullptr;
}

std::vector<std::shared_ptr<engine::Sprite>> QvrAssetArchive::LoadAllSprites() {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const auto& entry : entries_)
        if (entry.kind == AssetKind::Sprite)
            if (auto sprite = LoadSprite(entry.listed.name)) sprites.push_back(std::move(sprite));
    return sprites;
}

std::vector<std::shared_ptr<engine::Font>> QvrAssetArchive::LoadAllFonts() {
    std::vector<std::shared_ptr<engine::Font>> fonts;
    for (const auto& entry : entries_)
        if (entry.kind == AssetKind::Font)
            if (auto font = LoadFont(entry.listed.name)) fonts.push_back(std::move(font));
    return fonts;
}

std::vector<std::shared_ptr<const SettingsAsset>> QvrAssetArchive::LoadAllSettings(std::string_view type) {
    std::vector<std::shared_ptr<const SettingsAsset>> found;
    for (const auto& entry : entries_)
        if (auto asset = Settings(entry); asset && asset->type == type) found.push_back(std::move(asset));
    return found;
}

std::shared_ptr<engine::Sprite> QvrAssetArchive::LoadFirstSprite() {
    for (const auto& entry : entries_)
        if (entry.kind == AssetKind::Sprite)
            if (auto sprite = LoadSprite(entry.listed.name)) return sprite;
    return nullptr;
}

std::shared_ptr<engine::Font> QvrAssetArchive::LoadFirstFont() {
    for (const auto& entry : entries_)
        if (entry.kind == AssetKind::Font)
            if (auto font = LoadFont(entry.listed.name)) return font;
    return nullptr;
}

std::shared_ptr<const SettingsAsset> QvrAssetArchive::LoadFirstSettings(std::string_view type) {
    for (const auto& entry : entries_)
        if (auto asset = Settings(entry); asset && asset->type == type) return asset;
    return nullptr;
}

void QvrAssetArchive::Unload(bool unloadAllLoadedObjects) {
    unloaded_ = true;
    if (package_) package_->Dispose();
    package_.reset();
    if (unloadAllLoadedObjects) {
        sprites_.clear();
        fonts_.clear();
        settings_.clear();
    }
}

}  // namespace qvr
