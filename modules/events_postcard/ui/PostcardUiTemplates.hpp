#pragma once

#include <string_view>

namespace ui {
class UiSceneSettings;
}

namespace events_postcard {

// The postcard event's templates as registered builders, under the names its packages use, in
// the look of the "um_ev_postcard_" theme keys of the event and the framework's popup keys.
class PostcardUiTemplates {
public:
    PostcardUiTemplates() = delete;

    static constexpr std::string_view BannerPhone = "events_postcard.banner";
    static constexpr std::string_view BannerTablet = "events_postcard.banner-tablet";
    static constexpr std::string_view Screen = "events_postcard.screen";
    static constexpr std::string_view TutorialStep1 = "events_postcard.tutorial_step1";
    static constexpr std::string_view TutorialStep2 = "events_postcard.tutorial_step2";
    static constexpr std::string_view TutorialStep3 = "events_postcard.tutorial_step3";
    static constexpr std::string_view RewardPage = "events_postcard.reward_page";
    static constexpr std::string_view RewardPageAward = "events_postcard.reward_page_award";
    static constexpr std::string_view RewardPageCounted = "events_postcard.reward_page_counted";
    static constexpr std::string_view FinishContent = "events_postcard.finish_content";
    static constexpr std::string_view FinishContentWin = "events_postcard.finish_content_win";

    // Registers every builder; the event screen's window joins `settings`.
    static void Register(ui::UiSceneSettings& settings);
    // The builders alone (the screen's window too, outside any settings).
    static void RegisterTemplates();
};

}  // namespace events_postcard
