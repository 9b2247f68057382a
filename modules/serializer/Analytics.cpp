/*
 * Turns a serializer failure into one analytics event, with the Name overloads supplying the event
 * name, parameter keys and reason text. These strings are what gets sent, so changing one changes
 * the reported data.
 */
#include "modules/serializer/Analytics.hpp"

#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace serializer {

std::string_view Analytics::Name(Events) { return "game_handled_exception"; }

std::string_view Analytics::Name(Parameters value) {
    switch (value) {
        case Parameters::module: return "module";
        case Parameters::version: return "version";
        case Parameters::source: return "source";
        case Parameters::reason: return "reason";
        case Parameters::message: return "message";
    }
    // Reached just for a value outside the enum, which yields an empty name.
    return {};
}

std::string_view Analytics::Name(GameHandledException value) {
    return value == GameHandledException::parse_error ? "parse_error" : "serialize_error";
}

void Analytics::SendGameHandledException(std::string_view source, GameHandledException reason,
                                         const std::optional<std::string>& obj, std::string_view message) {
    auto& event = wrappers::QuorvantaAnalytics::Create(Name(Events::game_handled_exception));
    event.AddParam(Name(Parameters::module), ModuleName)
        .AddParam(Name(Parameters::version), ModuleVersion)
        .AddParam(Name(Parameters::source), source)
        .AddParam(Name(Parameters::reason), Name(reason));
    // Sits between reason and message in the sent order. A missing object leaves the key out,
    // while an empty string still sends it.
    if (obj) event.AddParam("object", *obj);
    event.AddParam(Name(Parameters::message), message).Send(false, "SendGameHandledException");
}

}  // namespace serializer
