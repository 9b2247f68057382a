/*
 * Starts a match for a feature's Play and turns a failure into an analytics report followed by a
 * popup. The start command and the popup command both run through one wrapper that converts throws
 * into command errors, so the public calls can be noexcept. A popup that fails is reported but not
 * retried, which ends the chain there.
 */
#include "game/ModulesImplementation/Features/FeaturePlayRequest.hpp"

#include <exception>
#include <optional>
#include <string>

#include "game/GameMode/GameModeController.hpp"
#include "game/UI/CommandsProvider/Commands.hpp"
#include "game/UI/Windows/PopUps/CommonPopups.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace game {
namespace {

// The main menu's form of a failed command, so that every failed Play reads alike.
void Report(std::string_view source, std::string_view command, const CommandExecuteError& error) noexcept {
    // The message is built inside the try as well, since a throwing string allocation would
    // otherwise terminate this noexcept function.
    try {
        const auto reason = static_cast<std::int32_t>(error.ErrorReason());
        // Exception, or a numeric reason above 3, is sent as invalid_value and the rest as
        // no_data: a reason of 4 gives invalid_value, while 2 gives no_data unless it is Exception
        // itself.
        const auto analyticsReason = error.ErrorReason() == CommandErrorReason::Exception || reason > 3
                                         ? wrappers::HandledExceptionReason::invalid_value
                                         : wrappers::HandledExceptionReason::no_data;
        wrappers::QuorvantaAnalytics::GameHandledException(source, wrappers::ToString(analyticsReason), std::nullopt,
                                                           "Issue with command" + std::string(command) + ": " +
                                                               std::string(ToString(error.ErrorReason())) +
                                                               ". Msg: " + error.ErrorMsg());
    } catch (...) {
        // A report that cannot be sent must not turn a handled failure into a crash.
    }
}

// Runs a command as the commands provider does: a throw becomes an Exception error.
template <class Run>
bool Execute(Run&& run, CommandError& error) noexcept {
    try {
        return run(error);
    } catch (const std::exception& exception) {
        // Replaces an error the command may have stored before it threw.
        error.emplace(CommandErrorReason::Exception, exception.what());
    } catch (...) { error.emplace(CommandErrorReason::Exception, "unknown exception"); }
    // Reached only after a throw; a command that fails normally returns its own false above,
    // possibly with no error set.
    return false;
}

}  // namespace

FeaturePlayRequest::FeaturePlayRequest(std::string_view source, std::shared_ptr<GameModeController> gameModeController,
                                       ui::IWindowsManager* windowsManager)
    : source_(source), gameModeController_(std::move(gameModeController)), windowsManager_(windowsManager) {}

ui::IWindowsManager* FeaturePlayRequest::CurrentWindowsManager() noexcept {
    try {
        return CommonPopups().WindowsManager();
    } catch (...) { return nullptr; }
}

bool FeaturePlayRequest::Start(GameMode mode, bool tryContinueGame) const noexcept {
    CommandError error;
    const bool started = Execute(
        [&](CommandError& err) {
            // Works on a copy, so a controller found in the context is not kept and the next
            // request looks it up again.
            std::shared_ptr<GameModeController> controller = gameModeController_;
            if (!controller && core::ProjectContext::IsProjectContext())
                (void)core::ProjectContext::TryGetInstance(controller);
            // The controller can still be null here; whatever the command then throws or returns
            // is handled as a failed start.
            StartGameCommand command(std::move(controller));
            const StartGameCommandData data(mode, tryContinueGame);
            return command.Execute(&data, err);
        },
        error);
    if (started) return true;
    // A command may return false without filling the error; dereferencing the empty optional would
    // be undefined, so an Exception error with no text stands in.
    Report(source_, "StartGame", error ? *error : CommandExecuteError(CommandErrorReason::Exception, ""));
    ShowSomethingWrong();
    return false;
}

void FeaturePlayRequest::ShowSomethingWrong() const noexcept {
    CommandError error;
    const bool shown = Execute(
        [&](CommandError& err) {
            // The manager given at construction wins; otherwise it is looked up now, and null is
            // passed on when none is found.
            OpenSmthWrongPopUpCommand command(windowsManager_ ? windowsManager_ : CurrentWindowsManager());
            return command.Execute(static_cast<const EmptyCommandData*>(nullptr), err);
        },
        error);
    if (!shown)
        Report(source_, "SmthWrongPopUp", error ? *error : CommandExecuteError(CommandErrorReason::Exception, ""));
}

}  // namespace game
