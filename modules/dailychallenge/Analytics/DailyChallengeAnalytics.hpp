/*
 * Declares the vocabulary and the senders of the daily challenge analytics. Callers pass enums and
 * plain values to static methods, and the NameOf overloads give the texts that stand for most of
 * those enums in the events. Neither struct can be created, so there is no state to set up and no
 * order of calls to keep. DailyChallengeAnalytics covers the module's own events, and Analytics
 * reports handled failures.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/core/Time/DateTime.hpp"

namespace dailychallenge {

// Apart from ErrorCode, the numbers of the enums here are positions in the name tables behind
// NameOf. They must start at 0 without gaps, and a new or moved enumerator needs the same change
// in its table, or events carry the wrong text.
enum class ShowCalendarPlacement : std::int32_t {
    banner = 0,
    start_screen = 1,
    game_screen = 2,
    win_screen = 3,
    awards = 4
};
enum class LoadingState : std::int32_t { loading = 0, ready = 1, local = 2, error = 3 };
enum class CalendarMoving : std::int32_t { swipe = 0, arrow_tap = 1, show_calendar = 2 };
enum class SelectedDay : std::int32_t { current = 0, past = 1 };
enum class SelectedDayState : std::int32_t { new_ = 0, inprogress = 1, completed = 2 };
enum class PlayClickSource : std::int32_t {
    action_sheet = 0,
    banner = 1,
    calendar = 2,
    win_screen = 3,
    lose_screen = 4
};
enum class PlayClickType : std::int32_t { start = 0, restart = 1 };
enum class LoseScreenAction : std::int32_t { restart = 0, calendar = 1, back = 2 };
enum class PopupReason : std::int32_t { no_internet = 0, no_content = 1, incorrect_date = 2 };
enum class ErrorType : std::int32_t { dc_content = 0, cup = 1, os = 2, dc_content_local = 3 };
enum class ToastScreen : std::int32_t { cup = 0, calendar = 1 };
enum class DailyChallengeToastType : std::int32_t { error = 0, offline = 1 };
// Has no NameOf overload: the number itself opens the message of DailyChallengeError, so
// renumbering changes what is reported. Starting at 1 does no harm, as no table is indexed with
// it.
enum class ErrorCode : std::int32_t {
    CantParseServerTime = 1,
    WriteToFile = 2,
    ApplyUpdates = 3,
    DeleteFile = 4,
    ContentIsNotValid = 5,
    CantParseContent = 6,
    CantParseCdn = 7,
    EmptyCdnList = 8,
    NoExpectedData = 9,
    RequestFailed = 10,
};
enum class HandledExceptionReason : std::int32_t {
    no_data = 0,
    invalid_value = 1,
    parse_error = 2,
    serialize_error = 3,
    no_file = 4,
    read_exception = 5,
    write_exception = 6,
    download_error = 7,
};

// A value outside its enum gives an empty view rather than an error, for this and the other
// overloads.
std::string_view NameOf(ShowCalendarPlacement value);
std::string_view NameOf(LoadingState value);
std::string_view NameOf(CalendarMoving value);
std::string_view NameOf(SelectedDay value);
std::string_view NameOf(SelectedDayState value);
std::string_view NameOf(PlayClickSource value);
std::string_view NameOf(PlayClickType value);
std::string_view NameOf(LoseScreenAction value);
std::string_view NameOf(PopupReason value);
std::string_view NameOf(ErrorType value);
std::string_view NameOf(ToastScreen value);
std::string_view NameOf(DailyChallengeToastType value);
std::string_view NameOf(HandledExceptionReason value);

// The module's "dc_" events; each ends with "module_ver".
struct DailyChallengeAnalytics {
    DailyChallengeAnalytics() = delete;

    // Counted in UTF-16 units, not bytes: a character that takes four bytes in UTF-8 counts as
    // two.
    static constexpr std::size_t MaxCharactersForExceptionMessage = 32;

    // Bundles the arguments of DailyChallengeCalendarPlay so that callers set them by name. Fields
    // left alone report a new, current day started from the calendar.
    struct CalendarPlay {
        SelectedDay day = SelectedDay::current;
        int dayDiff = 0;
        // Only the year and month are sent; the day in the event is a fixed 01.
        core::DateTime month;
        int monthDiff = 0;
        SelectedDayState state = SelectedDayState::new_;
        // Sent with two decimals, as is available, so 0.5 goes out as "0.50". Neither is clamped
        // to a range.
        float progress = 0;
        float available = 0;
        std::optional<std::string> userLevel;
        std::string levelId;
        PlayClickSource source = PlayClickSource::calendar;
        PlayClickType type = PlayClickType::start;
    };

    // local is sent as an empty text.
    static std::string_view GetLoadingStateString(LoadingState state);
    // "{0:0000}_{1:00}" of a unix date value.
    static std::string ConvertDateToAnalyticsEventFormat(std::uint32_t date);

    static void DailyChallengeCalendarShow(ShowCalendarPlacement placement, LoadingState state);
    static void DailyChallengeCalendarInfoShow();
    static void DailyChallengeMonthShow(const core::DateTime& month, CalendarMoving by);
    static void DailyChallengeCalendarPlay(const CalendarPlay& play);
    static void DailyChallengeCupGot(int count, int monthDiff, const core::DateTime& monthYear,
                                     const std::optional<std::string>& userLevel);
    // from and to are unix timestamps, of which the event shows only the year and month.
    static void DailyChallengeDownloadCatalogFinished(std::uint32_t from, std::uint32_t to, bool success,
                                                      std::string_view error);
    static void DailyChallengeDownloadPackStart(std::uint32_t id);
    static void DailyChallengeDownloadPackFinish(std::uint32_t id, bool success, std::string_view error);
    static void DailyChallengeBanner(LoadingState state);
    static void DailyChallengeNoContent(PopupReason reason);
    // The message is the code, ":" and the context, cut to 32 characters.
    static void DailyChallengeError(ErrorCode code, std::string_view context, ErrorType type);
    // A negative completedPercent is allowed and is reported as 0.
    static void DailyChallengeLoseScreen(const std::vector<std::string>& widgets, int completedPercent,
                                         std::string_view levelId, const core::DateTime& month, SelectedDay day,
                                         int dayDiff);
    static void DailyChallengeWinScreen(const std::vector<std::string>& widgets, std::string_view levelId,
                                        const core::DateTime& month, SelectedDay day, int dayDiff);
    static void DailyChallengeLoseScreenClose(const std::vector<std::string>& widgets, LoseScreenAction action);
    static void DailyChallengeToastShow(ToastScreen screen, DailyChallengeToastType type);
};

// The shared failure report of file and data failures, with the module's name and version and
// no "module_ver".
struct Analytics {
    Analytics() = delete;
    // Leaving out object or message drops that parameter from the event; passing an empty string
    // does not.
    static void SendGameHandledException(std::string_view source, HandledExceptionReason reason,
                                         const std::optional<std::string>& object = std::nullopt,
                                         const std::optional<std::string>& message = std::nullopt);
};

}  // namespace dailychallenge
