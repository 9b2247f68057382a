#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/Deeplinks/IDeeplinkController.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsModuleTypes.hpp"

namespace game {

// Offers the deep links the app receives to the tournaments module.
class TournamentsDeeplinkController final : public IDeeplinkController {
public:
    // Links longer than this are cut for analytics.
    static constexpr std::size_t MaxAnalyticsLinkLength = 128;

    explicit TournamentsDeeplinkController(std::shared_ptr<TournamentsController> controller)
        : _controller(std::move(controller)) {}

    // The module's answer; an opened link is counted as "tournaments_deeplink_opened".
    bool TryOpenDeeplink(const std::string& deeplink) override;

    // The link as analytics gets it: without its query and fragment, at most 128 characters.
    static std::string AnalyticsLink(std::string_view deeplink);

private:
    std::shared_ptr<TournamentsController> _controller;
};

}  // namespace game
