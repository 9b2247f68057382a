#include "modules/rateus/Controller/RateUsController.hpp"

#include <utility>

namespace rateus {

RateUsController::RateUsController(RateUsConfig defaultConfig, std::shared_ptr<IRateUsUiAdapter> uiAdapter)
    : _defaultConfig(std::move(defaultConfig)), _uiAdapter(std::move(uiAdapter)) {}

bool RateUsController::ShowRateDialog(RateUsPlacement /*placement*/) { return false; }

void RateUsController::RegisterEvent(RateUsEventType eventType) {
    if (eventType == RateUsEventType::Success) ++_successCount;
    else if (eventType == RateUsEventType::Failure) ++_failureCount;
}

}  // namespace rateus
