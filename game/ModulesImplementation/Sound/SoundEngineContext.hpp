#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/core/DI/IStoppable.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"

namespace game {

class AdsAudioSilencer;
class UserProfileManager;

// Registers the game's sound settings with the engine, binds the sound manager and turns the
// player's sound and music switches into mute reasons; binds the silencer that mutes both
// channels while an ad is on screen. The sound channel is kept silent for good
// ("NotAvailable"): the game ships no audible sound, and the settings hide the toggles.
class SoundEngineContext : public core::AssetContext {
public:
    // The game's sound settings asset, relative to the content folder.
    static constexpr const char* SettingsAssetPath = "sounds/sounds.json";

    // The settings from the content folder; a missing or broken asset is reported in
    // `SettingsError()` and leaves the engine without the game's sounds.
    SoundEngineContext();
    explicit SoundEngineContext(std::shared_ptr<const soundengine::ISoundEngineSettings> settings);
    ~SoundEngineContext() override;

    const std::shared_ptr<SoundManager>& Manager() const { return _soundManager; }
    const std::shared_ptr<AdsAudioSilencer>& Silencer() const { return _adsAudioSilencer; }
    const std::optional<std::string>& SettingsError() const { return settingsError_; }

    void OnUserProfileInitialized(const std::shared_ptr<UserProfileManager>& profile);
    void OnSoundPreferenceChange(bool isEnabled);
    void OnMusicPreferenceChange(bool isEnabled);

protected:
    void InitContainer() override;

private:
    std::shared_ptr<const soundengine::ISoundEngineSettings> _settingsAsset;
    std::optional<std::string> settingsError_;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<AdsAudioSilencer> _adsAudioSilencer;
    std::shared_ptr<core::IStoppable> profileCallback_;
    base::ScopedConnection soundChanged_;
    base::ScopedConnection musicChanged_;
};

}  // namespace game
