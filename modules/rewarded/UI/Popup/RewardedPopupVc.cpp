/*
 * Drives one popup from the manager's current offer to its close. OnInit takes the item and the
 * reason, ShowLogic builds the content, the buttons and the panel's size, and OnSubscribe ties the
 * buttons to their handlers. A tap goes to the manager, whose ad states come back through
 * OnAdCallback and either unlock the buttons or ask for the close. The popup does not hide itself:
 * its handlers call the CloseAction from the settings, and HideLogic then sends the manager the
 * last reports. An abort cuts this path short, with no more states taken and no more reports sent.
 */
#include "modules/rewarded/UI/Popup/RewardedPopupVc.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/rewarded/Manager/RewardedManager.hpp"
#include "modules/rewarded/Manager/RewardedManagerContext.hpp"
#include "modules/rewarded/UI/Buttons/RewardedButtons.hpp"
#include "modules/rewarded/UI/Content/RewardedPopupContent.hpp"
#include "modules/rewarded/UI/Layout/RewardedLayout.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace rewarded {

namespace {

using uielements::template_parts::Stretch;

// Destroys the whole game object behind the ref, not only the component, then clears the ref. An
// empty ref is accepted, so the Configure methods can call it on a first showing as well as before
// a rebuild.
template <class T>
void DestroyMade(engine::Ref<T>& made) {
    if (T* component = made.Get()) engine::Destroy(component->gameObject());
    made = nullptr;
}

}  // namespace

// Returns null when the reference does not exist, the parent is absent, nothing was instantiated
// or the new object has no T. Callers check for null and leave that part of the popup out.
template <class T>
T* RewardedPopupVc::Create(const TemplateReference& reference, engine::RectTransform* parent) {
    if (!reference.Exists() || !parent) return nullptr;
    engine::GameObject* made = engine::Resources::Instantiate(reference.Name, parent->gameObject());
    if (!made) return nullptr;
    T* component = made->GetComponent<T>();
    // A template of the wrong kind is left out rather than half used.
    if (!component) engine::Destroy(made);
    return component;
}

void RewardedPopupVc::OnInit() {
    _rewardedManager = RewardedManagerContext::GetInstance<RewardedManager>();
    item_ = _rewardedManager ? _rewardedManager->SharedRewardedItem() : nullptr;
    _rewardedItem = item_.get();
    _openReason = _rewardedManager ? _rewardedManager->Reason() : OpenReason::show_popup;
    _forceAttempt = _rewardedManager && _rewardedManager->NeedForceAttempt();
    _isNoAd = _openReason == OpenReason::no_ads;
    // The no-ad popup starts with the direct ad that failed already counted as a try. With
    // FreeAfter 3 it needs two more tries, where the offer popup needs three.
    _triesUsed = _isNoAd ? 1 : 0;
    _isCompleted = false;
    if (_rewardedManager) _rewardedManager->SendAnalyticsPopupOpen();
}

void RewardedPopupVc::Open(RewardedPopupVcSettings value) {
    _settings = std::move(value);
    // IsBottom() reads the item that OnInit fetched. Before OnInit it would give false, and the
    // animation would take the centred form.
    if (_animation) _animation->SetIsBottom(IsBottom());
}

// The window is built before the base class starts to show it, so content and sizes are in place
// by then. The abort signal is connected first too, so that an abort raised during the show is
// heard. PopupShown is reported when the base call returns, without waiting for onComplete.
void RewardedPopupVc::ShowLogic(ui::Action onComplete) {
    _isAborted = false;
    ConfigureWindow();
    if (_rewardedManager) abortedConnection_ = _rewardedManager->OnAborted.Connect([this] { OnAborted(); });
    ui::AbstractWindowViewController::ShowLogic(std::move(onComplete));
    if (_rewardedManager) _rewardedManager->Report(RewardedState::PopupShown);
}

// The order matters. The width is set first, since TitleHeight wraps the title at the width its
// rect has at that moment. The content step then sets the title's text and makes the buttons, and
// only after it can ConfigureHeight be given the content, the title's height and the presence of a
// special button.
void RewardedPopupVc::ConfigureWindow() {
    if (_uiConfigurator) _uiConfigurator->ConfigureWidth(IsBottom());
    if (_titleFont) _titleFont->Start();
    ConfigureBackground();
    if (_canvas && _settings.OverrideSorting) {
        _canvas->SetOverrideSorting(true);
        _canvas->SetSortingOrder(_settings.SortingOrder);
    }
    if (_openReason == OpenReason::show_popup) ConfigureOfferContent();
    else ConfigureNoAdContent();
    if (_title) _title->gameObject()->SetActive(_settings.IsTitleEnabled);
    if (_uiConfigurator)
        _uiConfigurator->ConfigureHeight(_contentItem.Get(), _specialButton.Get() != nullptr, TitleHeight(),
                                         _settings.IsTitleEnabled, IsBottom());
}

// The height the title's text needs when wrapped to its rect's width, or 0 without a title. A
// title that is switched off is still measured; ConfigureHeight learns of that through its own
// flag.
float RewardedPopupVc::TitleHeight() const {
    if (!_title) return 0;
    const auto* rect = engine::RectTransform::Of(_title->transform());
    return _title->GetPreferredValues(rect ? rect->rect().width : 0, 0).y;
}

// Places the mask at once and again a few frames later through MaskRoutine. A pending routine is
// stopped first, so a screen turn soon after opening does not leave two running. While the object
// is inactive no routine is started and the immediate pass stands alone.
void RewardedPopupVc::ConfigureBackground() {
    StopMaskRoutine();
    auto apply = [this] {
        if (!_mask) return;
        std::optional<engine::Rect> target;
        if (IsBottom() && _settings.MaskTargetGetter) target = _settings.MaskTargetGetter();
        _mask->UpdateBackground(IsBottom(), target);
    };
    apply();
    if (gameObject()->activeInHierarchy()) maskRoutine_ = StartRoutine(MaskRoutine());
    else maskRoutine_ = {};
}

// Asks the getter again after the wait instead of reusing the first pass's rectangle, which may be
// out of date by then.
engine::Routine RewardedPopupVc::MaskRoutine() {
    // The target's place settles once the screens around it have laid out.
    for (int frame = 0; frame < 3; ++frame) co_await engine::NextFrame();
    if (_mask) {
        std::optional<engine::Rect> target;
        if (IsBottom() && _settings.MaskTargetGetter) target = _settings.MaskTargetGetter();
        _mask->UpdateBackground(IsBottom(), target);
    }
    // The routine is about to end, so its handle is cleared; otherwise StopMaskRoutine would later
    // try to stop a finished routine.
    maskRoutine_ = {};
}

void RewardedPopupVc::StopMaskRoutine() {
    if (maskRoutine_) StopRoutine(maskRoutine_);
    maskRoutine_ = {};
}

void RewardedPopupVc::SetTitle(const std::string& text) {
    if (!_title) return;
    _title->SetText(text);
    localization::LabelTextExt::FixArabicLines(*_title, RewardedManager::IsArabic(), text);
}

// Uses the item's custom template when there is one, else the composite filled with parts. A
// custom template that yields no content is not replaced by the composite: _contentItem then stays
// empty. Without an item the composite is set up with no parts.
void RewardedPopupVc::ConfigureOfferContent() {
    DestroyMade(_contentItem);
    const RewardedItem* item = _rewardedItem;
    if (item && item->IsCustomContent && item->CustomContent.Exists()) {
        _contentItem = Create<RewardedPopupContentBase>(item->CustomContent, _contentItemParent.Get());
        if (_contentItem) _contentItem->Setup(item, _rewardedManager);
    } else if (auto* composite =
                   Create<RewardedPopupContentComposite>(_contentTemplateComposite, _contentItemParent.Get())) {
        _contentItem = composite;
        std::vector<RewardedPopupContentPart*> parts;
        if (item && item->IsGraphicPopup)
            if (auto* part = Create<RewardedPopupContentPart>(_contentPartSprite, composite->Rt()))
                parts.push_back(part);
        // Text is added when the item asks for it outright, or when there is no picture and a
        // description key is set. So a graphic popup with a key but WithDescription false shows
        // the picture alone, while the same key on a plain popup gives the text part.
        if (item && (item->WithDescription || (!item->IsGraphicPopup && !item->DescriptionLocalizationKey.empty())))
            if (auto* part = Create<RewardedPopupContentPart>(_contentPartText, composite->Rt())) parts.push_back(part);
        composite->Setup(item, _rewardedManager, std::move(parts));
    }
    SetTitle(RewardedManager::GetTextLocalized(item ? item->TitleKey : ""));
    ConfigureButtons(false);
}

void RewardedPopupVc::ConfigureNoAdContent() {
    DestroyMade(_contentItem);
    if (auto* content = Create<RewardedPopupContentNoAds>(_contentTemplateNoAd, _contentItemParent.Get())) {
        _contentItem = content;
        content->SetIsBottom(IsBottom());
        content->Setup(_rewardedItem, _rewardedManager);
    }
    SetTitle(RewardedManager::GetTextLocalized(RewardedLocalizationKeys::noads_title));
    ConfigureButtons(true);
}

// Remakes the button slots for the current item. A custom ad or cancel template wins over the
// window's own only when its flag is set and its reference exists.
void RewardedPopupVc::ConfigureButtons(bool isNoAd) {
    const RewardedItem* item = _rewardedItem;
    DestroyMade(_adButton);
    const TemplateReference& adTemplate =
        item && item->IsCustomAdButton && item->CustomOkAdButton.Exists() ? item->CustomOkAdButton : _adButtonTemplate;
    _adButton = Create<RewardedAdButtonBase>(adTemplate, _adButtonParent.Get());
    if (_adButton) Stretch(_adButton->gameObject());

    // In a bottom popup _cancelButton points at the window's own _cancelButtonBottom. Destroying
    // that one would leave later bottom layouts without a cancel button, so only a button made
    // from a template is destroyed.
    if (_cancelButton.Get() != _cancelButtonBottom.Get()) DestroyMade(_cancelButton);
    if (IsBottom()) {
        if (_cancelButtonBottom) _cancelButtonBottom->gameObject()->SetActive(true);
        _cancelButton = _cancelButtonBottom.Get();
    } else {
        if (_cancelButtonBottom) _cancelButtonBottom->gameObject()->SetActive(false);
        const TemplateReference& cancelTemplate =
            item && item->IsCustomCancelButton && item->CustomCancelButton.Exists() ? item->CustomCancelButton
                                                                                    : _cancelButtonTemplate;
        _cancelButton = Create<RewardedCancelButton>(cancelTemplate, _cancelButtonParent.Get());
        if (_cancelButton) Stretch(_cancelButton->gameObject());
    }
    if (_adButton) _adButton->Show(isNoAd, _forceAttempt, item, _rewardedManager);
    if (_cancelButton) _cancelButton->Show(isNoAd, item, _rewardedManager, IsBottom());

    // The old button's events are cut before it is destroyed, so nothing it raises on the way out
    // reaches this popup.
    specialAccepted_.Disconnect();
    specialRequest_.Disconnect();
    DestroyMade(_specialButton);
    const bool special = item && item->SpecialButton.Exists();
    for (const auto& object : _specialButtonObjects)
        if (object) object->SetActive(special);
    // _specialButton stays empty here, which is how ConfigureHeight learns that the slot is not
    // needed.
    if (!special) return;
    _specialButton = Create<RewardedSpecialButtonBase>(item->SpecialButton, _specialButtonParent.Get());
    if (!_specialButton) return;
    Stretch(_specialButton->gameObject());
    specialAccepted_ = _specialButton->RewardedAccepted.Connect([this] { OnRewardedAcceptedBySpecial(); });
    specialRequest_ =
        _specialButton->RequestFromButton.Connect([this](bool ads, bool cancel) { OnRequestFromButton(ads, cancel); });
    _specialButton->Show(_isNoAd, item, _rewardedManager);
}

void RewardedPopupVc::OnSubscribe() {
    if (_adButton) _adButton->Subscribe([this] { OnAdClicked(); }, [this] { OnTryUsed(); });
    if (_cancelButton) _cancelButton->Subscribe([this] { OnCancelClick(); }, [this] { OnCancelCrossClick(); });
    if (_specialButton) _specialButton->OnSubscribe();
    // Comes after the Subscribe calls, since a click made before them would find no handlers.
    if (_isNoAd && _forceAttempt && _adButton) _adButton->AutomaticClick();
    // The background closes like cancel, but without a sound or an action event.
    if (_rewardedItem && _rewardedItem->CloseByBackgroundClick && _backgroundCloseButton)
        backgroundConnection_ = _backgroundCloseButton->onClick.Connect([this] { OnCancelClick(); });
    // Without a BackAction, escape gets a function that does nothing.
    if (Manager()) Manager()->SetOnEscape(_settings.BackAction ? _settings.BackAction : [] {});
}

// Takes back the button handlers and the background click. The special button's two connections
// were made in ConfigureButtons and last until it runs again or until OnDestroy.
void RewardedPopupVc::OnUnsubscribe() {
    if (_adButton) _adButton->Unsubscribe();
    if (_cancelButton) _cancelButton->Unsubscribe();
    if (_specialButton) _specialButton->OnUnsubscribe();
    backgroundConnection_.Disconnect();
}

// The base hide gets no callback: onComplete is held back to the last line, so that the manager
// has had its reports before the caller goes on, perhaps to destroy this window.
void RewardedPopupVc::HideLogic(ui::Action onComplete) {
    ui::AbstractWindowViewController::HideLogic(nullptr);
    abortedConnection_.Disconnect();
    // An aborted request hears nothing more.
    if (_rewardedManager && !_isAborted) {
        _rewardedManager->Report(RewardedState::ClosedPopup);
        _rewardedManager->InvokeFinallyDone();
    }
    if (onComplete) onComplete();
}

void RewardedPopupVc::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    ui::AbstractWindowViewController::OnOrientationChanged(orientation);
    ConfigureBackground();
    // The turned screen has other room: the panel is sized again for it.
    if (_uiConfigurator && _contentItem) {
        // Same order as in ConfigureWindow: the width, then the content's own layout, then the
        // height that takes both into account. Content and buttons are kept, not remade.
        _uiConfigurator->ConfigureWidth(IsBottom());
        if (_contentItem) _contentItem->ConfigureUi();
        _uiConfigurator->ConfigureHeight(_contentItem.Get(), _specialButton.Get() != nullptr, TitleHeight(),
                                         _settings.IsTitleEnabled, IsBottom());
    }
}

void RewardedPopupVc::OnDestroy() {
    ui::AbstractWindowViewController::OnDestroy();
    // Expires the weak pointers held by the ad callbacks, which also capture this. Without it, a
    // state arriving after OnDestroy but before the destructor would still be handled.
    alive_.reset();
    abortedConnection_.Disconnect();
    backgroundConnection_.Disconnect();
    specialAccepted_.Disconnect();
    specialRequest_.Disconnect();
    StopMaskRoutine();
}

void RewardedPopupVc::LockSpecial(bool locked) {
    if (_specialButton) _specialButton->SetLockState(locked);
}

// Special and cancel buttons stay locked until OnAdCallback gets a state that unlocks them or asks
// for the close.
void RewardedPopupVc::OnAdClicked() {
    LockSpecial(true);
    if (_cancelButton) _cancelButton->SetInteractable(false);
    if (!_rewardedManager) return;
    std::weak_ptr<const bool> alive = alive_;
    _rewardedManager->ShowReward(
        true,
        [this, alive](wrappers::AdState state) {
            if (!alive.expired()) OnAdCallback(state);
        },
        _settings.OverrideSorting, _settings.SortingOrder);
}

// The completed state only sets a flag, and the popup waits for closed. In an offer popup,
// completed then closed asks for the close, while closed alone falls through to noads and unlocks
// the buttons for another go. In the no-ad popup closed is enough by itself.
void RewardedPopupVc::OnAdCallback(wrappers::AdState state) {
    if (_isAborted) return;
    switch (state) {
        case wrappers::AdState::shown:
            if (_adButton) _adButton->LockAndSetStub();
            break;
        case wrappers::AdState::completed: _isCompleted = true; break;
        case wrappers::AdState::closed:
            if (_isCompleted || _isNoAd) {
                if (_settings.CloseAction) _settings.CloseAction();
                break;
            }
            [[fallthrough]];
        case wrappers::AdState::noads:
            if (_cancelButton) _cancelButton->SetInteractable(true);
            if (_adButton) _adButton->UnlockAndSetActual();
            LockSpecial(false);
            break;
        default: break;
    }
}

// A FreeAfter of -1, also assumed without an item, means no limit. With FreeAfter 3 and a count
// starting at 0, the first two calls unlock the ad button again and the third completes the offer
// and asks for the close.
void RewardedPopupVc::OnTryUsed() {
    ++_triesUsed;
    const int freeAfter = _rewardedItem ? _rewardedItem->FreeAfter : -1;
    if (freeAfter == -1 || _triesUsed < freeAfter) {
        if (_adButton) _adButton->UnlockAndSetActual();
        return;
    }
    if (_rewardedManager) _rewardedManager->InvokeCompletedAfterTries();
    if (_settings.CloseAction) _settings.CloseAction();
}

// Locks the buttons before asking for the close, so that a second tap while the popup hides starts
// nothing.
void RewardedPopupVc::OnCancelClick() {
    if (_adButton) _adButton->Lock();
    if (_cancelButton) _cancelButton->SetInteractable(false);
    if (_backgroundCloseButton) _backgroundCloseButton->SetInteractable(false);
    LockSpecial(true);
    if (_settings.CloseAction) _settings.CloseAction();
}

// The cross only passes the click on; it locks nothing and does not call CloseAction.
void RewardedPopupVc::OnCancelCrossClick() {
    if (_settings.ClickCrossAction) _settings.ClickCrossAction();
}

// States from the special button's route go through the same OnAdCallback, so a failed attempt
// unlocks the buttons locked here.
void RewardedPopupVc::OnRewardedAcceptedBySpecial() {
    if (_adButton) _adButton->Lock();
    if (_cancelButton) _cancelButton->SetInteractable(false);
    if (!_rewardedManager) return;
    std::weak_ptr<const bool> alive = alive_;
    _rewardedManager->ShowBySpecial([this, alive](wrappers::AdState state) {
        if (!alive.expired()) OnAdCallback(state);
    });
}

// Both flags are applied on each call, so false unlocks just as true locks: (true, false) locks
// the ad button and leaves cancel usable.
void RewardedPopupVc::OnRequestFromButton(bool needLockAdsButton, bool needLockCancelButton) {
    if (_adButton) {
        if (needLockAdsButton) _adButton->Lock();
        else _adButton->UnlockAndSetActual();
    }
    if (_cancelButton) _cancelButton->SetInteractable(!needLockCancelButton);
}

// The flag is set before anything else, so an ad state that arrives during the calls below is
// ignored and the hide that CloseAction starts sends no reports.
void RewardedPopupVc::OnAborted() {
    _isAborted = true;
    if (_adButton) _adButton->Abort();
    if (_specialButton) _specialButton->Cancel();
    if (_settings.CloseAction) _settings.CloseAction();
}

}  // namespace rewarded
