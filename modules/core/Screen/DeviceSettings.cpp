/*
 * Counts the allowed orientations and writes them out as short text.
 */
#include "modules/core/Screen/DeviceSettings.hpp"

namespace core {

bool DeviceSettings::IsAnyRotations() const {
    // Each allowed orientation adds 1: Portrait and LandscapeLeft give 2, which is true, while
    // Portrait alone gives 1, which is false.
    return static_cast<int>(Portrait) + static_cast<int>(PortraitUpsideDown) + static_cast<int>(LandscapeLeft) +
               static_cast<int>(LandscapeRight) >
           1;
}

std::string DeviceSettings::ToString() const {
    // The platform's text of a boolean is capitalised.
    auto text = [](bool value) { return value ? "True" : "False"; };
    return std::string(R"({"p":)") + text(Portrait) + R"(,"pud":)" + text(PortraitUpsideDown) + R"(,"le":)" +
           text(LandscapeLeft) + R"(,"lr":)" + text(LandscapeRight) + "}";
}

}  // namespace core
