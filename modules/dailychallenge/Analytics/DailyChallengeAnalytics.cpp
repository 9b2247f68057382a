/*
 * Turns the daily challenge module's calls into analytics events. Each sender gets an event from
 * QuorvantaAnalytics::Create, adds its parameters and sends it; the "dc_" events finish in
 * SendWithVersion, while SendGameHandledException sends by itself. Enum arguments become texts
 * through the NameOf overloads, which share Pick, and dates, fractions and widget lists go through
 * the small formatters at the top. Apart from the constant name tables, nothing here is kept
 * between calls.
 */
#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"

#include <cstdio>

#include "modules/dailychallenge/Settings/DailyChallengeConstants.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace dailychallenge {

namespace {

using wrappers::QuorvantaAnalytics;

// N is deduced from the table, so the bound follows when names are added. The enum's number is the
// index, which means a table must list its names in the order of the enum's values, starting at 0.
template <class E, std::size_t N>
std::string_view Pick(E value, const std::string_view (&names)[N]) {
    // A negative value becomes a huge unsigned number here, so the single comparison below covers
    // both ends, and an unknown value gives an empty text instead of a read outside the table.
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view();
}

// Call this last: it adds the closing parameter and sends at once, so the event's own parameters
// must already be in.
void SendWithVersion(QuorvantaAnalytics& event) {
    event.AddParam("module_ver", Constants::PackageVersion).Send(false, "DailyChallengeAnalytics");
}

// The format must hold exactly two integer conversions, year first. For March 2024, "%04d_%02d"
// gives "2024_03", "%04d_%02d-01" gives "2024_03-01" and "%04d-%02d-01" gives "2024-03-01". The
// events differ in which one they use, and the date's real day is never sent.
std::string YearMonth(const core::DateTime& date, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, date.Year(), date.Month());
    return text;
}

// Rounds to two decimals, so 0.456 becomes "0.46" and 1 becomes "1.00". A text longer than 31
// characters is cut by snprintf to fit the buffer.
std::string Fixed2(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Keeps the order and any duplicates: "a" and "b" give "a/b", and an empty list gives an empty
// text. Names are not escaped, so one that holds a "/" reads like two.
std::string JoinWidgets(const std::vector<std::string>& widgets) {
    std::string joined;
    for (std::size_t i = 0; i < widgets.size(); ++i) joined += (i ? "/" : "") + widgets[i];
    return joined;
}

// Cuts to `limit` UTF-16 units, never inside a UTF-8 sequence.
std::string CutUtf16(std::string_view text, std::size_t limit) {
    // The limit is measured in units, while i counts bytes; the two drift apart as soon as the
    // text leaves ASCII.
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the sequence: 0x41 means 1 byte, 0xC3 means 2, 0xE2
        // means 3 and 0xF0 means 4. Only 4-byte characters need a surrogate pair in UTF-16, hence
        // the width of 2.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::size_t width = length == 4 ? 2 : 1;
        // Stops before a character that would pass the limit or whose bytes run past the end of
        // the text. With a limit of 32 and 31 units taken, a 4-byte character is left out whole,
        // since 31 + 2 is 33, and the result has 31 units.
        if (units + width > limit || i + length > text.size()) break;
        units += width;
        i += length;
    }
    return std::string(text.substr(0, i));
}

}  // namespace

// The texts in this and the following tables are what the events carry, so editing one changes the
// reported data. The returned views point to string literals and stay valid for the whole run.
std::string_view NameOf(ShowCalendarPlacement v) {
    static const std::string_view n[] = {"banner", "start_screen", "game_screen", "win_screen", "awards"};
    return Pick(v, n);
}
std::string_view NameOf(LoadingState v) {
    static const std::string_view n[] = {"loading", "ready", "local", "error"};
    return Pick(v, n);
}
std::string_view NameOf(CalendarMoving v) {
    static const std::string_view n[] = {"swipe", "arrow_tap", "show_calendar"};
    return Pick(v, n);
}
std::string_view NameOf(SelectedDay v) {
    static const std::string_view n[] = {"current", "past"};
    return Pick(v, n);
}
// The first text is "new", without the underscore that the enumerator needs because new is a C++
// keyword.
std::string_view NameOf(SelectedDayState v) {
    static const std::string_view n[] = {"new", "inprogress", "completed"};
    return Pick(v, n);
}
std::string_view NameOf(PlayClickSource v) {
    static const std::string_view n[] = {"action_sheet", "banner", "calendar", "win_screen", "lose_screen"};
    return Pick(v, n);
}
std::string_view NameOf(PlayClickType v) {
    static const std::string_view n[] = {"start", "restart"};
    return Pick(v, n);
}
std::string_view NameOf(LoseScreenAction v) {
    static const std::string_view n[] = {"restart", "calendar", "back"};
    return Pick(v, n);
}
std::string_view NameOf(PopupReason v) {
    static const std::string_view n[] = {"no_internet", "no_content", "incorrect_date"};
    return Pick(v, n);
}
std::string_view NameOf(ErrorType v) {
    static const std::string_view n[] = {"dc_content", "cup", "os", "dc_content_local"};
    return Pick(v, n);
}
std::string_view NameOf(ToastScreen v) {
    static const std::string_view n[] = {"cup", "calendar"};
    return Pick(v, n);
}
std::string_view NameOf(DailyChallengeToastType v) {
    static const std::string_view n[] = {"error", "offline"};
    return Pick(v, n);
}
std::string_view NameOf(HandledExceptionReason v) {
    static const std::string_view n[] = {"no_data", "invalid_value",  "parse_error",     "serialize_error",
                                         "no_file", "read_exception", "write_exception", "download_error"};
    return Pick(v, n);
}

std::string_view DailyChallengeAnalytics::GetLoadingStateString(LoadingState state) {
    // NameOf(LoadingState::local) still gives "local", so an event has to take its state through
    // this method to get the empty text.
    return state == LoadingState::local ? std::string_view() : NameOf(state);
}

std::string DailyChallengeAnalytics::ConvertDateToAnalyticsEventFormat(std::uint32_t date) {
    return YearMonth(DateTimeExtensions::FromUnixTimestamp(date), "%04d_%02d");
}

void DailyChallengeAnalytics::DailyChallengeCalendarShow(ShowCalendarPlacement placement, LoadingState state) {
    auto& e = QuorvantaAnalytics::Create("dc_calendar_show");
    e.AddParam("from", NameOf(placement)).AddParam("state", GetLoadingStateString(state));
    SendWithVersion(e);
}

void DailyChallengeAnalytics::DailyChallengeCalendarInfoShow() {
    SendWithVersion(QuorvantaAnalytics::Create("dc_calendar_info_show"));
}

void DailyChallengeAnalytics::DailyChallengeMonthShow(const core::DateTime& month, CalendarMoving by) {
    auto& e = QuorvantaAnalytics::Create("dc_calendar_month_show");
    e.AddParam("month", YearMonth(month, "%04d_%02d")).AddParam("by", NameOf(by));
    SendWithVersion(e);
}

// The differences and fractions are formatted to text before they are added. userLevel is handed
// over as an optional, which leaves the empty case to AddParam.
void DailyChallengeAnalytics::DailyChallengeCalendarPlay(const CalendarPlay& p) {
    auto& e = QuorvantaAnalytics::Create("dc_calendar_play");
    e.AddParam("day", NameOf(p.day))
        .AddParam("day_diff", std::to_string(p.dayDiff))
        .AddParam("month", YearMonth(p.month, "%04d_%02d-01"))
        .AddParam("month_diff", std::to_string(p.monthDiff))
        .AddParam("state", NameOf(p.state))
        .AddParam("progress", Fixed2(p.progress))
        .AddParam("available", Fixed2(p.available))
        .AddParam("user_level", p.userLevel)
        .AddParam("level_id", p.levelId)
        .AddParam("source", NameOf(p.source))
        .AddParam("type", NameOf(p.type));
    SendWithVersion(e);
}

void DailyChallengeAnalytics::DailyChallengeCupGot(int count, int monthDiff, const core::DateTime& monthYear,
                                                   const std::optional<std::string>& userLevel) {
    auto& e = QuorvantaAnalytics::Create("dc_calendar_cupGot");
    e.AddParam("count", std::to_string(count))
        .AddParam("month_diff", std::to_string(monthDiff))
        .AddParam("month", YearMonth(monthYear, "%04d_%02d"))
        .AddParam("user_level", userLevel);
    SendWithVersion(e);
}

// Both ends of the range are reduced to year and month. The error is added on success too, so the
// parameter does not depend on the outcome.
void DailyChallengeAnalytics::DailyChallengeDownloadCatalogFinished(std::uint32_t from, std::uint32_t to, bool success,
                                                                    std::string_view error) {
    auto& e = QuorvantaAnalytics::Create("dc_download_catalog_finish");
    e.AddParam("from", ConvertDateToAnalyticsEventFormat(from))
        .AddParam("to", ConvertDateToAnalyticsEventFormat(to))
        .AddParam("success", success ? 1 : 0)
        .AddParam("error", error);
    SendWithVersion(e);
}

void DailyChallengeAnalytics::DailyChallengeDownloadPackStart(std::uint32_t id) {
    auto& e = QuorvantaAnalytics::Create("dc_download_pack_start");
    e.AddParam("id", id);
    SendWithVersion(e);
}

// Carries the same "id" parameter as the start event, which lets the two be matched.
void DailyChallengeAnalytics::DailyChallengeDownloadPackFinish(std::uint32_t id, bool success, std::string_view error) {
    auto& e = QuorvantaAnalytics::Create("dc_download_pack_finish");
    e.AddParam("id", id).AddParam("success", success ? 1 : 0).AddParam("error", error);
    SendWithVersion(e);
}

void DailyChallengeAnalytics::DailyChallengeBanner(LoadingState state) {
    auto& e = QuorvantaAnalytics::Create("dc_banner");
    e.AddParam("state", GetLoadingStateString(state));
    SendWithVersion(e);
}

void DailyChallengeAnalytics::DailyChallengeNoContent(PopupReason reason) {
    auto& e = QuorvantaAnalytics::Create("dc_no_content");
    e.AddParam("reason", NameOf(reason));
    SendWithVersion(e);
}

void DailyChallengeAnalytics::DailyChallengeError(ErrorCode code, std::string_view context, ErrorType type) {
    // RequestFailed with the context "timeout" gives "10:timeout".
    std::string text = std::to_string(static_cast<int>(code)) + ":" + std::string(context);
    // The limit covers the prefix as well: a two-digit code leaves 29 units for the context, a
    // one-digit code 30.
    text = CutUtf16(text, MaxCharactersForExceptionMessage);
    auto& e = QuorvantaAnalytics::Create("dc_error");
    e.AddParam("type", NameOf(type)).AddParam("message", text);
    SendWithVersion(e);
}

void DailyChallengeAnalytics::DailyChallengeLoseScreen(const std::vector<std::string>& widgets, int completedPercent,
                                                       std::string_view levelId, const core::DateTime& month,
                                                       SelectedDay day, int dayDiff) {
    // The type depends only on whether the widget list is empty. A negative percentage is sent as
    // 0, while there is no upper bound: -5 becomes 0 and 120 stays 120.
    auto& e = QuorvantaAnalytics::Create("dc_lose_screen");
    e.AddParam("type", widgets.empty() ? "default" : "widget")
        .AddParam("issue", completedPercent < 0 ? 0 : completedPercent)
        .AddParam("widgets", JoinWidgets(widgets))
        .AddParam("level_id", levelId)
        .AddParam("month", YearMonth(month, "%04d-%02d-01"))
        .AddParam("day", NameOf(day))
        .AddParam("day_diff", std::to_string(dayDiff));
    SendWithVersion(e);
}

void DailyChallengeAnalytics::DailyChallengeWinScreen(const std::vector<std::string>& widgets, std::string_view levelId,
                                                      const core::DateTime& month, SelectedDay day, int dayDiff) {
    auto& e = QuorvantaAnalytics::Create("dc_win_screen");
    e.AddParam("type", widgets.empty() ? "default" : "widget")
        .AddParam("widgets", JoinWidgets(widgets))
        .AddParam("level_id", levelId)
        .AddParam("month", YearMonth(month, "%04d-%02d-01"))
        .AddParam("day", NameOf(day))
        .AddParam("day_diff", std::to_string(dayDiff));
    SendWithVersion(e);
}

// Reports only whether there were widgets, not which ones.
void DailyChallengeAnalytics::DailyChallengeLoseScreenClose(const std::vector<std::string>& widgets,
                                                            LoseScreenAction action) {
    auto& e = QuorvantaAnalytics::Create("dc_lose_screen_close");
    e.AddParam("type", widgets.empty() ? "default" : "widget").AddParam("action", NameOf(action));
    SendWithVersion(e);
}

void DailyChallengeAnalytics::DailyChallengeToastShow(ToastScreen screen, DailyChallengeToastType type) {
    auto& e = QuorvantaAnalytics::Create("dc_toast_show");
    e.AddParam("screen", NameOf(screen)).AddParam("type", NameOf(type));
    SendWithVersion(e);
}

void Analytics::SendGameHandledException(std::string_view source, HandledExceptionReason reason,
                                         const std::optional<std::string>& object,
                                         const std::optional<std::string>& message) {
    auto& e = QuorvantaAnalytics::Create("game_handled_exception");
    e.AddParam("module", Constants::PackageName)
        .AddParam("version", Constants::PackageVersion)
        .AddParam("source", source)
        .AddParam("reason", NameOf(reason));
    // Without a value the parameter is left out altogether, while an empty string is still added.
    // The message is not shortened here, unlike the one in DailyChallengeError.
    if (object) e.AddParam("object", *object);
    if (message) e.AddParam("message", *message);
    e.Send(false, "SendGameHandledException");
}

}  // namespace dailychallenge
