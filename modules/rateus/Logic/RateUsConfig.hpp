#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "base/Result.hpp"

namespace rateus {

// When and how the rate prompt is asked for: the shipped default, with the remote
// configuration read over it.
struct RateUsConfig {
    enum class RateUsMode : std::int32_t {
        Native = 0,
        CustomRate = 1,
        FilteredRate = 2,
        FilteredRateForFirstPlacement = 3,
        FilteredRateFromSecondPlacement = 4
    };
    enum class RateUsNoButtonMode : std::int32_t { Default = 0, OpenZendesk = 1, OpenFeedbackPopup = 2 };

    bool IsEnabled = true;
    // Success counts at which the prompt is due; ascending once read.
    std::vector<std::int32_t> Impressions;
    // Successes between prompts once the list is used up; below 1, no further prompts.
    std::int32_t Interval = 0;
    // Earlier levels whose failures count.
    std::int32_t PrevLevelCounted = 0;
    // Failures allowed on the level completed last; negative turns the check off.
    std::int32_t ActualLevelError = 0;
    // Failures allowed in total on the counted levels before it; negative turns the check off.
    std::int32_t PrevLevelError = 0;
    // Days of quiet after a planned prompt, a crash, an ANR; 0 or less, none.
    std::int32_t DaysAfterRate = 0;
    std::int32_t DaysAfterCrash = 0;
    std::int32_t DaysAfterAnr = 0;
    // Kept as a number: a remote value outside the known modes opens nothing.
    RateUsMode Mode = RateUsMode::Native;
    RateUsNoButtonMode NoButtonMode = RateUsNoButtonMode::Default;
    // Canvas order of the module's windows; 0 keeps the template's own.
    std::int32_t CustomSortingOrder = 10;

    friend bool operator==(const RateUsConfig&, const RateUsConfig&) = default;

    static constexpr std::string_view AssetName = "RateUsConfig.json";
    // The settings asset: a JSON object of the fields above by name; a missing field keeps its
    // default, a field of the wrong kind is an error.
    [[nodiscard]] static base::Result<RateUsConfig> Parse(std::string_view text);
    [[nodiscard]] static base::Result<RateUsConfig> Load(const std::filesystem::path& path);
};

}  // namespace rateus
