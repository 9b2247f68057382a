/*
 * Turns an app link into an opened tournament screen: the link is parsed against the accepted
 * targets, the window manager and the UI controller are checked, and the UI controller then does
 * the opening.
 */
#include "modules/tournaments/SubController/TournamentsDeepLinkController.hpp"

#include "modules/tournaments/Analytics/TournamentsAnalytics.hpp"
#include "modules/tournaments/SubController/BaseDeepLink.hpp"
#include "modules/tournaments/SubController/TournamentsUiController.hpp"
#include "modules/tournaments/TournamentsController.hpp"

namespace tournaments {

TournamentsDeepLinkController::TournamentsDeepLinkController(TournamentsController& controller,
                                                             const TournamentsInitializationData& data)
    : _controller(&controller), uiAdapter_(data.UiAdapter) {}

const std::vector<std::string>& TournamentsDeepLinkController::TournamentsDeepLinks() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<std::string> targets = {"tournaments", "universal"};
    return targets;
}

bool TournamentsDeepLinkController::OpenTournamentsScreenFromDeeplink(const std::string& deeplink) {
    const std::optional<BaseDeepLink> link = BaseDeepLink::ParseDeepLink(deeplink, TournamentsDeepLinks());
    if (!link) return false;
    if (!uiAdapter_ || !uiAdapter_->GetWindowsManager()) return false;
    // Read from the root on each call, so a UI controller that is created or replaced later is
    // still found.
    const auto& ui = _controller->UiController();
    if (!ui) return false;
    if (ui->IsLeaderboardsScreenOpened()) return true;
    const bool opened = ui->OpenCurrentTournamentInfoScreen({}, "deeplink", true, nullptr);
    TournamentsAnalytics::Deeplink(link->Target, opened);
    return opened;
}

}  // namespace tournaments
