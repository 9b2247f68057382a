/*
 * Holds what one popup needs between the manager's offer and its close: references and templates
 * that serve as input, the parts made from them for this showing, and flags that carry the ad's
 * progress from one callback to the next. OnInit fills the item and the flags, the Configure
 * methods fill the private refs, and the button and ad callbacks then change the flags. HideLogic
 * reads the abort flag to decide whether the manager still gets its reports.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/rewarded/Manager/IRewardedUiAdapter.hpp"
#include "modules/rewarded/Manager/RewardedTypes.hpp"
#include "modules/rewarded/Settings/RewardedManagerSettings.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/wrappers/Ads/IAdsManager.hpp"

namespace rewarded {

class RewardedManager;
class RewardedPopupContentBase;
class RewardedAdButtonBase;
class RewardedCancelButton;
class RewardedSpecialButtonBase;
class RewardedUiConfigurator;
class RewardedPopupAnimation;
class RewardedMask;

// The window through which the user takes the manager's current offer: the offer popup, or the
// no-ad popup when a direct ad could not be shown. A one-off window: made for one request and
// destroyed once it has closed.
class RewardedPopupVc : public ui::AbstractWindowViewController, public virtual ui::IOpen<RewardedPopupVcSettings> {
public:
    static constexpr std::string_view ScreenIdName = "rewarded_popup";

    // Any of these references may be empty: the code checks before use and leaves that part of the
    // popup out.
    engine::Ref<engine::Label> _title;
    engine::Ref<localization::LocalizedLabelFont> _titleFont;
    engine::Ref<engine::RectTransform> _contentItemParent;
    // Instantiated through Create. The item's own templates can take the place of the composite,
    // the ad button and the cancel button, but not of the no-ad content.
    TemplateReference _contentTemplateNoAd;
    TemplateReference _contentTemplateComposite;
    TemplateReference _contentPartSprite;
    TemplateReference _contentPartText;
    TemplateReference _adButtonTemplate;
    TemplateReference _cancelButtonTemplate;
    engine::Ref<engine::RectTransform> _adButtonParent;
    engine::Ref<engine::RectTransform> _cancelButtonParent;
    engine::Ref<engine::RectTransform> _specialButtonParent;
    // Part of the window itself and used by bottom popups. It is switched on and off, never made
    // or destroyed here.
    engine::Ref<RewardedCancelButton> _cancelButtonBottom;
    engine::Ref<engine::Button> _backgroundCloseButton;
    // Switched on when the item has a special button template and off otherwise.
    std::vector<engine::Ref<engine::GameObject>> _specialButtonObjects;
    engine::Ref<RewardedUiConfigurator> _uiConfigurator;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<RewardedPopupAnimation> _animation;
    engine::Ref<RewardedMask> _mask;

    std::string ScreenId() const override { return std::string(ScreenIdName); }
    void Open(RewardedPopupVcSettings value) override;

    // What the popup made for this showing, for the host and tests.
    RewardedPopupContentBase* ContentItem() const { return _contentItem.Get(); }
    // Null until the window has been configured, and also when the template gave no usable button.
    RewardedAdButtonBase* AdButton() const { return _adButton.Get(); }
    RewardedCancelButton* CancelButton() const { return _cancelButton.Get(); }
    RewardedSpecialButtonBase* SpecialButton() const { return _specialButton.Get(); }
    OpenReason Reason() const { return _openReason; }
    // Starts at 1 in the no-ad popup and at 0 in the offer popup.
    int TriesUsed() const { return _triesUsed; }

protected:
    void OnInit() override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;
    void OnDestroy() override;

private:
    void ConfigureWindow();
    void ConfigureBackground();
    void ConfigureOfferContent();
    void ConfigureNoAdContent();
    void ConfigureButtons(bool isNoAd);
    void SetTitle(const std::string& text);
    float TitleHeight() const;
    // Its body is in the .cpp file, so it can only be used there.
    template <class T>
    T* Create(const TemplateReference& reference, engine::RectTransform* parent);
    engine::Routine MaskRoutine();
    void StopMaskRoutine();

    void OnAdClicked();
    void OnAdCallback(wrappers::AdState state);
    void OnTryUsed();
    void OnCancelClick();
    void OnCancelCrossClick();
    void OnRewardedAcceptedBySpecial();
    void OnRequestFromButton(bool needLockAdsButton, bool needLockCancelButton);
    void OnAborted();
    void LockSpecial(bool locked);
    // False without an item, and so also before OnInit.
    bool IsBottom() const { return _rewardedItem && _rewardedItem->IsBottomPopup; }

    // May be null: the popup then still builds its layout but reports nothing and requests no ad.
    RewardedManager* _rewardedManager = nullptr;
    const RewardedItem* _rewardedItem = nullptr;
    std::shared_ptr<const RewardedItem> item_;  // keeps `_rewardedItem` alive
    OpenReason _openReason = OpenReason::show_popup;
    int _triesUsed = 0;
    bool _forceAttempt = false;
    // Set by the completed state and read at closed, where it tells a finished ad from one closed
    // early.
    bool _isCompleted = false;
    bool _isNoAd = false;
    // Cleared at each show and set by OnAborted. While it is set, ad states are dropped and
    // HideLogic skips its reports.
    bool _isAborted = false;
    RewardedPopupVcSettings _settings;
    engine::Ref<RewardedPopupContentBase> _contentItem;
    engine::Ref<RewardedAdButtonBase> _adButton;
    // Either made from a template or the same object as _cancelButtonBottom; the two must be
    // compared before this one is destroyed.
    engine::Ref<RewardedCancelButton> _cancelButton;
    engine::Ref<RewardedSpecialButtonBase> _specialButton;
    // Empty while no delayed mask update is pending.
    engine::RoutineHandle maskRoutine_;
    // Live from ShowLogic to HideLogic, so an abort outside that span does not reach the popup.
    base::ScopedConnection abortedConnection_;
    base::ScopedConnection backgroundConnection_;
    base::ScopedConnection specialAccepted_;
    base::ScopedConnection specialRequest_;
    // Ad states may arrive after the popup is gone.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace rewarded
