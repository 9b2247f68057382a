#pragma once

#include <memory>
#include <string_view>

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace awards {

// The awards screen's templates, phone and tablet, as builders registered with the engine's
// resources. Everything is authored in points (a 360-wide phone) inside a container drawn
// `UnitsPerPoint` (tablets `TabletUnitsPerPoint`) times larger; colours follow the theme's general and "Awards" keys.
struct AwardsTemplates {
    static constexpr float UnitsPerPoint = 3;
    // Tablets show more of the screen: a 480-wide portrait and a 480 by 360 landscape.
    static constexpr float TabletUnitsPerPoint = 2.25f;

    static constexpr std::string_view ScreenPhone = "AwardsScreen";
    static constexpr std::string_view ScreenTablet = "AwardsScreen-tablet";
    static constexpr std::string_view TabChallenges = "AwardsTabChallenges";
    static constexpr std::string_view TabEvents = "AwardsTabEvents";
    static constexpr std::string_view HeaderRow = "AwardsTabHeaderRow";
    static constexpr std::string_view SpaceRow = "AwardsTabSpaceRow";
    static constexpr std::string_view EmptyRow = "AwardsEmptyRow";
    static constexpr std::string_view RetryRow = "AwardsRetryRow";
    static constexpr std::string_view ChallengeRow = "AwardsChallengeRow";
    static constexpr std::string_view EventRow = "AwardsEventRow";
    static constexpr std::string_view ChallengeCell = "AwardsChallengeCell";
    static constexpr std::string_view EventCell = "AwardsEventCell";
    static constexpr std::string_view EventCrown = "AwardsEventCellCrown";
    // The island content with its viewer, for a host window on tablets.
    static constexpr std::string_view InnerTabletContent = "AwardsInnerTabletContent";

    static constexpr float ChallengeRowHeight = 172;
    static constexpr float EventRowHeight = 184;

    // Registers the element templates (again replaces them).
    static void RegisterElements();
    // Registers everything and adds the screen to `settings`.
    static void Register(ui::UiSceneSettings& settings);
    // Scene settings of the menu scene holding the screen.
    static std::shared_ptr<ui::UiSceneSettings> SceneSettings();
};

}  // namespace awards
