/*
 * Builds handled-exception events and sends them through QuorvantaAnalytics. The game and module
 * variants both end in SendCustomHandledException, which adds the parameters and sends the event.
 */
#include "modules/wrappers/Analytics/AnalyticsEvents.hpp"

#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace wrappers {

// Fixes the module to "game" and passes no version, so that parameter is left out of the event.
void AnalyticsEvents::SendGameHandledException(std::string_view source, GameHandledReason reason,
                                               const std::optional<std::string>& obj,
                                               const std::optional<std::string>& message) {
    SendCustomHandledException("game", source, ToString(reason), obj, message, std::nullopt);
}

void AnalyticsEvents::SendModuleHandledException(std::string_view module, std::string_view source,
                                                 std::string_view reason, const std::optional<std::string>& obj,
                                                 const std::optional<std::string>& message,
                                                 const std::optional<std::string>& version) {
    SendCustomHandledException(module, source, reason, obj, message, version);
}

void AnalyticsEvents::SendCustomHandledException(std::string_view module, std::string_view source,
                                                 std::string_view reason, const std::optional<std::string>& obj,
                                                 const std::optional<std::string>& message,
                                                 const std::optional<std::string>& version) {
    // Held by reference, so the parameters go into the very object that Create returned and that
    // Send is called on.
    auto& event = QuorvantaAnalytics::Create(analytics_constants::HandledExceptionEvent);
    event.AddParam("module", module).AddParam("source", source).AddParam("reason", reason);
    // An absent optional adds no parameter, while a present but empty string still does. With just
    // a message given, the event carries module, source, reason and message.
    if (version) event.AddParam("version", std::string_view(*version));
    // Object and message are filtered as free text; module, source, reason and version are added
    // as they come.
    if (obj) event.AddParam("object", QuorvantaAnalytics::RemoveInvalidJsonFieldSymbols(*obj));
    if (message) event.AddParam("message", QuorvantaAnalytics::RemoveInvalidJsonFieldSymbols(*message));
    event.Send(false, "SendCustomHandledException");
}

void AnalyticsEvents::SendWrapperException(std::string_view, HandledExceptionReason, const std::optional<std::string>&,
                                           const std::optional<std::string>&) {}

}  // namespace wrappers
