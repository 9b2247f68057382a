#pragma once

#include <string>
#include <string_view>

namespace ui {
class UiSceneSettings;
}

namespace events_core {

class EventCoreSettingsSceneAsset;

// The framework's windows and their parts as registered template builders, phone and tablet,
// in the look of the "Events.Core" theme keys.
class EventsCoreUiTemplates {
public:
    EventsCoreUiTemplates() = delete;

    // Element templates; the tablet's carry the "-tablet" suffix.
    static constexpr std::string_view FinishTimer = "CommonFinishPopupTimer";
    static constexpr std::string_view TutorialPage = "CommonTutorialSliderPage";
    static constexpr std::string_view RewardPage = "CommonRewardSliderPage";
    static constexpr std::string_view RewardPageAward = "CommonRewardSliderPageAward";
    static constexpr std::string_view RewardPageCounted = "CommonRewardSliderPageCounted";

    // Canvas units per authored unit on the 1080-wide phone canvas and on the tablet's.
    static constexpr float PhoneScale = 2.88f;
    static constexpr float TabletScale = 2.4f;

    static std::string Name(std::string_view name, bool tablet);
    // Registers every builder and puts the windows into `settings`.
    static void Register(ui::UiSceneSettings& settings);
    // The same, and the scene asset's own lists: the windows its names list, in their order, or
    // every window when it names none.
    static void Register(EventCoreSettingsSceneAsset& scene);
};

}  // namespace events_core
