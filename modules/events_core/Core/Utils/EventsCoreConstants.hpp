#pragma once

#include <string_view>

namespace events_core::Constants {

struct Common {
    static constexpr std::string_view ModuleName = "events.core";
    static constexpr std::string_view Version = "1.9.0";
};

struct Config {
    // The framework's remote switch: it runs only when the value is EnabledValue.
    static constexpr std::string_view EnableKey = "events_core_enabled";
    static constexpr int EnableDefaultValue = 1;
    static constexpr int EnabledValue = 1;
};

struct Path {
    static constexpr std::string_view ModuleDirectory = "com.quorvanta.events.core";
    static constexpr std::string_view MasterConfigFile = "master_config";
    static constexpr std::string_view PackagesRegistryFile = "packages";
    static constexpr std::string_view PackagesDirectorySave = "packages-save";
    static constexpr std::string_view PackagesDirectoryUpdate = "packages-update";
};

struct Errors {
    static constexpr std::string_view PackageKey = "package";
    static constexpr std::string_view PackagesRegistryKey = "packages_registry";
    static constexpr std::string_view ConfigKey = "config";
};

struct Conditions {
    // The hour of the day at which day-count conditions open.
    static constexpr int StartHour = 7;
};

}  // namespace events_core::Constants
