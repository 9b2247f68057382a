#pragma once

#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "modules/awards/Data/AwardsDataModels.hpp"
#include "modules/uielements/UI/Toast/ToastController.hpp"

namespace awards {

class AwardsManager;

// Decides when the awards screen shows its network toast: once per show of the screen, for the
// first image failure of an award type in view, held until the screen has subscribed. It hides
// itself 5 s (unscaled) after it shows.
class AwardsToastController {
public:
    static constexpr float AutoHideSeconds = 5;

    AwardsToastController(AwardsManager* awardManager, uielements::ToastController* toastController);
    ~AwardsToastController();
    AwardsToastController(const AwardsToastController&) = delete;
    AwardsToastController& operator=(const AwardsToastController&) = delete;

    void SetAwardType(AwardType awardType);
    void AddAwardType(AwardType awardType);
    void RemoveAwardType(AwardType awardType);
    void OnShowScreen();
    void Subscribe();
    void Unsubscribe();
    void OnHideScreen(bool animated);
    void OnUnloadScreen();

    const std::vector<AwardType>& AwardTypes() const noexcept { return _awardTypes; }
    bool IsRequested() const noexcept { return _isRequested; }
    bool IsHidePending() const { return static_cast<bool>(_tween); }
    uielements::ToastController* View() const { return _toastController.Get(); }

private:
    void OnAwardLoadFail(AwardType awardType, std::uint32_t awardId);
    void Show();
    void OnCloseClick();
    void KillTween();

    AwardsManager* _awardManager = nullptr;
    engine::Ref<uielements::ToastController> _toastController;
    std::vector<AwardType> _awardTypes;
    engine::Tween _tween;
    bool _isSubscribed = false;
    bool _isRequested = false;
    uielements::ToastControllerSettings _toastSettings;
    base::ScopedConnection failConnection_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace awards
