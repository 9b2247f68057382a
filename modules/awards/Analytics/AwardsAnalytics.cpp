/*
 * Builds and sends the awards module's analytics events. Each sender creates an event under the
 * name NameOf gives for its enum value, adds its parameters, and sends it last, passing its own
 * method name along. Nothing is kept here between calls. The NameOf texts are what goes into the
 * events, so changing one changes the reported data.
 */
#include "modules/awards/Analytics/AwardsAnalytics.hpp"

#include "modules/awards/Constants.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace awards {

std::string_view NameOf(AwardsAnalyticsEvents value) {
    switch (value) {
        case AwardsAnalyticsEvents::g_awards_open: return "g_awards_open";
        case AwardsAnalyticsEvents::g_awards_action: return "g_awards_action";
        case AwardsAnalyticsEvents::awards_toast_show: return "awards_toast_show";
        case AwardsAnalyticsEvents::game_handled_exception: return "game_handled_exception";
    }
    // Reached only by a value outside the enumerators, such as a cast integer, and gives an empty
    // name. With no default case, compilers can warn when a new enumerator is not handled.
    return {};
}

std::string_view NameOf(AwardsActions value) {
    switch (value) {
        case AwardsActions::back: return "back";
        case AwardsActions::dc_calendar: return "dc_calendar";
        case AwardsActions::retry: return "retry";
    }
    return {};
}

// Anything other than offline is reported as error, so a new toast type would be too until it gets
// its own branch.
std::string_view NameOf(ToastType value) { return value == ToastType::offline ? "offline" : "error"; }

std::string_view NameOf(GameHandledException value) {
    switch (value) {
        case GameHandledException::invalid_value: return "invalid_value";
        case GameHandledException::parse_error: return "parse_error";
        case GameHandledException::serialize_error: return "serialize_error";
        case GameHandledException::read_exception: return "read_exception";
        case GameHandledException::write_exception: return "write_exception";
    }
    return {};
}

namespace {

void AddVersion(wrappers::QuorvantaAnalytics& event) { event.AddParam("module_ver", Constants::VersionStr); }

}  // namespace

void Analytics::Open() {
    // Held by reference, so the version and the Send act on the very event that Create returned.
    auto& event = wrappers::QuorvantaAnalytics::Create(NameOf(AwardsAnalyticsEvents::g_awards_open));
    AddVersion(event);
    event.Send(false, "Open");
}

void Analytics::Action(AwardsActions action) {
    auto& event = wrappers::QuorvantaAnalytics::Create(NameOf(AwardsAnalyticsEvents::g_awards_action));
    event.AddParam("action", NameOf(action));
    AddVersion(event);
    event.Send(false, "Action");
}

void Analytics::ToastShow(ToastType type) {
    auto& event = wrappers::QuorvantaAnalytics::Create(NameOf(AwardsAnalyticsEvents::awards_toast_show));
    event.AddParam("type", NameOf(type));
    AddVersion(event);
    event.Send(false, "ToastShow");
}

void Analytics::SendGameHandledException(std::string_view source, GameHandledException reason,
                                         const std::optional<std::string>& obj,
                                         const std::optional<std::string>& message) {
    auto& event = wrappers::QuorvantaAnalytics::Create(NameOf(AwardsAnalyticsEvents::game_handled_exception));
    // The version goes out under the key version here, not module_ver as in the other events, so
    // AddVersion is not used.
    event.AddParam("module", Constants::PackageShortName)
        .AddParam("version", Constants::VersionStr)
        .AddParam("source", source)
        .AddParam("reason", NameOf(reason));
    // An absent optional leaves its parameter out altogether, while a present but empty string is
    // still added.
    if (obj) event.AddParam("object", *obj);
    if (message) event.AddParam("message", *message);
    event.Send(false, "SendGameHandledException");
}

}  // namespace awards
