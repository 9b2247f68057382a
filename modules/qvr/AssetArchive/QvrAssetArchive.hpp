#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Result.hpp"
#include "modules/qvr/Indexed/QVRPackageParser.hpp"
#include "modules/qvr/QvrContentData.hpp"

namespace engine {
class Font;
class Sprite;
}  // namespace engine

namespace qvr {

// What an archive entry holds, told by the extension of its listed path.
enum class AssetKind { Sprite, Font, Settings, Other };

// A settings asset of an archive: a JSON object whose top-level "type" names its class.
struct SettingsAsset {
    std::string name;
    std::string type;
    nlohmann::json data;
};

// An asset archive: a resource package carrying its "qvr_content" listing. Entries are found by
// their listed name (the relative path without its last extension); sprites, fonts and settings
// are made on first load and shared after that. Main thread only.
class QvrAssetArchive {
public:
    using Bytes = std::vector<std::uint8_t>;
    // Archives larger than this are refused unread.
    static constexpr std::size_t kMaxArchiveBytes = std::size_t{256} << 20;

    // Fails, with the reason, on a missing, unreadable or oversized file, a broken package or
    // one without a listing.
    [[nodiscard]] static base::Result<std::shared_ptr<QvrAssetArchive>> LoadFromFile(const std::filesystem::path& file);
    [[nodiscard]] static base::Result<std::shared_ptr<QvrAssetArchive>> LoadFromBytes(
        std::span<const std::uint8_t> bytes);

    const std::string& name() const noexcept { return name_; }
    // The listed names, in listing order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const;
    // The entry's kind, or none when no entry has the name.
    std::optional<AssetKind> KindOf(std::string_view name) const;

    // Null when the name is not listed, is of another kind, or its bytes do not load.
    std::shared_ptr<engine::Sprite> LoadSprite(std::string_view name);
    std::shared_ptr<engine::Font> LoadFont(std::string_view name);
    std::shared_ptr<const SettingsAsset> LoadSettings(std::string_view name);
    // The entry's bytes as packed (any kind); none when the name is not listed or does not read.
    std::optional<Bytes> LoadBytes(std::string_view name);

    // Every sprite or font that loads, in listing order.
    std::vector<std::shared_ptr<engine::Sprite>> LoadAllSprites();
    std::vector<std::shared_ptr<engine::Font>> LoadAllFonts();
    // Settings assets whose "type" is `type`, in listing order.
    std::vector<std::shared_ptr<const SettingsAsset>> LoadAllSettings(std::string_view type);
    std::shared_ptr<engine::Sprite> LoadFirstSprite();
    std::shared_ptr<engine::Font> LoadFirstFont();
    std::shared_ptr<const SettingsAsset> LoadFirstSettings(std::string_view type);

    // Lets go of the package. With `unloadAllLoadedObjects` the archive also forgets what it has
    // loaded; without, loaded entries still answer. Nothing new loads after either.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const noexcept { return unloaded_; }

private:
    struct Entry {
        QvrContentResource listed;
        AssetKind kind = AssetKind::Other;
    };

    [[nodiscard]] static base::Result<std::shared_ptr<QvrAssetArchive>> Parse(Bytes bytes);
    const Entry* Find(std::string_view name) const;
    std::optional<Bytes> EntryBytes(const Entry& entry);
    // A settings entry's asset, parsed on first use; null when it does not parse.
    std::shared_ptr<const SettingsAsset> Settings(const Entry& entry);

    std::string name_;
    std::unique_ptr<QVRPackageParser> package_;
    std::vector<Entry> entries_;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<engine::Font>, std::less<>> fonts_;
    std::map<std::string, std::shared_ptr<const SettingsAsset>, std::less<>> settings_;
    bool unloaded_ = false;
};

AssetKind AssetKindOfPath(std::string_view listedPath);

}  // namespace qvr
