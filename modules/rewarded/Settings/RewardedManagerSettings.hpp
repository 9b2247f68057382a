#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.hpp"

namespace rewarded {

// One offer: what a reward key costs and how it is asked for. The popup's look (sprites, custom
// buttons and content) is the popup's own and is not read here.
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
    bool IsGraphicPopup = false;
    bool ShowGraphicBackground = true;
    bool WithCounter = false;
    bool WithDescription = false;
    std::string DescriptionLocalizationKey;
    bool IsTitleEnabled = true;
    std::string TitleKey;
    int SpecialCountReward = 0;
    int SpecialPrice = 0;
    std::string ButtonOkKey;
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
