#pragma once

#include <cstdint>
#include <memory>

#include "modules/rateus/Analytics/RateUsAnalytics.hpp"
#include "modules/rateus/Logic/RateUsConfig.hpp"

namespace rateus {

class RateUsController;
class RateUsLocalizationFacade;

// The open value of the rate and filtered windows. The controller and its facade live for the
// process.
struct RateUsWindowSettings {
    RateUsAnalytics::Placement Placement = RateUsAnalytics::Placement::core;
    RateUsLocalizationFacade* LocalizationFacade = nullptr;
    RateUsController* Controller = nullptr;
    std::int32_t SortingOrder = 0;
    RateUsConfig::RateUsNoButtonMode NoButtonMode = RateUsConfig::RateUsNoButtonMode::Default;
};

// The open value of the feedback window.
struct FeedbackWindowSettings {
    RateUsLocalizationFacade* LocalizationFacade = nullptr;
    RateUsController* Controller = nullptr;
    std::int32_t SortingOrder = 0;
};

}  // namespace rateus
