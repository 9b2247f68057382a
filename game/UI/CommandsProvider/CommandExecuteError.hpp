/*
 * Describes a command's failure as a reason plus a message. Commands fill a CommandError when they
 * fail and leave it empty on success, so callers can test the optional itself.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class CommandErrorReason : std::int32_t { NoCommand = 0, Exception = 1, NoParameter = 2, NoData = 3 };

// The views point at string literals and so never dangle.
inline std::string_view ToString(CommandErrorReason reason) {
    switch (reason) {
        case CommandErrorReason::NoCommand: return "NoCommand";
        case CommandErrorReason::Exception: return "Exception";
        case CommandErrorReason::NoParameter: return "NoParameter";
        case CommandErrorReason::NoData: return "NoData";
    }
    // Reached only by a value outside the enum, such as one cast from 7. With no default case,
    // compilers can warn about an unhandled reason.
    return "Unknown";
}

// Why a command did not run.
class CommandExecuteError {
public:
    CommandExecuteError(CommandErrorReason errorReason, std::string errorMsg)
        : errorReason_(errorReason), errorMsg_(std::move(errorMsg)) {}

    CommandErrorReason ErrorReason() const noexcept { return errorReason_; }
    void SetErrorReason(CommandErrorReason reason) noexcept { errorReason_ = reason; }
    // The reference follows later SetErrorMsg calls; copy the text to keep it.
    const std::string& ErrorMsg() const noexcept { return errorMsg_; }
    void SetErrorMsg(std::string message) { errorMsg_ = std::move(message); }

private:
    CommandErrorReason errorReason_;
    std::string errorMsg_;
};

// A command's error out-parameter: empty when it ran.
using CommandError = std::optional<CommandExecuteError>;

}  // namespace game
