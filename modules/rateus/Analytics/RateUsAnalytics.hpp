#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rateus {

// The module's analytics vocabulary; each value is sent as its name.
struct RateUsAnalytics {
    enum class Events : std::int32_t {
        rate_us_display = 0,
        rate_us_failed = 1,
        rate_us_action = 2,
        game_handled_exception = 3,
        download_error = 4
    };
    enum class Type : std::int32_t { custom = 0, standart = 1, filtred = 2, feedback = 3 };
    enum class Placement : std::int32_t {
        core = 0,
        dc = 1,
        liveops = 2,
        todaysgoals = 3,
        custom_2 = 4,
        custom_3 = 5,
        filter = 6
    };
    enum class RateFailedReason : std::int32_t {
        level_failed = 0,
        previous_level_failed = 1,
        days_after_rate = 2,
        crash = 3,
        anr = 4,
        no_internet = 5,
        other = 6
    };
    enum class PopupAction : std::int32_t { yes = 0, no = 1, close = 2, stars1 = 3, stars5 = 4, send = 5, cancel = 6 };
    enum class Reason : std::int32_t { planned = 0, extended = 1 };
    enum class LocalizationFailedReason : std::int32_t { read_exception = 0, download_error = 1 };

    static std::string_view Name(Events value);
    static std::string_view Name(Type value);
    static std::string_view Name(Placement value);
    static std::string_view Name(RateFailedReason value);
    static std::string_view Name(PopupAction value);
    static std::string_view Name(Reason value);
    static std::string_view Name(LocalizationFailedReason value);
    // The "action" parameter: the action's name, with the star buttons spelled out.
    static std::string_view ActionText(PopupAction value);

    // The reason of the last display event; the feedback window's display repeats it.
    static inline Reason ReasonType = Reason::planned;

    static void SendDisplay(std::int32_t successCounter, Type type, Placement placement, Reason reason);
    // An empty list becomes [no_internet]; the list is sorted by name in place and sent as
    // "[name,name]".
    static void SendFailed(std::int32_t successCounter, std::vector<RateFailedReason>& reasons, Type type,
                           Placement placement);
    // Without a scenario the event carries no "scenario" parameter.
    static void SendAction(std::int32_t successCounter, Type type, PopupAction action, Placement placement,
                           std::optional<std::string_view> scenario);
    // "game_handled_exception" (read_exception) or "download_error" (download_error) of a
    // downloaded text or font archive.
    static void SendLocalizationError(LocalizationFailedReason reason, std::string_view source,
                                      std::string_view message);
    // The list as sent; an empty list is named by the network: no_internet while it is
    // unreachable, else other (a prompt not due yet, already rated, or switched off).
    static std::string ReasonsText(std::vector<RateFailedReason> reasons);
};

}  // namespace rateus
