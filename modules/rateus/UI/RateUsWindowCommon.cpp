/*
 * Plays the module's click sound and runs support desk calls, logging the standard exceptions they
 * raise.
 */
#include "modules/rateus/UI/RateUsWindowCommon.hpp"

#include <exception>
#include <string>

#include "modules/soundengine/PlaybackController.hpp"
#include "modules/wrappers/Firebase/ZellCrashlytics.hpp"

namespace rateus {

void PlayClickSound() { soundengine::PlaybackController::PlaySound(std::string(ClickSoundId), 0, 1); }

void CallSupportDesk(const std::function<void()>& call, std::string_view what) {
    try {
        // An empty function is skipped and counts as a completed step.
        if (call) call();
    } catch (const std::exception& error) {
        // The log reads as the step's name, a colon and the error's message.
        wrappers::ZellCrashlytics::LogException(std::string(what) + ": " + error.what(), "");
    }
}

}  // namespace rateus
