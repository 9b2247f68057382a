#pragma once

#include <functional>
#include <string>

#include "modules/tournaments/Analytics/TournamentsAnalytics.hpp"

namespace localization {
class LocalizationControllerBase;
}

namespace engine {
class GameObject;
}

namespace tournaments {

class TournamentsController;
class TournamentEvent;

// What the tournaments windows share: texts, the click sound, one-frame delays and analytics
// that stay quiet without a tournament.
struct TournamentsUiKit {
    TournamentsUiKit() = delete;

    static localization::LocalizationControllerBase* Localization();
    static bool IsArabic();
    // The localized value of `key` (the key itself when it has none), shaped for right-to-left
    // display when `shape` and the language is Arabic.
    static std::string Text(const std::string& key, bool shape = true);
    static void Click();
    // Runs `action` one frame later on the shared routine host (at once without one).
    static void RunNextFrame(std::function<void()> action);
    static void Screen(const TournamentEvent* tournament, TournamentsAnalytics::PopupType type,
                       const std::string& placement, std::int32_t number = -1);
    static void Action(const TournamentEvent* tournament, TournamentsAnalytics::PopupType type,
                       TournamentsAnalytics::CloseAction action);
    // The window canvas's sorting: its own order when `overrideSorting`, its parent's otherwise.
    static void ApplySorting(engine::GameObject* window, bool overrideSorting, std::int32_t sortingOrder);
};

}  // namespace tournaments
