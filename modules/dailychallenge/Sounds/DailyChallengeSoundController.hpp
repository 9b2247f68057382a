/*
 * Declares the sound types and a small controller that registers a sound set through Initialize
 * and plays sounds by type or by a configured click id.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace soundengine {
class ISoundEngineSettings;
}

namespace dailychallenge {

enum class DailyChallengeSoundType : int { StarFlyAnimation = 0, CalendarMonthAnimation = 1, CupScreenAnimation = 2 };

std::string_view NameOf(DailyChallengeSoundType type);

// Plays the module's sounds from its sound set.
class DailyChallengeSoundController {
public:
    DailyChallengeSoundController(std::shared_ptr<const soundengine::ISoundEngineSettings> settings,
                                  std::string clickSoundId);

    void Initialize();
    void PlayClick();
    void PlaySound(DailyChallengeSoundType type);

private:
    // Shared and const: the controller keeps the settings alive but cannot change them. It may be
    // null.
    std::shared_ptr<const soundengine::ISoundEngineSettings> settings_;
    std::string clickSoundId_;
};

}  // namespace dailychallenge
