#include "modules/events_map/MapSimple/Analytics/MapSimpleAnalytics.hpp"

namespace events_map {

void MapSimpleAnalytics::HandledException(const Text& source, const Text& subject, const Text& message, Reason reason) {
    events_core::EventsCoreAnalytics::GameHandledException(EventTypeName, ModuleVersion, source, reason, subject,
                                                           message);
}

}  // namespace events_map
