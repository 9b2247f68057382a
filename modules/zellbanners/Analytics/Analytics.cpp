/*
 * Adds the module's name and version to a failure report and passes it on to QuorvantaAnalytics;
 * source, reason, object and message go through unchanged, and empty optionals stay empty.
 */
#include "modules/zellbanners/Analytics/Analytics.hpp"

#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/zellbanners/Analytics/Constants.hpp"

namespace zellbanners {

void Analytics::HandledException(std::string_view source, wrappers::HandledExceptionReason reason,
                                 const std::optional<std::string>& obj, const std::optional<std::string>& message) {
    wrappers::QuorvantaAnalytics::HandledException(Constants::ModuleName, source, reason,
                                                   std::string(Constants::ModuleVersion), obj, message);
}

}  // namespace zellbanners
