#include "game/ModulesImplementation/Tournaments/TournamentsDeeplinkController.hpp"

#include "base/Utf.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace game {

std::string TournamentsDeeplinkController::AnalyticsLink(std::string_view deeplink) {
    // A link comes from outside: its query and fragment may carry anything, so they stay out.
    const std::size_t end = deeplink.find_first_of("?#");
    return base::TruncateUtf16(deeplink.substr(0, end), MaxAnalyticsLinkLength);
}

bool TournamentsDeeplinkController::TryOpenDeeplink(const std::string& deeplink) {
    if (!_controller || !_controller->OpenTournamentsScreenFromDeeplink(deeplink)) return false;
    wrappers::QuorvantaAnalytics::Create("tournaments_deeplink_opened")
        .AddParam("link", AnalyticsLink(deeplink))
        .Send(false, "TryOpenDeeplink");
    return true;
}

}  // namespace game
