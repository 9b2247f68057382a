#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace localization {

// The countdown text of two units, "2d 23h": the larger amount and its unit, a space, the smaller
// amount in two digits and its unit. Units are the language's texts as read from its file (not
// shaped). A right-to-left line is composed in reading order and then laid out for display as a
// whole, so the amounts keep their places next to their units whatever script the units are in.
// Writes into `out` (its storage is reused: a refreshed timer does not allocate in left-to-right
// languages).
void FormatTimerText(std::string& out, std::int64_t first, std::string_view firstUnit, std::int64_t second,
                     std::string_view secondUnit, bool rightToLeft, bool hinduDigits);

}  // namespace localization
