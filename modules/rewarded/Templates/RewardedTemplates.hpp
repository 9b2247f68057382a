#pragma once

#include <string>
#include <string_view>

namespace ui {
class UiSceneSettings;
}

namespace rewarded {

// The popup's window and its parts as registered template builders, for phones and tablets. One
// window template serves the centred and the bottom popup: the item decides at each showing.
class RewardedTemplates {
public:
    RewardedTemplates() = delete;

    static constexpr std::string_view PopupPhone = "RewardedPopupVc";
    static constexpr std::string_view PopupTablet = "RewardedPopupVc-tablet";
    // Element templates; the tablet's carry the "-tablet" suffix.
    static constexpr std::string_view ContentNoAds = "RewardedPopupContentNoAds";
    static constexpr std::string_view ContentComposite = "RewardedPopupContentComposite";
    static constexpr std::string_view ContentPartSprite = "RewardedPopupContentPartSprite";
    static constexpr std::string_view ContentPartText = "RewardedPopupContentPartText";
    static constexpr std::string_view ContentSprite = "RewardedPopupContentSprite";
    static constexpr std::string_view ContentSpriteCounted = "RewardedPopupContentSpriteCounted";
    static constexpr std::string_view ContentText = "RewardedPopupContentText";
    static constexpr std::string_view AdButton = "RewardedAdButton";
    static constexpr std::string_view CancelButton = "RewardedCancelButton";
    static constexpr std::string_view SpecialButtonSample = "RewardedSpecialButtonSample";

    // Canvas units per unit of the popup's authored sizes, on the 1080-wide phone canvas and on
    // the tablet's.
    static constexpr float PhoneScale = 2.88f;
    static constexpr float TabletScale = 2.4f;
    // Seconds per turn of the ad button's spinner.
    static constexpr float SpinnerCycleTime = 1.2f;

    // Registers every template and adds the window to the scene's settings.
    static void Register(ui::UiSceneSettings& settings);
    // Registers the element templates only (tests of the parts).
    static void RegisterElements();
    static std::string Name(std::string_view name, bool tablet);
};

}  // namespace rewarded
