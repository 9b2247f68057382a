#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/UIBehaviour.hpp"

namespace rateus {

// The click sound every button of the module's windows plays.
inline constexpr std::string_view ClickSoundId = "rate_us_click";
void PlayClickSound();

// Runs the support desk's call; a desk that is not ready raises, which is reported as a
// non-fatal error so the window's step still completes.
void CallSupportDesk(const std::function<void()>& call, std::string_view what);

// Tells its owner when the rectangle it sits on changes size.
class RateUsRectSizeWatcher : public engine::UIBehaviour {
public:
    std::function<void()> Changed;
    void OnRectTransformDimensionsChange() override {
        if (Changed) Changed();
    }
};

}  // namespace rateus
