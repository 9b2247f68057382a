#pragma once

#include <string_view>

namespace themes {

struct Constants {
    static constexpr std::string_view ModuleVersion = "1.3.0";
    static constexpr std::string_view ModuleShortName = "themes";
    static constexpr std::string_view SaveDirectory = "com.quorvanta.themes";
    static constexpr std::string_view FileSave = "themes";
};

struct ThemesLog {
    static constexpr std::string_view Tag = "[themes]";
    // The module's log stays silent in this configuration.
    static constexpr bool IsLog = false;
};

}  // namespace themes
