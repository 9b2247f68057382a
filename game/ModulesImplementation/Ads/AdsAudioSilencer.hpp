#pragma once

#include <memory>

#include "base/Event.hpp"
#include "base/TypeKey.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/wrappers/Ads/IAdsManager.hpp"

namespace game {

// Mutes sound and music while an interstitial, a rewarded video or a cross-promotion is on
// screen: one mute at the first showing ad, one unmute when no ad is shown any more, however
// the shows overlap. Main thread (the ads' events are raised there).
class AdsAudioSilencer final : public core::QInitializeBase {
public:
    using Dependencies = base::TypeList<wrappers::IAdsManager, SoundManager>;

    // The ads manager and the sound manager are looked up in the project context at the start
    // unless given (tests).
    AdsAudioSilencer() = default;
    AdsAudioSilencer(std::shared_ptr<wrappers::IAdsManager> adsManager, std::shared_ptr<SoundManager> soundManager);

    bool IsSilenced() const { return _isSilenced; }

protected:
    void OnInitialize() override;

private:
    void OnAdStateChanged(wrappers::AdState state);
    void OnCrossPromoStateChanged(wrappers::CrossPromoState state);
    void Silence();
    void Unsilence();
    bool AnyAdShown() const;

    std::shared_ptr<wrappers::IAdsManager> _adsManager;
    std::shared_ptr<SoundManager> _soundManager;
    bool _isSilenced = false;
    base::ScopedConnection interstitialToken_;
    base::ScopedConnection rewardedToken_;
    base::ScopedConnection crossPromoToken_;
};

}  // namespace game
