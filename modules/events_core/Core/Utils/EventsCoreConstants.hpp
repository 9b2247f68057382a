#pragma once

#include <string_view>

namespace events_core::Constants {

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
};

struct Conditions {
    // The hour of the day at which day-count conditions open.
    static constexpr int StartHour = 7;
};

}  // namespace events_core::Constants
