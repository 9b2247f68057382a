/*
 * Builds one analytics event for a handled exception and sends it. A missing source or subject
 * goes out as an empty string, while a missing or empty message leaves its parameter out.
 */
#include "modules/localization/LocalizationAnalytics.hpp"

#include "modules/localization/Constants.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace localization {

void LocalizationAnalytics::SendHandledException(const std::optional<std::string>& source, ExceptionReason reason,
                                                 const std::optional<std::string>& subject,
                                                 const std::optional<std::string>& message) {
    // Creation, the string copies and sending can each fail, so all of them are inside the try. A
    // failed report is dropped without a log entry here.
    try {
        auto& event = wrappers::QuorvantaAnalytics::Create(wrappers::analytics_constants::HandledExceptionEvent);
        event.AddParam("module", Constants::ModuleName)
            .AddParam("version", Constants::Version)
            .AddParam("source", source.value_or(std::string()))
            .AddParam("reason", wrappers::ToString(reason))
            .AddParam("subject", subject.value_or(std::string()));
        if (message && !message->empty()) event.AddParam("message", *message);
        event.Send(false, "SendHandledException");
    } catch (...) {}
}

}  // namespace localization
