#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"

namespace events_map {

// The map module's gate to the framework's analytics: every report carries the type "map" and
// the module version.
class MapSimpleAnalytics {
public:
    MapSimpleAnalytics() = delete;

    static constexpr std::string_view EventTypeName = "map";
    static constexpr std::string_view ModuleVersion = "1.2.2";
    using Reason = events_core::EventsCoreAnalytics::ExceptionReason;
    using Text = std::optional<std::string>;

    // "game_handled_exception" with module "map".
    static void HandledException(const Text& source, const Text& subject, const Text& message, Reason reason);
};

}  // namespace events_map
