/*
 * Holds the tournaments module's settings as plain public values with in-class defaults, so a
 * default-constructed object is already usable. Readers go through const accessors that return
 * each value as stored, without validation or fallback. Strings, fonts, the tutorial keys and the
 * award list come back as references into this object, so they must not outlive it. Only the
 * leaderboard swipe and the two widget switches have setters.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.hpp"
#include "modules/tournaments/Constants.hpp"

namespace tournaments {

// A medal the app adds to those a tournament offers.
struct AwardInfo {
    // Both types start at None, so an entry that sets only resourceId names neither a trophy nor a
    // leaderboard.
    std::uint32_t resourceId = 0;
    TrophyType type = TrophyType::None;
    LeaderboardType leaderboardType = LeaderboardType::None;
};

// The module's settings asset, shipped inside the app's tournaments feature settings.
class TournamentsSettings {
public:
    // Default of the remote switch "tournaments_enabled".
    bool IsTournamentsEnabled = true;
    // Both fonts are null until assigned, and their getters pass that null on to the caller.
    std::shared_ptr<engine::Font> _mediumEngineFont;
    std::shared_ptr<engine::Font> _defaultEngineFont;
    bool _leaderboardsSwipeAndroid = false;
    std::string _defaultBundleDataName;
    std::string _calibrationFinishKey = "tournaments_calibration_finish_description_points";
    // The one-level and many-level wordings have separate keys; choosing between them by count is
    // left to the reader of the settings.
    std::string _calibrationOneLevelLeftKey = "tournaments_calibration_description_1";
    std::string _calibrationManyLevelsLeftKey = "tournaments_calibration_description";
    std::string _bannerDescKey = "tournaments_banner_score";
    std::string _widgetCalibrationSingleLevelKey = "tournaments_widget_calibration_1";
    std::string _widgetCalibrationLevelKey = "tournaments_widget_calibration";
    // The size is fixed at three, so valid indexes are 0 to 2 and an override has to supply all
    // three keys.
    std::array<std::string, 3> _tutorialDescKey{"tournaments_tutorial_description_1",
                                                "tournaments_tutorial_description_2_wordsearch",
                                                "tournaments_tutorial_description_3"};
    // Empty unless set, and the getter returns the empty string unchanged, so picking another key
    // is up to the caller.
    std::string _avatarsPromotionPopupCustomKey;
    bool _tutorialIsStars = true;
    bool _useStarIconForPlayerOnLeaderboard = false;
    bool _useStarIconOnWidget = false;
    std::string _widgetSecondRowTotalCustomKey;
    std::string _widgetSecondRowMaxCustomKey;
    // Used only when 0 or more.
    std::int32_t _popUpSortingOrder = -1;
    // Starts at -1 like the pop-up order; the getter returns the raw number without checking its
    // sign.
    std::int32_t _screenSortingOrder = -1;
    std::vector<AwardInfo> _customAwards;
    bool _isNewWidget = true;
    bool _isAnimatedWidget = true;

    // Returns a reference to the shared pointer itself; copy it to keep the font alive after the
    // settings are gone or the field is reassigned.
    const std::shared_ptr<engine::Font>& MediumEngineFont() const noexcept { return _mediumEngineFont; }
    const std::shared_ptr<engine::Font>& DefaultEngineFont() const noexcept { return _defaultEngineFont; }
    bool UseSwipeForLeaderboards() const noexcept { return _leaderboardsSwipeAndroid; }
    void SetUseSwipeForLeaderboards(bool value) noexcept { _leaderboardsSwipeAndroid = value; }
    const std::string& DefaultBundleDataName() const noexcept { return _defaultBundleDataName; }
    const std::string& CalibrationFinishKey() const noexcept { return _calibrationFinishKey; }
    const std::string& CalibrationOneLevelLeftKey() const noexcept { return _calibrationOneLevelLeftKey; }
    const std::string& CalibrationManyLevelsLeftKey() const noexcept { return _calibrationManyLevelsLeftKey; }
    const std::string& BannerDescKey() const noexcept { return _bannerDescKey; }
    const std::string& WidgetCalibrationSingleLevelKey() const noexcept { return _widgetCalibrationSingleLevelKey; }
    const std::string& WidgetCalibrationLevelKey() const noexcept { return _widgetCalibrationLevelKey; }
    const std::array<std::string, 3>& TutorialDescKey() const noexcept { return _tutorialDescKey; }
    const std::string& AvatarsPromotionPopupCustomKey() const noexcept { return _avatarsPromotionPopupCustomKey; }
    bool TutorialIsStars() const noexcept { return _tutorialIsStars; }
    bool UseStarIconForPlayerOnLeaderboard() const noexcept { return _useStarIconForPlayerOnLeaderboard; }
    bool UseStarIconOnWidget() const noexcept { return _useStarIconOnWidget; }
    const std::string& WidgetSecondRowTotalCustomKey() const noexcept { return _widgetSecondRowTotalCustomKey; }
    const std::string& WidgetSecondRowMaxCustomKey() const noexcept { return _widgetSecondRowMaxCustomKey; }
    std::int32_t PopUpSortingOrder() const noexcept { return _popUpSortingOrder; }
    std::int32_t ScreenSortingOrder() const noexcept { return _screenSortingOrder; }
    const std::vector<AwardInfo>& CustomAwards() const noexcept { return _customAwards; }
    bool IsNewWidget() const noexcept { return _isNewWidget; }
    // Changes the flag alone and notifies nobody, so code that has already read it keeps the old
    // value until it asks again. The animated switch is independent and stays as it was.
    void SetNewWidgetActive(bool value) noexcept { _isNewWidget = value; }
    bool IsAnimatedWidget() const noexcept { return _isAnimatedWidget; }
    void SetAnimatedWidgetActive(bool value) noexcept { _isAnimatedWidget = value; }
};

}  // namespace tournaments
