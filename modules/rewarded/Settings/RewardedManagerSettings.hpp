#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.hpp"

namespace rewarded {

// The name of a registered template builder; the object is made when the reference is first
// read, and the reference exists when its name resolves.
struct TemplateReference {
    std::string Name;

    bool Exists() const;
    friend bool operator==(const TemplateReference&, const TemplateReference&) = default;
};

// One offer: what a reward key costs and how its popup looks.
struct RewardedItem {
    std::string Key;
    std::string Placement;
    // Tries after which the reward comes without an ad; -1 never.
    int FreeAfter = 0;
    // The count granted when the caller gives none.
    int CountRewards = 0;
    bool ShowPopup = false;
    bool IsBottomPopup = false;
    bool CloseByBackgroundClick = false;
    bool IsCustomContent = false;
    TemplateReference CustomContent;
    bool IsGraphicPopup = false;
    bool ShowGraphicBackground = true;
    bool WithCounter = false;
    bool WithDescription = false;
    // The name of the offer's picture (`RewardedSprites`).
    std::string Sprite;
    std::string DescriptionLocalizationKey;
    bool IsTitleEnabled = true;
    std::string TitleKey;
    // None: the popup has no special button.
    TemplateReference SpecialButton;
    int SpecialCountReward = 0;
    int SpecialPrice = 0;
    bool IsCustomAdButton = false;
    TemplateReference CustomOkAdButton;
    std::string ButtonOkKey;
    bool IsCustomCancelButton = false;
    TemplateReference CustomCancelButton;
    std::string ButtonCancelKey;
};

// The shipped "settings/RewardedManagerSettings.json":
//   {"WaitSeconds": 7, "RewardedItems": [{"Key": "game_hint", "Placement": "game_hint", ...}]}
struct RewardedManagerSettings {
    static constexpr std::string_view AssetName = "RewardedManagerSettings.json";

    int WaitSeconds = 7;
    std::vector<RewardedItem> RewardedItems;

    // The first item whose key equals `key` exactly, or null.
    const RewardedItem* GetItemByKey(std::string_view key) const;

    // Fields that are absent keep their defaults; an item needs a non-empty "Key" and
    // "Placement"; a field of the wrong type fails. The error names the asset and what is wrong.
    [[nodiscard]] static base::Result<RewardedManagerSettings> Parse(std::string_view json, std::string_view assetName);
    [[nodiscard]] static base::Result<RewardedManagerSettings> Load(const std::filesystem::path& file);
};

}  // namespace rewarded
