/*
 * Holds the value that describes one handled failure: where it arose, a numbered reason, and
 * optional object and message texts. Equality compares all four fields, and both the emptiness
 * test and use as a hash key rest on it.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "base/Result.hpp"

namespace game {

enum class GameHandledExceptionReason : std::int32_t {
    no_data = 0,
    invalid_value = 1,
    converting_exception = 2,
    no_file = 3,
    read_exception = 4,
    write_exception = 5,
    download_error = 6,
    invalid_usage = 7,
    threading_exception = 8,
    logic_error = 9,
};

// Inside the struct below, the member of the same name hides this function, so a call there has to
// be written `game::ToString`.
std::string_view ToString(GameHandledExceptionReason reason) noexcept;

// One handled failure of the game, as it is reported. The default value is `Empty()`.
struct GameHandledExceptionData {
    std::optional<std::string> Source;
    // `no_data` is the default and also a reason in its own right, so it does not mark a value as
    // empty: one with a source and `no_data` still differs from `Empty()`.
    GameHandledExceptionReason Reason = GameHandledExceptionReason::no_data;
    std::optional<std::string> Obj;
    std::optional<std::string> Message;

    GameHandledExceptionData() = default;
    GameHandledExceptionData(std::string source, GameHandledExceptionReason reason, std::string message);
    // The message is the error's summary cut to 128 characters.
    GameHandledExceptionData(std::string source, GameHandledExceptionReason reason, const base::Error& exception);
    GameHandledExceptionData(std::string source, GameHandledExceptionReason reason, std::string obj,
                             std::string message);
    GameHandledExceptionData(std::string source, GameHandledExceptionReason reason, std::string obj,
                             const base::Error& exception);

    static const GameHandledExceptionData& Empty();
    bool IsEmpty() const { return *this == Empty(); }
    // Five lines, for logs.
    std::string ToString() const;

    friend bool operator==(const GameHandledExceptionData&, const GameHandledExceptionData&) = default;
};

}  // namespace game

// Must agree with `operator==`: equal values have to give equal hashes, or unordered containers
// lose entries.
template <>
struct std::hash<game::GameHandledExceptionData> {
    std::size_t operator()(const game::GameHandledExceptionData& data) const noexcept;
};
