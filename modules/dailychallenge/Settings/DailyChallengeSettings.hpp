#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.hpp"

namespace dailychallenge {

// The module's settings asset (content/settings/DailyChallengeSettings.json). Missing keys keep
// their defaults.
struct DailyChallengeSettings {
    int AppId = 332244;
    bool UseStaticData = false;
    int MonthBeforeInstallDate = 3;
    int InstallDateYear = 2021;
    int InstallDateMonth = 1;
    int RequestTimeoutConfigs = 0;
    int RequestServerTimeTimeout = 5;
    // Seconds of the content and pack requests; 0: none.
    int RequestTimeoutContent = 0;
    std::string ApiDevUrl;
    // The content service's base address.
    std::string Url;
    bool UseCustomImagesForDays = false;
    bool UseCustomQvr = false;
    std::string ClickSoundId;
    // The text keys of the tutorial's slides, in order.
    std::vector<std::string> TutorialPages{"dc_tutorial_page_1", "dc_tutorial_page_2", "dc_tutorial_page_3"};

    // A text that is no JSON object, a key of the wrong type, or a number its field cannot hold
    // (past its range, a fraction for a whole number) fails naming it.
    [[nodiscard]] static base::Result<DailyChallengeSettings> Parse(std::string_view json);
    [[nodiscard]] static base::Result<DailyChallengeSettings> Load(const std::filesystem::path& path);
};

}  // namespace dailychallenge
