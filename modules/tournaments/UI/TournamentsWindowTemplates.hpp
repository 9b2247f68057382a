#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.hpp"
#include "modules/tournaments/Data/LeaderboardData.hpp"
#include "modules/tournaments/ResourceManager/TournamentsBundleData.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace tournaments {

// The tournaments' window templates as builders, under the names the tournament bundles list.
// Each builds the phone or the tablet layout for the device it runs on.
struct TournamentsWindowTemplates {
    static constexpr const char* LeaderboardsScreen = "tournaments_leaderboards_screen";
    static constexpr const char* LeaderboardsModalScreen = "tournaments_leaderboards_modal_screen";
    static constexpr const char* CalibrationScreen = "tournaments_calibration_screen";
    static constexpr const char* TutorialPopUp = "tournaments_tutorial_popup";
    static constexpr const char* TutorialSlide = "tournaments_tutorial_slide";
    static constexpr const char* CalibrationFinishedPopUp = "tournaments_calibration_finished_pop_up";
    static constexpr const char* NextTimePopUp = "tournaments_next_time_pop_up";
    static constexpr const char* FinishAwards = "tournaments_finish_awards";
    static constexpr const char* AwardPage = "tournaments_award_page";
    static constexpr const char* AwardPageAvatar = "tournaments_award_page_avatar";
    static constexpr const char* LeaderboardView = "tournaments_leaderboard_view";
    static constexpr const char* PlayerEntry = "tournaments_player_entry";
    static constexpr const char* AvatarsPromotionPopUp = "tournaments_avatars_promotion_pop_up";

    // Registers every builder (again: replaces them).
    static void RegisterBuilders();
    // The window manager's templates of a bundle: each window type it names that this module
    // has, with the bundle's template for phone and tablet. Unknown types are left out.
    static std::shared_ptr<ui::UiSceneSettings> SceneSettingsFor(const TournamentsBundleData& bundle);

    // The place badge of a medal kind, drawn in code, and the colour of the number over it.
    static std::shared_ptr<engine::Sprite> RankSprite(TrophyType type, int side);
    static engine::Color RankNumberColor(TrophyType type);
};

}  // namespace tournaments
