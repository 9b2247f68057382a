#pragma once

#include <string>
#include <string_view>

namespace localization {

// Fills "{0}", "{1}" and "{2}" of a text mask that came from a language file (such as the amount
// mask "um_counter_mask"). Language files may be downloaded, so the mask is data and never a
// format string: only those three exact placeholders are replaced, any other or malformed brace
// ("{3}", "{0:N}", "{", "{{0}") stays as it stands apart from an exact placeholder inside it,
// and nothing throws.
std::string FillMask(std::string_view mask, std::string_view arg0, std::string_view arg1 = {},
                     std::string_view arg2 = {});

}  // namespace localization
