#pragma once

#include <cstdint>
#include <string_view>

namespace localization {

struct Constants {
    static constexpr std::string_view ModuleName = "localization";
    static constexpr std::string_view Version = "2.4.1";

    struct DataModel {
        static constexpr std::uint16_t LocalizationDataContainerId = 1;
        static constexpr std::uint8_t LocalizationDataClassId = 1;
        static constexpr std::uint8_t LocalizationItemClassId = 2;
    };

    // Language files come from downloads too: a JSON text longer than this is refused unread.
    static constexpr std::size_t MaxJsonFileBytes = 4u << 20;
};

struct Log {
    static constexpr std::string_view Tag = "[Localization]";
};

}  // namespace localization
