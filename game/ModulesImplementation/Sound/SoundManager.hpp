#pragma once

#include "base/Object.hpp"
#include "game/ModulesImplementation/Sound/SoundType.hpp"

namespace game {

// The game's sounds by name and its mute reasons on the engine's two channels. It holds no
// state: everything goes to the engine's playback controller. Main thread only.
class SoundManager : public virtual base::Object {
public:
    // Once, at once, with no finished action. An id the registered settings do not know plays
    // nothing.
    // Virtual so that a screen's test can hear what it plays.
    virtual void PlaySound(SoundType soundId);

    void PlayButtonClick() { PlaySound(SoundType::ButtonClick); }
    void PlayWin() { PlaySound(SoundType::Win); }
    void PlayLetterSuccess() { PlaySound(SoundType::LetterSuccess); }
    void PlayLetterNegative() { PlaySound(SoundType::LetterNegative); }
    void PlayLevelComplete() { PlaySound(SoundType::LevelComplete); }
    void PlayBotPlacement() { PlaySound(SoundType::BotPlacement); }
    void PlayLetterPlacement() { PlaySound(SoundType::LetterPlacement); }
    void PlayCheckerMove() { PlaySound(SoundType::CheckerMove); }
    void PlayButtonSwitch() { PlaySound(SoundType::ButtonSwitch); }
    void PlayLose() { PlaySound(SoundType::Lose); }

    void StopAllSounds();

    bool SoundMute() const;
    void AddSoundMuteReason(MuteReasonType reason);
    void RemoveSoundMuteReason(MuteReasonType reason);
    void AddMusicMuteReason(MuteReasonType reason);
    void RemoveMusicMuteReason(MuteReasonType reason);
};

}  // namespace game
