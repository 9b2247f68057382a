#pragma once

#include <memory>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/awards/Serialization/AwardsSystemMessages.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"

namespace dailychallenge {

class DailyChallengeCupsProvider;
class DailyChallengeResourceManager;

// The cup of one month, fetched through the cups provider. While it loads, a placeholder shows a
// sliding loader (online) or an offline icon; the load is retried when the connection comes back
// and on every content update for a month without content yet.
class DailyChallengeCupImage : public engine::UIBehaviour {
public:
    static constexpr float _WaitInternetDeltaSeconds = 1.0f;
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float LoaderSlideSeconds = 1.2f;
    static constexpr int LoaderSlides = 5;

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::CanvasGroup> _cupPlaceholder;
    engine::Ref<engine::Image> _cupPlaceholderLoader;
    engine::Ref<engine::Image> _offlineIcon;
    awards::AwardResourceType _resourceType = awards::AwardResourceType::Thumbnail;
    bool _skipFadeAnimations = false;
    // How far the loader slides, in canvas units.
    float _loaderDistance = 375;

    base::Event<DailyChallengeToastType> ToastRequest;
    // (shown, immediate)
    base::Event<bool, bool> CupImageStateChanged;

    void LoadCupSprite(const core::DateTime& month);
    void ClearCupSprite();
    void Purge();
    void Unload() { Purge(); }
    void SetCupObjectActive(bool active);
    void SetColor(engine::Color color);

    bool IsLoading() const noexcept { return _loading; }
    bool HasSprite() const noexcept { return sprite_ != nullptr; }
    bool WaitsForInternet() const noexcept { return waitingForInternet_; }
    bool WaitsForContent() const noexcept { return _isWaitingForContentUpdatedToLoadCup; }
    const core::DateTime& Month() const noexcept { return _dateTime; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartLoading();
    void Request();
    void OnSprite(const std::shared_ptr<engine::Sprite>& sprite, const core::DateTime& month);
    void OnFailed(bool known);
    void SetLoadingCupState(bool loading);
    void UpdateInternetReachbilityUi(bool animated);
    void SetOfflineCupPlaceholderState(bool animated);
    void StopAnimations();

    std::shared_ptr<DailyChallengeCupsProvider> cups_;
    std::shared_ptr<DailyChallengeResourceManager> resources_;
    std::shared_ptr<engine::Sprite> sprite_;
    core::DateTime _dateTime;
    bool _loading = false;
    bool _previousState = false;
    float _stateChangeTimer = 0;
    bool _actualReachbility = false;
    bool _isWaitingForContentUpdatedToLoadCup = false;
    bool waitingForInternet_ = false;
    float internetTimer_ = 0;
    bool _destroyed = false;
    engine::Sequence _changeStateSequence;
    engine::Tween _loaderMovingTween;
    engine::Sequence _placeholderToCupFade;
    base::ScopedConnection catalogConnection_;
    base::ScopedConnection contentConnection_;
    // Answers of the cups provider check it: they may come after the component is gone.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

}  // namespace dailychallenge
