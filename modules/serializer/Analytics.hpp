#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace serializer {

// The serializer's failure reports. Member names are sent as text.
struct Analytics {
    Analytics() = delete;

    enum class Events { game_handled_exception = 0 };
    enum class Parameters { module = 0, version = 1, source = 2, reason = 3, message = 4 };
    enum class GameHandledException { parse_error = 0, serialize_error = 1 };

    static constexpr std::string_view ModuleName = "serializer";
    static constexpr std::string_view ModuleVersion = "1.4.0";

    static std::string_view Name(Events value);
    static std::string_view Name(Parameters value);
    static std::string_view Name(GameHandledException value);

    // Sends "game_handled_exception" with module, version, source, reason, the object when there
    // is one, and the message.
    static void SendGameHandledException(std::string_view source, GameHandledException reason,
                                         const std::optional<std::string>& obj, std::string_view message);
};

}  // namespace serializer
