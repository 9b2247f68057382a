/*
 * Offers the module's reports as static functions, together with the enums that feed them. A
 * caller passes enum values and plain texts; the functions turn the enums into text with NameOf
 * and send the event at once. They keep no state of their own, so none of them waits for an
 * earlier call.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tournaments {

// Every report of the tournaments module, with its fixed names and parameter order. Events but
// the deep-link and failure reports open with "id" (the tournament's name) and "module_ver".
class TournamentsAnalytics {
public:
    // All members are static; the deleted constructor turns an attempt to make an object into a
    // compile error.
    TournamentsAnalytics() = delete;

    // Reports send the text from NameOf and not the number. A new value needs a case there, or it
    // goes out as an empty name.
    enum class PopupType : std::int32_t {
        tr_event_reward = 0,
        tr_event_next_time = 1,
        tr_event_calibration = 2,
        tr_screen_sum_tab = 3,
        tr_screen_best_tab = 4,
        tr_screen = 5,
        tr_calibration = 6,
        tr_onboarding = 7,
        tr_banner = 8,
        tr_game = 9,
        tr_lb_anim = 10,
        tr_no_connection = 11,
        tr_avatar_reward = 12,
        tr_avatar_prom = 13,
    };
    // Goes out as the "action" parameter of the two screen-action reports.
    enum class CloseAction : std::int32_t {
        play = 0,
        claim = 1,
        collect = 2,
        continue_ = 3,
        ok = 4,
        back = 5,
        close = 6,
        info = 7,
        done = 8,
        retry = 9,
        apply_avatar = 10,
        later_avatar = 11,
    };
    enum class ExceptionReason : std::int32_t {
        no_data = 0,
        invalid_value = 1,
        parse_error = 2,
        no_file = 3,
        read_exception = 4,
        write_exception = 5,
        download_error = 6,
    };

    // The returned views point to string literals, so they stay valid for the whole run.
    static std::string_view NameOf(PopupType type);
    static std::string_view NameOf(CloseAction action);
    static std::string_view NameOf(ExceptionReason reason);

    // gamesCount goes out as "loc" and scoreGroup as "skill_group".
    static void TournamentCalibrationFinish(std::string_view tournamentName, std::int32_t gamesCount,
                                            std::int32_t scoreGroup, std::int32_t timezone);
    // Nothing is sent for the banner.
    static void TournamentScreen(std::string_view tournamentName, PopupType type, std::string_view from,
                                 std::int32_t number);
    // Only for the tutorial popup: the screen name followed by the page number.
    static void TournamentScreenWithStep(std::string_view tournamentName, PopupType type, std::string_view from,
                                         std::int32_t step);
    static void TournamentScreenAction(std::string_view tournamentName, PopupType type, CloseAction action);
    // Appends the step to the screen name for whatever type is passed.
    static void TournamentScreenActionWithStep(std::string_view tournamentName, PopupType type, CloseAction action,
                                               std::int32_t step);
    // Medals and positions arrive as ready text, so any number formatting is up to the caller.
    static void TournamentFinish(std::string_view tournamentName, std::string_view medalSum,
                                 std::string_view positionSum, std::string_view medalBest,
                                 std::string_view positionBest);
    static void DownLoadError(std::string_view tournamentName, std::string_view message);
    static void ContentError(std::string_view tournamentName);
    // "wait" or "active".
    static void NewTournament(std::string_view tournamentName, std::string_view state);
    static void ShowBannerFirst(std::string_view tournamentName);
    // hasTournament is sent as "result".
    static void Deeplink(std::string_view url, bool hasTournament);
    // "object" and "message" only when not empty.
    static void GameHandledException(std::string_view source, ExceptionReason reason, std::string_view subject = {},
                                     std::string_view message = {});
};

}  // namespace tournaments
