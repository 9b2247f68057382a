/*
 * Names the awards module's analytics events with their actions, toast types and exception
 * reasons, and declares the static senders that take these values. NameOf gives each enum a text
 * form.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace awards {

enum class AwardsAnalyticsEvents {
    g_awards_open = 0,
    g_awards_action = 1,
    awards_toast_show = 2,
    game_handled_exception = 3
};
enum class AwardsActions { back = 0, dc_calendar = 1, retry = 2 };
enum class ToastType { offline = 0, error = 1 };
enum class GameHandledException {
    invalid_value = 0,
    parse_error = 1,
    serialize_error = 2,
    read_exception = 3,
    write_exception = 4
};

// The scoped enum type picks the overload, so AwardsActions::back and ToastType::offline, both 0,
// cannot be mixed up.
std::string_view NameOf(AwardsAnalyticsEvents value);
std::string_view NameOf(AwardsActions value);
std::string_view NameOf(ToastType value);
std::string_view NameOf(GameHandledException value);

// Every event the awards module sends; all go without the consent parameters.
class Analytics {
public:
    // The class holds no state and has only static functions, so no object of it can be made.
    Analytics() = delete;

    static void Open();
    static void Action(AwardsActions action);
    static void ToastShow(ToastType type);
    // "object" and "message" are sent only when given.
    static void SendGameHandledException(std::string_view source, GameHandledException reason,
                                         const std::optional<std::string>& obj = std::nullopt,
                                         const std::optional<std::string>& message = std::nullopt);
};

}  // namespace awards
