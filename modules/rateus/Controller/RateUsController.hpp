#pragma once

#include <memory>
#include <optional>

#include "modules/rateus/Controller/IRateUsController.hpp"
#include "modules/rateus/Controller/IRateUsUiAdapter.hpp"

namespace rateus {

// The prompt's rules as read from its configuration. This form carries none: it is never due.
struct RateUsConfig {
    bool Enabled = false;
};

struct NeedShowRateUsResponse {
    bool Result = false;
    RateUsConfig Config;
};

// Decides whether the prompt is due. The answer is kept until the dialog asks again.
class RateUsLogicController {
public:
    explicit RateUsLogicController(RateUsConfig config) : _config(config) {}

    NeedShowRateUsResponse NeedShowRateUs();
    void ClearCachedResponse() { _cached.reset(); }
    void RegisterEvent(RateUsEventType eventType);
    int SuccessCount() const { return _successCount; }
    int FailureCount() const { return _failureCount; }

private:
    RateUsConfig _config;
    std::optional<NeedShowRateUsResponse> _cached;
    int _successCount = 0;
    int _failureCount = 0;
};

// The rate prompt as the game sees it: counts levels and, when asked, shows the prompt if it is
// due. This form is never due, so it never opens a window; the full prompt replaces it.
class RateUsController final : public IRateUsController {
public:
    RateUsController(RateUsConfig defaultConfig, std::shared_ptr<IRateUsUiAdapter> uiAdapter);

    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }
    RateUsLogicController& Controller() { return _controller; }

    // False when not initialized or not due; the cached answer is cleared either way.
    bool ShowRateDialog(RateUsPlacement placement) override;
    void RegisterEvent(RateUsEventType eventType) override { _controller.RegisterEvent(eventType); }
    bool NeedShowRateUs() override { return _controller.NeedShowRateUs().Result; }

private:
    std::shared_ptr<IRateUsUiAdapter> _uiAdapter;
    RateUsLogicController _controller;
    bool _isInitialized = false;
};

}  // namespace rateus
