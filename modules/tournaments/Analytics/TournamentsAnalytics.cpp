/*
 * Builds the module's analytics events as chains of named parameters and sends them. Basic opens
 * the reports that belong to a tournament with the same two parameters, and the NameOf overloads
 * turn enum values into the text that goes out. No state is kept here between calls: a report is
 * created, filled and sent within one function, so the order of the AddParam calls is the order in
 * which the parameters are handed over.
 */
#include "modules/tournaments/Analytics/TournamentsAnalytics.hpp"

#include "modules/tournaments/Constants.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace tournaments {

namespace {

using wrappers::QuorvantaAnalytics;

// Common start of the reports tied to a tournament. It returns a reference so that the caller can
// go on with the chain; nothing is sent until the caller reaches Send.
QuorvantaAnalytics& Basic(std::string_view event, std::string_view tournamentName) {
    return QuorvantaAnalytics::Create(event)
        .AddParam("id", tournamentName)
        .AddParam("module_ver", Constants::ModuleVersion);
}

}  // namespace

// Gives the "screen" value of a report. Renaming an enumerator does not change what is sent unless
// its string here is changed too.
std::string_view TournamentsAnalytics::NameOf(PopupType type) {
    switch (type) {
        case PopupType::tr_event_reward: return "tr_event_reward";
        case PopupType::tr_event_next_time: return "tr_event_next_time";
        case PopupType::tr_event_calibration: return "tr_event_calibration";
        case PopupType::tr_screen_sum_tab: return "tr_screen_sum_tab";
        case PopupType::tr_screen_best_tab: return "tr_screen_best_tab";
        case PopupType::tr_screen: return "tr_screen";
        case PopupType::tr_calibration: return "tr_calibration";
        case PopupType::tr_onboarding: return "tr_onboarding";
        case PopupType::tr_banner: return "tr_banner";
        case PopupType::tr_game: return "tr_game";
        case PopupType::tr_lb_anim: return "tr_lb_anim";
        case PopupType::tr_no_connection: return "tr_no_connection";
        case PopupType::tr_avatar_reward: return "tr_avatar_reward";
        case PopupType::tr_avatar_prom: return "tr_avatar_prom";
    }
    // Reached by a number cast to the enum that matches no enumerator; the name is then an empty
    // view.
    return {};
}

// There is no default case, so a compiler can warn when a new action has no text here.
std::string_view TournamentsAnalytics::NameOf(CloseAction action) {
    switch (action) {
        case CloseAction::play: return "play";
        case CloseAction::claim: return "claim";
        case CloseAction::collect: return "collect";
        // continue is a C++ keyword, hence the underscore in the enumerator; the sent text has
        // none.
        case CloseAction::continue_: return "continue";
        case CloseAction::ok: return "ok";
        case CloseAction::back: return "back";
        case CloseAction::close: return "close";
        case CloseAction::info: return "info";
        case CloseAction::done: return "done";
        case CloseAction::retry: return "retry";
        case CloseAction::apply_avatar: return "apply_avatar";
        case CloseAction::later_avatar: return "later_avatar";
    }
    return {};
}

// Gives the "reason" value of GameHandledException.
std::string_view TournamentsAnalytics::NameOf(ExceptionReason reason) {
    switch (reason) {
        case ExceptionReason::no_data: return "no_data";
        case ExceptionReason::invalid_value: return "invalid_value";
        case ExceptionReason::parse_error: return "parse_error";
        case ExceptionReason::no_file: return "no_file";
        case ExceptionReason::read_exception: return "read_exception";
        case ExceptionReason::write_exception: return "write_exception";
        case ExceptionReason::download_error: return "download_error";
    }
    return {};
}

void TournamentsAnalytics::TournamentCalibrationFinish(std::string_view tournamentName, std::int32_t gamesCount,
                                                       std::int32_t scoreGroup, std::int32_t timezone) {
    // The three values are passed as numbers, while the calibration number in TournamentScreen
    // goes out as text.
    Basic("tournaments_calibration_finish", tournamentName)
        .AddParam("loc", gamesCount)
        .AddParam("skill_group", scoreGroup)
        .AddParam("time_zone", timezone)
        .Send(false, "TournamentCalibrationFinish");
}

void TournamentsAnalytics::TournamentScreen(std::string_view tournamentName, PopupType type, std::string_view from,
                                            std::int32_t number) {
    // Leaves before Basic runs, so for the banner no event is even created.
    if (type == PopupType::tr_banner) return;
    // Held by reference because one more parameter may follow before the send.
    auto& event =
        Basic("tournaments_screen", tournamentName).AddParam("screen", NameOf(type)).AddParam("placement", from);
    // For other screens the number argument is ignored. With tr_calibration and number 3 the event
    // carries "number" = "3" after "placement".
    if (type == PopupType::tr_calibration) event.AddParam("number", std::to_string(number));
    event.Send(false, "TournamentScreen");
}

void TournamentsAnalytics::TournamentScreenWithStep(std::string_view tournamentName, PopupType type,
                                                    std::string_view from, std::int32_t step) {
    // Other types are dropped without a report, unlike in TournamentScreenActionWithStep, which
    // takes any type.
    if (type != PopupType::tr_onboarding) return;
    // Shares its event name with TournamentScreen; step 2 gives the screen "tr_onboarding2".
    Basic("tournaments_screen", tournamentName)
        .AddParam("screen", std::string(NameOf(type)) + std::to_string(step))
        .AddParam("placement", from)
        .Send(false, "TournamentScreenWithStep");
}

void TournamentsAnalytics::TournamentScreenAction(std::string_view tournamentName, PopupType type, CloseAction action) {
    // No type is filtered out here: an action on the banner is reported although TournamentScreen
    // skips the banner itself.
    Basic("tournaments_screen_action", tournamentName)
        .AddParam("action", NameOf(action))
        .AddParam("screen", NameOf(type))
        .Send(false, "TournamentScreenAction");
}

void TournamentsAnalytics::TournamentScreenActionWithStep(std::string_view tournamentName, PopupType type,
                                                          CloseAction action, std::int32_t step) {
    // The joined screen text is a temporary that lives until the whole statement, Send included,
    // has ended. Step 0 adds a "0", so the suffix is present for every step.
    Basic("tournaments_screen_action", tournamentName)
        .AddParam("action", NameOf(action))
        .AddParam("screen", std::string(NameOf(type)) + std::to_string(step))
        .Send(false, "TournamentScreenActionWithStep");
}

void TournamentsAnalytics::TournamentFinish(std::string_view tournamentName, std::string_view medalSum,
                                            std::string_view positionSum, std::string_view medalBest,
                                            std::string_view positionBest) {
    // The results for sum and best go out in one event. The four texts share a type, so swapped
    // arguments would compile and be sent under the wrong names.
    Basic("tournaments_finish", tournamentName)
        .AddParam("award_sum", medalSum)
        .AddParam("place_sum", positionSum)
        .AddParam("award_best", medalBest)
        .AddParam("place_best", positionBest)
        .Send(false, "TournamentFinish");
}

void TournamentsAnalytics::DownLoadError(std::string_view tournamentName, std::string_view message) {
    // The message is sent even when it is empty, unlike in GameHandledException. ContentError uses
    // the same "content" value, so the event name is what tells the two apart.
    Basic("tournaments_download_error", tournamentName)
        .AddParam("content", "resources")
        .AddParam("message", message)
        .Send(false, "DownLoadError");
}

void TournamentsAnalytics::ContentError(std::string_view tournamentName) {
    Basic("tournaments_content_error", tournamentName).AddParam("content", "resources").Send(false, "ContentError");
}

void TournamentsAnalytics::NewTournament(std::string_view tournamentName, std::string_view state) {
    // The state is sent as given, with no check against the expected words.
    Basic("tournaments_new", tournamentName).AddParam("state", state).Send(false, "NewTournament");
}

void TournamentsAnalytics::ShowBannerFirst(std::string_view tournamentName) {
    Basic("tournaments_show_banner_first", tournamentName).Send(false, "ShowBannerFirst");
}

void TournamentsAnalytics::Deeplink(std::string_view url, bool hasTournament) {
    // Created without Basic, as a link may lead to no tournament. The bool goes out as the number
    // 1 or 0.
    QuorvantaAnalytics::Create("tournaments_deeplink")
        .AddParam("url", url)
        .AddParam("result", hasTournament ? 1 : 0)
        .Send(false, "Deeplink");
}

void TournamentsAnalytics::GameHandledException(std::string_view source, ExceptionReason reason,
                                                std::string_view subject, std::string_view message) {
    // Also built without Basic; the module is named by "module" and "version" instead.
    auto& event = QuorvantaAnalytics::Create("game_handled_exception")
                      .AddParam("source", source)
                      .AddParam("reason", NameOf(reason))
                      .AddParam("module", Constants::ModuleName)
                      .AddParam("version", Constants::ModuleVersion);
    // Empty texts are left out rather than sent as empty values, so a call with just a source and
    // a reason sends four parameters.
    if (!subject.empty()) event.AddParam("object", subject);
    if (!message.empty()) event.AddParam("message", message);
    event.Send(false, "GameHandledException");
}

}  // namespace tournaments
