#pragma once

#include <string_view>

namespace ui {
class UiSceneSettings;
}

namespace events_map {

// The map event's templates as registered builders: the banner, the map screen (phone and
// tablet), the finish content and the tutorial and reward pages the served packages name.
class MapSimpleTemplates {
public:
    MapSimpleTemplates() = delete;

    static constexpr std::string_view Banner = "events_map.banner";
    static constexpr std::string_view FinishContentWin = "events_map.finish_content_win";
    static constexpr std::string_view FinishContentLose = "events_map.finish_content_lose";
    static constexpr std::string_view TutorialPage1 = "events_map.tutorial_page_1";
    static constexpr std::string_view TutorialPage2 = "events_map.tutorial_page_2";
    static constexpr std::string_view TutorialPage3 = "events_map.tutorial_page_3";
    static constexpr std::string_view RewardPageHints = "events_map.reward_page_hints";
    static constexpr std::string_view AwardPageSolo = "events_map.award_page_solo";
    static constexpr std::string_view AwardPageAdditional = "events_map.award_page_additional";

    // Registers every builder and puts the map screen into `settings`; the screen's type joins
    // the window registry, so a link can open it.
    static void Register(ui::UiSceneSettings& settings);
};

}  // namespace events_map
