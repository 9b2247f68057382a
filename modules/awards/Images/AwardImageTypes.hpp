#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.hpp"
#include "engine/render/Color.hpp"
#include "modules/awards/Serialization/AwardsSystemMessages.hpp"

namespace engine {
class Sprite;
}

namespace awards {

using SpritePtr = std::shared_ptr<engine::Sprite>;

// The path part and the index into the catalog entry's CRCs of each image kind; none for a
// value outside the table.
std::optional<std::string_view> ResourcePathPart(AwardResourceType type);
std::optional<std::size_t> ResourceCrcIndex(AwardResourceType type);

// One archive being fetched and everyone waiting for its sprite.
struct SpriteRequest {
    std::vector<std::function<void(const SpritePtr&)>> OnSuccess;
    std::vector<std::function<void()>> OnFailed;
    // Requests joined in this load; 0 for a preload.
    std::int32_t Subscribers = 0;
    // The preload (`CacheSprite`) this load serves, if any, and the catalog update it started
    // under: a failed preload is asked for again once the catalog has been updated.
    struct PreloadOrigin {
        std::uint32_t AwardId = 0;
        std::string ResourceType;
        std::size_t CrcIndex = 0;
        std::uint64_t CatalogUpdate = 0;
    };
    std::optional<PreloadOrigin> Preload;
};

enum class MedalSubType : std::uint16_t { None = 0, Gold = 100, Silver = 200, Bronze = 300, White = 400 };

struct AdditionalParamsExtensions {
    AdditionalParamsExtensions() = delete;
    // 0, 100, 200, 300 and 400 convert; any other value gives None and false.
    static bool TryConvertToMedalSubType(std::uint32_t value, MedalSubType& result);
};

struct CrownSettings {
    MedalSubType CrownType = MedalSubType::None;
    SpritePtr CrownSprite;
    engine::Color RankColor = engine::Color::White();
};

// The crowns that decorate ranked event trophies.
class CrownAwardSettings {
public:
    CrownAwardSettings() = default;
    explicit CrownAwardSettings(std::vector<CrownSettings> crowns) : _crowns(std::move(crowns)) {}

    // The first entry of the medal type; none and false when there is none.
    bool TryGetSettingsByMedalType(MedalSubType medalType, std::optional<CrownSettings>& settings) const;
    const std::vector<CrownSettings>& Crowns() const { return _crowns; }

    // {"Crowns": [{"CrownType": 100, "RankColor": "#RRGGBB[AA]"}, ...]}; each crown's sprite is
    // drawn in code from its type. A broken entry fails, naming the asset.
    [[nodiscard]] static base::Result<CrownAwardSettings> Parse(std::string_view json, std::string_view assetName);
    // A crown of `side` pixels in the medal's colours, drawn in code.
    static SpritePtr DrawCrownSprite(MedalSubType type, int side = 64);

private:
    std::vector<CrownSettings> _crowns;
};

}  // namespace awards
