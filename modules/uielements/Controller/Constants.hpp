#pragma once

#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "modules/core/Logging/QLog.hpp"

namespace uielements {

struct Constants {
    // The elements' default ease, cubic-bezier(0.25, 0.1, 0.25, 1), built once.
    static const engine::AnimationCurve& DefaultCurve();

    static constexpr engine::Ease ZellBoth = engine::Ease::InOutSine;
    static constexpr engine::Ease ZellIn = engine::Ease::InQuad;
    static constexpr engine::Ease ZellOut = engine::Ease::OutQuad;

    // The badge of a booster at zero that offers an ad.
    static constexpr const char* Ad = "Ad";

    struct Localization {
        static constexpr const char* CounterMask = "um_counter_mask";
        static constexpr const char* CounterK = "um_counter_k";
        static constexpr const char* CounterM = "um_counter_m";
    };
};

struct Logs {
    static constexpr const char* Tag = "[Ui.Elements]";
    // The switch is off in this build; no element logs.
    static bool IsLog() { return core::QLog::IsLog(Tag); }
};

}  // namespace uielements
