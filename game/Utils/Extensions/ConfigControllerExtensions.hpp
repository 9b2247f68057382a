#pragma once

#include <string_view>
#include <utility>

#include "modules/wrappers/Config/IConfigController.hpp"

namespace game {

// Remote-configuration reads that development builds may override. Shipped builds override
// nothing: a read is the controller's own, raising as it does before the configuration arrives.
struct ConfigControllerExtensions {
    template <class T>
    static T GetOverrideConfigValue(const wrappers::IConfigController& configController,
                                    std::string_view configParamName, T defaultValue) {
        return configController.GetConfigValue<T>(configParamName, std::move(defaultValue));
    }

    // The hook development builds fill in; here it keeps nothing.
    template <class T>
    static void OverrideValue(std::string_view /*configParamName*/, const T& /*value*/) {}
};

}  // namespace game
