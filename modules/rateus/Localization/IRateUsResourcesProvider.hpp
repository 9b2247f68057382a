#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modules/localization/Parts/Fonts/LabelFonts.hpp"

namespace rateus {

// What the module asks of the asset/config client: the font sets' paths (the localization
// interface) and the language archive's bytes. The shell adapts its one client to it.
class IRateUsResourcesProvider : public localization::IResourcesProvider {
public:
    using Bytes = std::vector<std::uint8_t>;
    virtual void GetResourceAsBytesArray(const std::string& resourceId, std::function<void(const Bytes&)> onSuccess,
                                         std::function<void()> onFailed, int priority) = 0;
};

}  // namespace rateus
