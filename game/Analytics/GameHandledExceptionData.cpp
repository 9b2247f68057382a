/*
 * Builds, prints and hashes the record of an error that the game caught and handled. The
 * constructors take either a ready message or an error that is summed up at once, with or without
 * an object name; parts not given stay unset. ToString and the hash both read the same four
 * fields.
 */
#include "game/Analytics/GameHandledExceptionData.hpp"

#include <functional>

#include "game/Utils/ExceptionExtensions.hpp"

namespace game {

// The switch has no default, so a compiler can warn when a new reason lacks a case. A number
// outside the enum falls through to "no_data". The views point to literals and stay valid.
std::string_view ToString(GameHandledExceptionReason reason) noexcept {
    switch (reason) {
        case GameHandledExceptionReason::no_data: return "no_data";
        case GameHandledExceptionReason::invalid_value: return "invalid_value";
        case GameHandledExceptionReason::converting_exception: return "converting_exception";
        case GameHandledExceptionReason::no_file: return "no_file";
        case GameHandledExceptionReason::read_exception: return "read_exception";
        case GameHandledExceptionReason::write_exception: return "write_exception";
        case GameHandledExceptionReason::download_error: return "download_error";
        case GameHandledExceptionReason::invalid_usage: return "invalid_usage";
        case GameHandledExceptionReason::threading_exception: return "threading_exception";
        case GameHandledExceptionReason::logic_error: return "logic_error";
    }
    return "no_data";
}

GameHandledExceptionData::GameHandledExceptionData(std::string source, GameHandledExceptionReason reason,
                                                   std::string message)
    : Source(std::move(source)), Reason(reason), Message(std::move(message)) {}

// The summary is made here, so the record does not refer to the error afterwards.
GameHandledExceptionData::GameHandledExceptionData(std::string source, GameHandledExceptionReason reason,
                                                   const base::Error& exception)
    : Source(std::move(source)), Reason(reason), Message(ExceptionExtensions::GetExceptionSummary(exception, 128)) {}

GameHandledExceptionData::GameHandledExceptionData(std::string source, GameHandledExceptionReason reason,
                                                   std::string obj, std::string message)
    : Source(std::move(source)), Reason(reason), Obj(std::move(obj)), Message(std::move(message)) {}

GameHandledExceptionData::GameHandledExceptionData(std::string source, GameHandledExceptionReason reason,
                                                   std::string obj, const base::Error& exception)
    : Source(std::move(source)),
      Reason(reason),
      Obj(std::move(obj)),
      Message(ExceptionExtensions::GetExceptionSummary(exception, 128)) {}

// The record is created on the first call, and later calls return the same object.
const GameHandledExceptionData& GameHandledExceptionData::Empty() {
    static const GameHandledExceptionData empty;
    return empty;
}

std::string GameHandledExceptionData::ToString() const {
    // Unset and empty parts print alike. The free function needs its game:: prefix, as this member
    // hides its name.
    return "GameHandledException: \nSource: " + Source.value_or("") +
           "\nReason: " + std::string(game::ToString(Reason)) + "\nObject: " + Obj.value_or("") +
           "\nMessage: " + Message.value_or("");
}

}  // namespace game

std::size_t std::hash<game::GameHandledExceptionData>::operator()(
    const game::GameHandledExceptionData& data) const noexcept {
    std::size_t seed = 0;
    // Mixes each value with the seed so far, so order matters: swapping source and object normally
    // gives another hash.
    const auto combine = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    };
    const std::hash<std::optional<std::string>> text;
    // An optional with a value hashes like the string it holds. Fields that equality ignores must
    // not be added here, or equal records could get different hashes.
    combine(text(data.Source));
    combine(std::hash<std::int32_t>{}(static_cast<std::int32_t>(data.Reason)));
    combine(text(data.Obj));
    combine(text(data.Message));
    return seed;
}
