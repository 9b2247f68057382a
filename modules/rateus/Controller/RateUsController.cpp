#include "modules/rateus/Controller/RateUsController.hpp"

#include <utility>

namespace rateus {

NeedShowRateUsResponse RateUsLogicController::NeedShowRateUs() {
    if (!_cached) _cached = NeedShowRateUsResponse{false, _config};
    return *_cached;
}

void RateUsLogicController::RegisterEvent(RateUsEventType eventType) {
    if (eventType == RateUsEventType::Success) ++_successCount;
    else ++_failureCount;
}

RateUsController::RateUsController(RateUsConfig defaultConfig, std::shared_ptr<IRateUsUiAdapter> uiAdapter)
    : _uiAdapter(std::move(uiAdapter)), _controller(defaultConfig) {}

bool RateUsController::ShowRateDialog(RateUsPlacement /*placement*/) {
    if (!_isInitialized) return false;
    const bool due = _controller.NeedShowRateUs().Result;
    _controller.ClearCachedResponse();
    return due;
}

}  // namespace rateus
