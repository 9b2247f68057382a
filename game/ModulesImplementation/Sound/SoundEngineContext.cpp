/*
 * Loads the sound settings, hands them to the playback controller, and binds the sound manager and
 * the ads silencer. Once the user profile is available, its two switches are applied and then
 * followed, each adding or removing the single reason DisabledInSettings on its own channel. Other
 * reasons are left alone, so turning a switch on does not by itself make a channel audible.
 */
#include "game/ModulesImplementation/Sound/SoundEngineContext.hpp"

#include "game/ModulesImplementation/Ads/AdsAudioSilencer.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/soundengine/PlaybackController.hpp"

namespace game {

SoundEngineContext::SoundEngineContext() {
    auto loaded = soundengine::SoundEngineSettingsAsset::Load(SettingsAssetPath);
    // On failure the settings stay null, which InitContainer takes as nothing to register.
    if (loaded) _settingsAsset = std::move(*loaded);
    else settingsError_ = loaded.error().message;
}

SoundEngineContext::SoundEngineContext(std::shared_ptr<const soundengine::ISoundEngineSettings> settings)
    : _settingsAsset(std::move(settings)) {}

SoundEngineContext::~SoundEngineContext() {
    if (profileCallback_) profileCallback_->Stop();
}

void SoundEngineContext::InitContainer() {
    if (_settingsAsset) soundengine::PlaybackController::AddSettings(_settingsAsset);
    _soundManager = std::make_shared<SoundManager>();
    // Added before the manager is bound, so whoever gets it from the container finds the channel
    // already muted. Nothing in this class removes this reason.
    _soundManager->AddSoundMuteReason(MuteReasonType::NotAvailable);
    Bind<SoundManager>(_soundManager);
    // Starts once the ads are ready (its dependencies), and mutes both channels while an ad
    // is on screen.
    _adsAudioSilencer = std::make_shared<AdsAudioSilencer>();
    Bind<AdsAudioSilencer>(_adsAudioSilencer);
    // The pending callback must not keep the context alive. shared_from_this also needs a
    // shared_ptr owner, so this method cannot run from a constructor.
    const std::weak_ptr<SoundEngineContext> weak = std::static_pointer_cast<SoundEngineContext>(shared_from_this());
    profileCallback_ = core::ProjectContext::AddCallback<UserProfileManager>(
        [weak](std::shared_ptr<UserProfileManager> profile) {
            if (auto self = weak.lock()) self->OnUserProfileInitialized(profile);
        },
        false);
}

void SoundEngineContext::OnUserProfileInitialized(const std::shared_ptr<UserProfileManager>& profile) {
    if (!profile || !_soundManager) return;
    // Connecting does not replay the current values, so they are read here first.
    if (!profile->IsSound()) _soundManager->AddSoundMuteReason(MuteReasonType::DisabledInSettings);
    if (!profile->IsMusic()) _soundManager->AddMusicMuteReason(MuteReasonType::DisabledInSettings);
    soundChanged_ = profile->IsSoundChanged.Connect([this](bool enabled) { OnSoundPreferenceChange(enabled); });
    musicChanged_ = profile->IsMusicChanged.Connect([this](bool enabled) { OnMusicPreferenceChange(enabled); });
}

void SoundEngineContext::OnSoundPreferenceChange(bool isEnabled) {
    if (!_soundManager) return;
    if (isEnabled) _soundManager->RemoveSoundMuteReason(MuteReasonType::DisabledInSettings);
    else _soundManager->AddSoundMuteReason(MuteReasonType::DisabledInSettings);
}

void SoundEngineContext::OnMusicPreferenceChange(bool isEnabled) {
    if (!_soundManager) return;
    // With DisabledInSettings and ShowingAds both held, this leaves ShowingAds, and music stays
    // muted until that goes too.
    if (isEnabled) _soundManager->RemoveMusicMuteReason(MuteReasonType::DisabledInSettings);
    else _soundManager->AddMusicMuteReason(MuteReasonType::DisabledInSettings);
}

}  // namespace game
