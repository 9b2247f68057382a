/*
 * Holds the lookup tables of the image kinds and builds the crown settings from JSON. Parse checks
 * each entry, converts its medal number and colour, and has DrawCrownSprite paint the sprite, so
 * no image file is needed for a crown. The first broken entry ends the whole parse with an error,
 * and no partial list is returned.
 */
#include "modules/awards/Images/AwardImageTypes.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"

namespace awards {

std::optional<std::string_view> ResourcePathPart(AwardResourceType type) {
    switch (type) {
        case AwardResourceType::Thumbnail: return "thumbnail";
        case AwardResourceType::Fullscreen: return "full_screen";
    }
    return std::nullopt;
}

// Keep in step with ResourcePathPart: the manager uses the path part and the CRC index of one kind
// together, and goes on only when both exist.
std::optional<std::size_t> ResourceCrcIndex(AwardResourceType type) {
    switch (type) {
        case AwardResourceType::Thumbnail: return 0;
        case AwardResourceType::Fullscreen: return 1;
    }
    return std::nullopt;
}

// The cast is valid because each listed number is an enumerator. A new medal needs a case here, or
// Parse rejects it, and one in CrownColor, or it is drawn grey.
bool AdditionalParamsExtensions::TryConvertToMedalSubType(std::uint32_t value, MedalSubType& result) {
    switch (value) {
        case 0:
        case 100:
        case 200:
        case 300:
        case 400: result = static_cast<MedalSubType>(value); return true;
        default: result = MedalSubType::None; return false;
    }
}

bool CrownAwardSettings::TryGetSettingsByMedalType(MedalSubType medalType,
                                                   std::optional<CrownSettings>& settings) const {
    for (const auto& crown : _crowns) {
        if (static_cast<std::uint16_t>(crown.CrownType) == static_cast<std::uint16_t>(medalType)) {
            settings = crown;
            return true;
        }
    }
    settings.reset();
    return false;
}

namespace {

// Reads two hex digits per channel after the '#'. "#FF8000" gives 255, 128, 0 and keeps the preset
// alpha of 255; only the nine-character form reaches the fourth part. Any other length or
// character gives nothing.
std::optional<engine::Color> ParseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::uint8_t parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, p = 0; i < text.size(); i += 2, ++p) {
        unsigned value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char c = text[k];
            value <<= 4;
            if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
            else return std::nullopt;
        }
        parts[p] = static_cast<std::uint8_t>(value);
    }
    return engine::Color::Rgba(parts[0], parts[1], parts[2], parts[3]);
}

engine::Color CrownColor(MedalSubType type) {
    switch (type) {
        case MedalSubType::Gold: return engine::Color::Rgba(0xF2, 0xC1, 0x2E);
        case MedalSubType::Silver: return engine::Color::Rgba(0xC8, 0xCD, 0xD6);
        case MedalSubType::Bronze: return engine::Color::Rgba(0xCD, 0x7F, 0x32);
        case MedalSubType::White: return engine::Color::Rgba(0xFA, 0xFA, 0xFA);
        case MedalSubType::None: break;
    }
    return engine::Color::Rgba(0x80, 0x80, 0x80);
}

}  // namespace

SpritePtr CrownAwardSettings::DrawCrownSprite(MedalSubType type, int side) {
    // Zero and negative sides become 8, which also keeps the divisions by `s` below valid; 10000
    // becomes 512.
    side = std::clamp(side, 8, 512);
    auto texture = engine::Texture::Create(side, side, engine::Color::Clear());
    const engine::Color fill = CrownColor(type);
    const engine::Color edge{fill.r * 0.7f, fill.g * 0.7f, fill.b * 0.7f, 1};
    const float s = static_cast<float>(side);
    // A band at the bottom and three points above it; rows run top-down.
    for (int y = 0; y < side; ++y) {
        const float v = static_cast<float>(y) / s;  // 0 at the top
        for (int x = 0; x < side; ++x) {
            const float u = static_cast<float>(x) / s;
            bool inside = false;
            if (v >= 0.62f && v <= 0.85f && u >= 0.12f && u <= 0.88f) inside = true;
            if (v >= 0.2f && v < 0.62f && u >= 0.12f && u <= 0.88f) {
                // Three triangles with their tips at u = 0.15, 0.5, 0.85.
                for (const float tip : {0.15f, 0.5f, 0.85f}) {
                    // Half the width of a triangle grows linearly from 0 at v = 0.2 to 0.2 at v =
                    // 0.62. Halfway down, at v = 0.41, it is 0.1, so the middle point covers u
                    // from 0.4 to 0.6. Near the band the triangles overlap and merge.
                    const float half = 0.2f * (v - 0.2f) / 0.42f;
                    if (std::abs(u - tip) <= half) inside = true;
                }
            }
            if (!inside) continue;
            // The lowest strip and both outer sides take the darker edge colour.
            const bool border = v > 0.82f || u < 0.15f || u > 0.85f;
            texture->SetPixel(x, y, border ? edge : fill);
        }
    }
    texture->MarkChanged();
    auto sprite = engine::Sprite::Create(std::move(texture));
    return sprite;
}

base::Result<CrownAwardSettings> CrownAwardSettings::Parse(std::string_view json, std::string_view assetName) {
    const auto fail = [assetName](const std::string& why) { return base::Fail(std::string(assetName) + ": " + why); };
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const std::exception& error) { return fail(std::string("not JSON: ") + error.what()); }
    if (!root.is_object()) return fail("not an object");
    std::vector<CrownSettings> crowns;
    // A missing "Crowns" key is no error and gives settings without crowns.
    if (const auto it = root.find("Crowns"); it != root.end()) {
        if (!it->is_array()) return fail("\"Crowns\" is not a list");
        for (const auto& entry : *it) {
            if (!entry.is_object()) return fail("a crown is not an object");
            const auto type = entry.find("CrownType");
            // Negative numbers, fractions and strings are refused here too, with the same message
            // as a missing key.
            if (type == entry.end() || !type->is_number_unsigned()) return fail("a crown has no \"CrownType\"");
            MedalSubType medal = MedalSubType::None;
            // The 64-bit value is checked before it is narrowed: 4294967396 would otherwise be cut
            // to 100 and pass as Gold.
            if (type->get<std::uint64_t>() > 0xFFFF ||
                !AdditionalParamsExtensions::TryConvertToMedalSubType(type->get<std::uint32_t>(), medal))
                return fail("unknown \"CrownType\" " + type->dump());
            CrownSettings crown;
            crown.CrownType = medal;
            // Without a "RankColor" the crown keeps its default white; one that is present must be
            // a valid colour string.
            if (const auto color = entry.find("RankColor"); color != entry.end()) {
                const auto parsed = color->is_string() ? ParseColor(color->get<std::string>()) : std::nullopt;
                if (!parsed) return fail("bad \"RankColor\" " + color->dump());
                crown.RankColor = *parsed;
            }
            crown.CrownSprite = DrawCrownSprite(medal);
            crown.CrownSprite->SetName("crown_" + std::to_string(static_cast<int>(medal)));
            crowns.push_back(std::move(crown));
        }
    }
    return CrownAwardSettings(std::move(crowns));
}

}  // namespace awards
