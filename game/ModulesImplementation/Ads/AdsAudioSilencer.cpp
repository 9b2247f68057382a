/*
 * Turns ad state events into a single mute reason on the sound manager. OnInitialize finds the
 * services and connects the events; the handlers pass starting states to Silence and closed to
 * Unsilence, which both consult the ads manager's shown flags and _isSilenced. That flag pairs
 * each added reason with one removal.
 */
#include "game/ModulesImplementation/Ads/AdsAudioSilencer.hpp"

#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

using wrappers::AdState;
using wrappers::CrossPromoState;

AdsAudioSilencer::AdsAudioSilencer(std::shared_ptr<wrappers::IAdsManager> adsManager,
                                   std::shared_ptr<SoundManager> soundManager)
    : _adsManager(std::move(adsManager)), _soundManager(std::move(soundManager)) {}

void AdsAudioSilencer::OnInitialize() {
    if (!_adsManager) _adsManager = core::ProjectContext::GetInstance<wrappers::IAdsManager>();
    if (!_soundManager) _soundManager = core::ProjectContext::GetInstance<SoundManager>();
    // Without an ads manager nothing is connected, so AnyAdShown, which uses the pointer
    // unchecked, is never reached.
    if (_adsManager) {
        // The silencer lives as long as its context and drops these with itself.
        interstitialToken_ = _adsManager->InterstitialStateChanged.Connect([this](AdState s) { OnAdStateChanged(s); });
        rewardedToken_ = _adsManager->RewardedStateChanged.Connect([this](AdState s) { OnAdStateChanged(s); });
        crossPromoToken_ =
            _adsManager->CrossPromoStateChanged.Connect([this](CrossPromoState s) { OnCrossPromoStateChanged(s); });
    }
    SetInitialized();
}

bool AdsAudioSilencer::AnyAdShown() const {
    return _adsManager->IsInterstitialShown() || _adsManager->IsRewardedShown() || _adsManager->IsCrossPromoShown();
}

// The ads manager updates its shown flags before it raises a state, so a starting ad is already
// seen as shown and a closing one no longer is.
void AdsAudioSilencer::Silence() {
    // One ad can report both showing and shown; the second call stops at the flag.
    if (_isSilenced || !AnyAdShown()) return;
    _isSilenced = true;
    if (_soundManager) {
        _soundManager->AddSoundMuteReason(MuteReasonType::ShowingAds);
        _soundManager->AddMusicMuteReason(MuteReasonType::ShowingAds);
    }
}

void AdsAudioSilencer::Unsilence() {
    // If a rewarded video closes while a cross-promotion is still shown, the mute stays until a
    // later closed event finds no ad.
    if (!_isSilenced || AnyAdShown()) return;
    _isSilenced = false;
    if (_soundManager) {
        _soundManager->RemoveSoundMuteReason(MuteReasonType::ShowingAds);
        _soundManager->RemoveMusicMuteReason(MuteReasonType::ShowingAds);
    }
}

void AdsAudioSilencer::OnAdStateChanged(AdState state) {
    if (state == AdState::showing || state == AdState::shown) Silence();
    else if (state == AdState::closed) Unsilence();
}

void AdsAudioSilencer::OnCrossPromoStateChanged(CrossPromoState state) {
    if (state == CrossPromoState::showing || state == CrossPromoState::shown) Silence();
    else if (state == CrossPromoState::closed) Unsilence();
}

}  // namespace game
