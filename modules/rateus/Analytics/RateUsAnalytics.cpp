/*
 * Builds and sends the analytics events of the rate-us popup: shown, not shown, acted on, and
 * failed localization. Each Send method turns its enums into text through the Name overloads,
 * chains them as parameters onto a new event and ends with Send, which takes the same arguments
 * throughout. The texts are written by hand, so renaming an enumerator does not change what is
 * sent, while editing a string does. The only state written here is ReasonType, set by
 * SendDisplay.
 */
#include "modules/rateus/Analytics/RateUsAnalytics.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "modules/rateus/RateUsConstants.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace rateus {

namespace {
constexpr std::string_view kCaller = "RateUsAnalytics";
}

// The switch has no default, so compilers can warn when an enumerator is added without a name. A
// value outside the enum falls through to an empty text.
std::string_view RateUsAnalytics::Name(Events value) {
    switch (value) {
        case Events::rate_us_display: return "rate_us_display";
        case Events::rate_us_failed: return "rate_us_failed";
        case Events::rate_us_action: return "rate_us_action";
        case Events::game_handled_exception: return "game_handled_exception";
        case Events::download_error: return "download_error";
    }
    return {};
}

// These texts go out letter for letter as the "type" parameter, so a changed spelling is a changed
// value for whoever reads the events.
std::string_view RateUsAnalytics::Name(Type value) {
    switch (value) {
        case Type::custom: return "custom";
        case Type::standart: return "standart";
        case Type::filtred: return "filtred";
        case Type::feedback: return "feedback";
    }
    return {};
}

std::string_view RateUsAnalytics::Name(Placement value) {
    switch (value) {
        case Placement::core: return "core";
        case Placement::dc: return "dc";
        case Placement::liveops: return "liveops";
        case Placement::todaysgoals: return "todaysgoals";
        case Placement::custom_2: return "custom_2";
        case Placement::custom_3: return "custom_3";
        case Placement::filter: return "filter";
    }
    return {};
}

// Unlike the overloads above, an unknown value gives "other" and not an empty text. ReasonsText
// also sorts by these names, so changing one can reorder the list it sends.
std::string_view RateUsAnalytics::Name(RateFailedReason value) {
    switch (value) {
        case RateFailedReason::level_failed: return "level_failed";
        case RateFailedReason::previous_level_failed: return "previous_level_failed";
        case RateFailedReason::days_after_rate: return "days_after_rate";
        case RateFailedReason::crash: return "crash";
        case RateFailedReason::anr: return "anr";
        case RateFailedReason::no_internet: return "no_internet";
        case RateFailedReason::other: return "other";
    }
    return "other";
}

std::string_view RateUsAnalytics::Name(PopupAction value) {
    switch (value) {
        case PopupAction::yes: return "yes";
        case PopupAction::no: return "no";
        case PopupAction::close: return "close";
        case PopupAction::stars1: return "stars1";
        case PopupAction::stars5: return "stars5";
        case PopupAction::send: return "send";
        case PopupAction::cancel: return "cancel";
    }
    return {};
}

// Two-way choice: a value other than extended is reported as "planned".
std::string_view RateUsAnalytics::Name(Reason value) { return value == Reason::extended ? "extended" : "planned"; }

std::string_view RateUsAnalytics::Name(LocalizationFailedReason value) {
    return value == LocalizationFailedReason::download_error ? "download_error" : "read_exception";
}

// Replaces the names of the two star actions with readable ranges, so stars1 is sent as "1-4
// stars"; other actions keep their plain name. SendAction uses this and not Name.
std::string_view RateUsAnalytics::ActionText(PopupAction value) {
    if (value == PopupAction::stars1) return "1-4 stars";
    if (value == PopupAction::stars5) return "5 stars";
    return Name(value);
}

void RateUsAnalytics::SendDisplay(std::int32_t successCounter, Type type, Placement placement, Reason reason) {
    // Stored before the event is built, so the reason of the latest display remains available
    // after the call.
    ReasonType = reason;
    wrappers::QuorvantaAnalytics::Create(Name(Events::rate_us_display))
        .AddParam("game_number_complete", std::to_string(successCounter))
        .AddParam("type", Name(type))
        .AddParam("placement", Name(placement))
        .AddParam("module_ver", Constants::ModuleVersion)
        .AddParam("reason", Name(reason))
        .Send(false, kCaller);
}

// Gives the reasons as a bracketed list without quotes or spaces: level_failed and crash become
// "[crash,level_failed]". Duplicates are kept. The list is never "[]", because an empty input gets
// one reason chosen by the network state, such as "[no_internet]" when the network is not
// reachable.
std::string RateUsAnalytics::ReasonsText(std::vector<RateFailedReason> reasons) {
    // A copy: a reason made up for one report must not stay in the controller's list for the next.
    if (reasons.empty())
        reasons.push_back(engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable
                              ? RateFailedReason::no_internet
                              : RateFailedReason::other);
    // By name, which is also the order the conditions are checked in.
    std::sort(reasons.begin(), reasons.end(), [](RateFailedReason a, RateFailedReason b) { return Name(a) < Name(b); });
    std::string text = "[";
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        // The comma goes before each item except the first, so none trails at the end.
        if (i) text += ',';
        text += Name(reasons[i]);
    }
    return text + "]";
}

void RateUsAnalytics::SendFailed(std::int32_t successCounter, std::vector<RateFailedReason>& reasons, Type type,
                                 Placement placement) {
    // Passed by value, so the caller's list keeps its order and contents although the parameter
    // here is a non-const reference.
    const std::string list = ReasonsText(reasons);
    wrappers::QuorvantaAnalytics::Create(Name(Events::rate_us_failed))
        .AddParam("game_number_complete", std::to_string(successCounter))
        .AddParam("reason", list)
        .AddParam("type", Name(type))
        .AddParam("placement", Name(placement))
        .AddParam("module_ver", Constants::ModuleVersion)
        .Send(false, kCaller);
}

void RateUsAnalytics::SendAction(std::int32_t successCounter, Type type, PopupAction action, Placement placement,
                                 std::optional<std::string_view> scenario) {
    // The event is held by reference instead of being sent in one chain, because the scenario may
    // still have to be added before Send.
    auto& event = wrappers::QuorvantaAnalytics::Create(Name(Events::rate_us_action))
                      .AddParam("game_number_complete", std::to_string(successCounter))
                      .AddParam("type", Name(type))
                      .AddParam("action", ActionText(action))
                      .AddParam("placement", Name(placement))
                      .AddParam("module_ver", Constants::ModuleVersion);
    // Without a scenario the parameter is left out altogether; an empty but present one is still
    // added.
    if (scenario) event.AddParam("scenario", *scenario);
    event.Send(false, kCaller);
}

void RateUsAnalytics::SendLocalizationError(LocalizationFailedReason reason, std::string_view source,
                                            std::string_view message) {
    // The reason selects the event as well as a parameter: a failed download goes out as
    // "download_error", and a read exception as "game_handled_exception" with the reason
    // "read_exception".
    const Events event =
        reason == LocalizationFailedReason::download_error ? Events::download_error : Events::game_handled_exception;
    // The version goes under the key "version" here, next to "module", while the rate-us events
    // above use "module_ver".
    wrappers::QuorvantaAnalytics::Create(Name(event))
        .AddParam("module", Constants::ModuleName)
        .AddParam("version", Constants::ModuleVersion)
        .AddParam("source", source)
        .AddParam("reason", Name(reason))
        .AddParam("message", message)
        .Send(false, kCaller);
}

}  // namespace rateus
