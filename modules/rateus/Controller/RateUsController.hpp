#pragma once

#include <memory>

#include "modules/rateus/Controller/IRateUsController.hpp"
#include "modules/rateus/Controller/IRateUsUiAdapter.hpp"
#include "modules/rateus/Logic/RateUsConfig.hpp"

namespace rateus {

// The rate prompt as the game sees it: counts levels and, when asked, shows the prompt if it is
// due. This form has no prompt to show, so it is never due and never opens a window; the full
// controller over `RateUsLogicController` replaces it.
class RateUsController final : public IRateUsController {
public:
    RateUsController(RateUsConfig defaultConfig, std::shared_ptr<IRateUsUiAdapter> uiAdapter);

    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }
    const RateUsConfig& DefaultConfig() const { return _defaultConfig; }
    int SuccessCount() const { return _successCount; }
    int FailureCount() const { return _failureCount; }

    // False: never due.
    bool ShowRateDialog(RateUsPlacement placement) override;
    void RegisterEvent(RateUsEventType eventType) override;
    bool NeedShowRateUs() override { return false; }

private:
    RateUsConfig _defaultConfig;
    std::shared_ptr<IRateUsUiAdapter> _uiAdapter;
    bool _isInitialized = false;
    int _successCount = 0;
    int _failureCount = 0;
};

}  // namespace rateus
