/*
 * Copies the mask in one pass from left to right and puts the arguments in as it goes. Inserted
 * text is not scanned again, so an argument holding "{1}" appears as it is.
 */
#include "modules/localization/Extensions/MaskFormat.hpp"

namespace localization {

std::string FillMask(std::string_view mask, std::string_view arg0, std::string_view arg1, std::string_view arg2) {
    const std::string_view args[3] = {arg0, arg1, arg2};
    std::string out;
    out.reserve(mask.size() + arg0.size() + arg1.size() + arg2.size());
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == '{' && i + 2 < mask.size() && mask[i + 2] == '}' && mask[i + 1] >= '0' && mask[i + 1] <= '2') {
            out += args[mask[i + 1] - '0'];
            i += 2;
            continue;
        }
        out += mask[i];
    }
    return out;
}

}  // namespace localization
