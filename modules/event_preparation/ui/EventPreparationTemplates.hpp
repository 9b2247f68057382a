#pragma once

#include <string>
#include <string_view>

namespace event_preparation {

// The preparation event's templates as registered builders, under the names its packages'
// settings use; each reads the event's theme keys and falls back to its own colours.
class EventPreparationTemplates {
public:
    EventPreparationTemplates() = delete;

    static constexpr std::string_view Banner = "event_preparation.banner";
    static constexpr std::string_view BannerTablet = "event_preparation.banner_tablet";
    static constexpr std::string_view FinishWin = "event_preparation.finish_win";
    static constexpr std::string_view FinishLose = "event_preparation.finish_lose";
    static constexpr std::string_view TutorialPage = "event_preparation.tutorial_page";
    static constexpr std::string_view Hand = "event_preparation.hand";
    static constexpr std::string_view Widget = "event_preparation.widget";
    static constexpr std::string_view PromoWidget = "event_preparation.promo_widget";

    // Registers every builder once; later calls do nothing.
    static void Register();
};

}  // namespace event_preparation
