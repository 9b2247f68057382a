#pragma once

#include <memory>

#include "engine/render/Sprite.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace dailychallenge {

// The daily challenge's window templates, phone and tablet, as builders: the calendar
// ("dc_calendar": its month page, template id 1, and day cells) and the tutorial
// ("dc_tutorial") and the cup screen ("dc_get_award"). Their colours follow the theme's "DailyChallenge" section.
struct DailyChallengeTemplates {
    static constexpr const char* CalendarPhone = "DailyChallengeCalendarWindow";
    static constexpr const char* CalendarTablet = "DailyChallengeCalendarWindow-tablet";
    static constexpr const char* TutorialPhone = "DailyChallengeTutorialPopupVc";
    static constexpr const char* TutorialTablet = "DailyChallengeTutorialPopupVc-tablet";
    static constexpr const char* WinPhone = "DailyChallengeWinScreen";
    static constexpr const char* WinTablet = "DailyChallengeWinScreen-tablet";
    static constexpr const char* LosePhone = "DailyChallengeLoseScreen";
    static constexpr const char* LoseTablet = "DailyChallengeLoseScreen-tablet";
    static constexpr const char* CupPhone = "DailyChallengeCupWindow";
    static constexpr const char* CupTablet = "DailyChallengeCupWindow-tablet";

    // Canvas units per layout unit: a 360-point phone and a 768-point tablet on the 1080-unit canvas.
    static constexpr float PhoneUnit = 3.0f;
    static constexpr float TabletUnit = 1080.0f / 768.0f;

    static void Register(ui::UiSceneSettings& settings);
    // The win and lose screens ("dc_win_screen", "dc_lose_screen") only: the game scene's.
    static void RegisterResultScreens(ui::UiSceneSettings& settings);
    // A five-pointed star, drawn in code.
    static std::shared_ptr<engine::Sprite> StarSprite(int side);
    // The no-connection sign: a ring crossed by a slash, white for the theme to tint.
    static std::shared_ptr<engine::Sprite> OfflineSprite(int side);
    // A framed picture (a sun over two hills), white for the theme to tint.
    static std::shared_ptr<engine::Sprite> PictureSprite(int side);
};

}  // namespace dailychallenge
