#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace events_core {

// A deep link from outside split into scheme, target and parameters. Only app links count: a
// scheme of word characters followed by "://" and something more, and no web scheme.
class EventDeeplink {
public:
    static constexpr std::string_view ParameterDelimiter = "&";
    static constexpr std::string_view KeyValueDelimiter = "=";
    static constexpr std::string_view ParametersStart = "?";
    static constexpr std::string_view SchemeEnd = ":";
    static constexpr std::size_t SchemeSeparatorLength = 3;
    static constexpr std::string_view EventIdParameter = "eventid";
    // Links longer than this are not looked at.
    static constexpr std::size_t MaxLength = 2048;

    explicit EventDeeplink(std::optional<std::string> deeplink);

    std::optional<std::string> OriginalDeeplink;
    bool IsValid = false;
    std::optional<std::string> UrlScheme;
    std::optional<std::string> Target;
    // Absent when the link has no parameter part; a key without a value maps to none.
    std::optional<std::map<std::string, std::optional<std::string>>> Parameters;

    bool IsParameter(const std::string& key, std::optional<std::string>& value) const;
    bool IsEventIdParameter(std::uint32_t& value) const;

    static bool IsValidLink(std::string_view link);
};

}  // namespace events_core
