#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wrappers {

// The native rate dialog's states, by the names its messages carry.
enum class RateDialogState : std::int32_t { shown = 0, closed = 1, rated = 2, canceled = 3 };

enum class HapticType : std::int32_t {
    Notification_Success = 1,
    Notification_Warning = 2,
    Notification_Failure = 3,
    Impact_Light = 4,
    Impact_Medium = 5,
    Impact_Heavy = 6,
    Selection = 7,
};

std::string_view ToString(RateDialogState state) noexcept;
// The member named exactly `name`, or none.
std::optional<RateDialogState> ParseRateDialogState(std::string_view name) noexcept;

// A language the device prefers, as the native side reports it; a part the report lacks is
// absent.
struct Language {
    std::optional<std::string> Code = std::nullopt, Country = std::nullopt, Variant = std::nullopt,
                               Script = std::nullopt;

    // Code "_" Country, then "_" Script when the script is not empty.
    std::string ToString() const;

    friend bool operator==(const Language&, const Language&) = default;
};

// The native answer of the preferred languages.
struct PreferredLanguages {
    std::vector<Language> Languages;
};

// A message that carries one state text.
struct StateMessage {
    std::string state;
};

}  // namespace wrappers
