/*
 * Holds the module name and version that Analytics sends with handled failures.
 */
#pragma once

#include <string_view>

namespace zellbanners {

struct Constants {
    static constexpr std::string_view ModuleName = "com.quorvanta.zellbanners";
    static constexpr std::string_view ModuleVersion = "1.0.0";
};

}  // namespace zellbanners
