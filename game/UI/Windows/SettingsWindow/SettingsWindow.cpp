/*
 * Runs the settings window: taps on rows become profile writes, support and privacy screens or
 * moves on the window stack. On subscribing, the controller hands itself to the content, whose two
 * blocks attach its handlers to their rows. State goes the other way, with stored switch values,
 * the unread count and the privacy region passed from controller or content down to the blocks.
 * The content initializes its blocks before it passes anything on, so these calls may arrive in
 * any order. A missing service, block or row is skipped rather than treated as an error.
 */
#include "game/UI/Windows/SettingsWindow/SettingsWindow.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "game/UI/Windows/AboutWindow/AboutWindow.hpp"
#include "game/UI/Windows/SettingsWindow/MenuWindowTransitions.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/ZellApp/ZellAppController.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace game {

namespace {

// The lookup's result is dropped on purpose of the pointer: callers test what they get and may try
// again later.
std::shared_ptr<wrappers::IZellAppController> AppController() {
    std::shared_ptr<wrappers::IZellAppController> controller;
    (void)wrappers::WrapperContext::TryGetInstance(controller);
    return controller;
}

// Leaves out empty references, so a template may lack a row and the list still holds no empty
// entry.
template <class Item>
void Append(std::vector<engine::Ref<SettingsMenuItem>>& list, const engine::Ref<Item>& item) {
    if (item) list.emplace_back(item.Get());
}

// Goes through the block rather than the row's own object, so the block can keep its dividers in
// step. Passing false for `updateDividers` lets several changes share one update.
template <class Item>
void Show(ItemsMenuBlock& block, const engine::Ref<Item>& item, bool isActive, bool updateDividers) {
    if (Item* row = item.Get()) block.SetActive(row, isActive, updateDividers);
}

// Does nothing when the row is missing or has no toggle.
void StartValue(const engine::Ref<ToggleMenuItem>& item, bool state) {
    ToggleMenuItem* row = item.Get();
    if (ZellToggleBase* toggle = row ? row->ToggleBase() : nullptr) toggle->SetStartValue(state);
}

// The controller is captured by reference, so it must stay alive until UnhookToggle has run.
void HookToggle(const engine::Ref<ToggleMenuItem>& item, SettingsWindowController& controller,
                void (SettingsWindowController::*handler)(bool)) {
    ToggleMenuItem* row = item.Get();
    if (ZellToggleBase* toggle = row ? row->ToggleBase() : nullptr)
        toggle->Subscribe([&controller, handler](bool isOn) { (controller.*handler)(isOn); });
}

void UnhookToggle(const engine::Ref<ToggleMenuItem>& item) {
    ToggleMenuItem* row = item.Get();
    if (ZellToggleBase* toggle = row ? row->ToggleBase() : nullptr) toggle->Unsubscribe();
}

// Same lifetime rule as for toggles: the stored action refers to the controller until UnhookButton
// removes it.
void HookButton(const engine::Ref<ButtonMenuItem>& item, SettingsWindowController& controller,
                void (SettingsWindowController::*handler)()) {
    ButtonMenuItem* row = item.Get();
    if (ZellButton* button = row ? row->Button() : nullptr)
        button->Subscribe(MakeButtonAction([&controller, handler] { (controller.*handler)(); }));
}

void UnhookButton(const engine::Ref<ButtonMenuItem>& item) {
    ButtonMenuItem* row = item.Get();
    // Drops every action on the button, not only the one added by HookButton.
    if (ZellButton* button = row ? row->Button() : nullptr) button->UnsubscribeAll();
}

}  // namespace

// ---- technical block ----

void TechMenuBlock::PopulateItemsList(std::vector<engine::Ref<SettingsMenuItem>>& targetList) {
    Append(targetList, _soundToggleItem);
    Append(targetList, _musicToggleItem);
    Append(targetList, _autoLockToggleItem);
    Append(targetList, _vibrationToggleItem);
}

void TechMenuBlock::Initialize() {
    // Without this guard a later call would hide the vibration row again after SetHapticActive had
    // shown it.
    if (IsInitialized()) return;
    ItemsMenuBlock::Initialize();
    // No game sound is audible, so the sound and music switches would switch nothing.
    Show(*this, _vibrationToggleItem, false, true);
    Show(*this, _soundToggleItem, false, true);
    Show(*this, _musicToggleItem, false, true);
}

void TechMenuBlock::SetHapticActive(bool state) { Show(*this, _vibrationToggleItem, state, true); }

// Hidden rows get their value as well, so a row shown later already stands right. The four flags
// are plain bools matched by position, so the compiler will not notice two that are swapped.
void TechMenuBlock::SetDefaultTogglesValue(bool sound, bool music, bool haptic, bool autolock) {
    StartValue(_soundToggleItem, sound);
    StartValue(_musicToggleItem, music);
    StartValue(_vibrationToggleItem, haptic);
    StartValue(_autoLockToggleItem, autolock);
}

// Hidden rows are hooked too, so showing one later needs no new subscription.
void TechMenuBlock::Subscribe(SettingsWindowController& controller) {
    HookToggle(_soundToggleItem, controller, &SettingsWindowController::OnSoundToggle);
    HookToggle(_musicToggleItem, controller, &SettingsWindowController::OnMusicToggle);
    HookToggle(_autoLockToggleItem, controller, &SettingsWindowController::OnAutolockToggle);
    HookToggle(_vibrationToggleItem, controller, &SettingsWindowController::OnVibrationToggle);
}

void TechMenuBlock::Unsubscribe() {
    UnhookToggle(_soundToggleItem);
    UnhookToggle(_musicToggleItem);
    UnhookToggle(_autoLockToggleItem);
    UnhookToggle(_vibrationToggleItem);
}

// ---- support block ----

void SupportMenuBlock::CounterBadge::SetValue(int value) {
    // An unchanged count leaves text, visibility and width as they are.
    if (value == _countCache) return;
    engine::Label* text = _counterText.Get();
    engine::RectTransform* badge = _counterBadge.Get();
    // Zero and negative counts both mean no badge.
    if (value < 1) {
        if (badge) badge->gameObject()->SetActive(false);
        if (text) text->SetText("");
    } else {
        if (badge) badge->gameObject()->SetActive(true);
        if (text) text->SetText(std::to_string(value));
    }
    _countCache = value;
    if (!badge) return;
    // Measured after the text is set, since the width has to fit the new number.
    const float textWidth = text ? text->GetPreferredValues().x : 0.0f;
    // The badge grows with the number but not below its minimum. With a padding of 8 and a minimum
    // of 40, a text 20 wide gives max(36, 40) = 40 and one 50 wide gives 66.
    badge->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                     std::max(textWidth + 2 * _horizontalPaddings, _minSize));
}

void SupportMenuBlock::PopulateItemsList(std::vector<engine::Ref<SettingsMenuItem>>& targetList) {
    Append(targetList, _howToButtonItem);
    Append(targetList, _helpButtonItem);
    Append(targetList, _zendeskNewMessageButtonItem);
    Append(targetList, _aboutGameButtonItem);
    Append(targetList, _privacyRightsButtonItem);
    Append(targetList, _privacyPreferencesButtonItem);
    Append(targetList, _privacyDoNotSellButtonItem);
}

void SupportMenuBlock::Initialize() {
    if (IsInitialized()) return;
    ItemsMenuBlock::Initialize();
    Show(*this, _howToButtonItem, false, true);
}

// `updateLayout` comes back true only if the row was shown or hidden. A new number alone leaves
// the block's height as it was, so no layout is asked for.
void SupportMenuBlock::SetZendeskUnreadMessageCount(int count, bool isShowButton, bool& updateLayout) {
    updateLayout = false;
    if (ButtonMenuItem* row = _zendeskNewMessageButtonItem.Get(); row && row->IsActive != isShowButton) {
        updateLayout = true;
        SetActive(row, isShowButton, true);
    }
    _counterBadge.SetValue(count);
}

// Shows exactly one of the two rows: US_CA gets the do-not-sell row, any other region the
// preferences row.
void SupportMenuBlock::ApplyRegionCustomizedView(wrappers::ZellRegion region) {
    const bool california = region == wrappers::ZellRegion::US_CA;
    Show(*this, _privacyPreferencesButtonItem, !california, false);
    // The second change brings the dividers up to date for both.
    Show(*this, _privacyDoNotSellButtonItem, california, true);
}

void SupportMenuBlock::Subscribe(SettingsWindowController& controller) {
    HookButton(_howToButtonItem, controller, &SettingsWindowController::OnHowToPlay);
    HookButton(_helpButtonItem, controller, &SettingsWindowController::OnHelpButton);
    HookButton(_zendeskNewMessageButtonItem, controller, &SettingsWindowController::OnNewMessageButton);
    HookButton(_aboutGameButtonItem, controller, &SettingsWindowController::OnAboutGameButton);
    HookButton(_privacyRightsButtonItem, controller, &SettingsWindowController::OnPrivacyRightsButton);
    HookButton(_privacyPreferencesButtonItem, controller, &SettingsWindowController::OnPrivacyPreferencesButton);
    // Shares its handler with the preferences row, as both lead to the same screen.
    HookButton(_privacyDoNotSellButtonItem, controller, &SettingsWindowController::OnPrivacyPreferencesButton);
}

void SupportMenuBlock::Unsubscribe() {
    UnhookButton(_howToButtonItem);
    UnhookButton(_helpButtonItem);
    UnhookButton(_zendeskNewMessageButtonItem);
    UnhookButton(_aboutGameButtonItem);
    UnhookButton(_privacyRightsButtonItem);
    UnhookButton(_privacyPreferencesButtonItem);
    UnhookButton(_privacyDoNotSellButtonItem);
}

// ---- content ----

void SettingsContent::Awake() { _zellAppController = AppController(); }

void SettingsContent::Initialize() {
    if (_isInitialized) return;
    // Set before the blocks are initialized, so a call that comes back here meanwhile returns at
    // once.
    _isInitialized = true;
    if (auto* block = _techMenuBlock.Get()) block->Initialize();
    if (auto* block = _supportMenuBlock.Get()) block->Initialize();
}

void SettingsContent::OnSubscribe(SettingsWindowController& controller) {
    Initialize();
    if (auto* block = _techMenuBlock.Get()) block->Subscribe(controller);
    if (auto* block = _supportMenuBlock.Get()) block->Subscribe(controller);
    // Awake may have run before the app controller existed, so the lookup is tried again.
    if (!_zellAppController) _zellAppController = AppController();
    if (_zellAppController)
        focusConnection_ =
            _zellAppController->EngineFocusChanged.Connect([this](bool hasFocus) { OnFocusChanged(hasFocus); });
    // Starts the list afresh, so OnUnsubscribe deals only with the buttons of this subscription.
    subscribedDoneButtons_.clear();
    for (const auto& done : _doneButton) {
        engine::Button* button = done.Get();
        // A done button the template switched off stays without an action.
        if (!button || !button->isActiveAndEnabled()) continue;
        button->onClick.Add([&controller] { controller.OnDoneButton(); });
        // Remembers which buttons were hooked. Their active state can change before OnUnsubscribe,
        // so testing it again there could miss one.
        subscribedDoneButtons_.push_back(done);
    }
}

void SettingsContent::OnUnsubscribe() {
    Initialize();
    if (auto* block = _techMenuBlock.Get()) block->Unsubscribe();
    if (auto* block = _supportMenuBlock.Get()) block->Unsubscribe();
    focusConnection_.Disconnect();
    // Clears all listeners of a hooked button, including any added elsewhere. A button destroyed
    // in the meantime is passed over.
    for (const auto& done : subscribedDoneButtons_)
        if (engine::Button* button = done.Get()) button->onClick.RemoveAllListeners();
    subscribedDoneButtons_.clear();
}

void SettingsContent::OnFocusChanged(bool hasFocus) {
    // Only gaining focus matters: the region may have changed while the app was in the background.
    if (hasFocus) ApplyPrivacyRegion();
}

void SettingsContent::ApplyPrivacyRegion() {
    Initialize();
    if (!_zellAppController) _zellAppController = AppController();
    // Without an app controller the region counts as Other, which shows the preferences row.
    const wrappers::ZellRegion region =
        _zellAppController ? _zellAppController->GetRegion() : wrappers::ZellRegion::Other;
    if (auto* block = _supportMenuBlock.Get()) block->ApplyRegionCustomizedView(region);
}

void SettingsContent::SetZendeskUnreadMessageCount(int count, bool isShowButton) {
    Initialize();
    auto* block = _supportMenuBlock.Get();
    if (!block) return;
    bool updateLayout = false;
    block->SetZendeskUnreadMessageCount(count, isShowButton, updateLayout);
    // The unread row changes the height of its block, so the parent is laid out again when the row
    // appears or goes.
    if (updateLayout && _contentParent) engine::LayoutRebuilder::MarkLayoutForRebuild(_contentParent.Get());
}

void SettingsContent::SetActiveHapticToggle(bool state) {
    Initialize();
    if (auto* block = _techMenuBlock.Get()) block->SetHapticActive(state);
}

void SettingsContent::SetDefaultTogglesValue(bool sound, bool music, bool haptic, bool autolock) {
    Initialize();
    if (auto* block = _techMenuBlock.Get()) block->SetDefaultTogglesValue(sound, music, haptic, autolock);
}

// ---- view ----

void SettingsWindowView::ShowLogic(ui::Action onComplete) {
    if (SettingsContent* content = Content()) {
        content->Initialize();
        // Done before the base class starts showing, so the right privacy row is in place from the
        // first frame.
        content->ApplyPrivacyRegion();
    }
    // Reached without content as well, so `onComplete` is still passed on.
    AbstractWindowView::ShowLogic(std::move(onComplete));
}

// The content is unhooked here, though the controller hooks it directly, since only hooking needs
// a reference to the controller.
void SettingsWindowView::OnUnsubscribe() {
    if (SettingsContent* content = Content()) content->OnUnsubscribe();
}

void SettingsWindowView::SetActiveHapticToggle(bool state) {
    if (SettingsContent* content = Content()) content->SetActiveHapticToggle(state);
}

void SettingsWindowView::SetDefaultTogglesValue(bool sound, bool music, bool haptic, bool autolock) {
    if (SettingsContent* content = Content()) content->SetDefaultTogglesValue(sound, music, haptic, autolock);
}

// ---- controller ----

SettingsWindowController::SettingsWindowController()
    : _userProfileManager(core::ProjectContext::FindInstance<UserProfileManager>()),
      _zellZendesk(core::ProjectContext::FindInstance<wrappers::IZellZendesk>()),
      _soundManager(core::ProjectContext::FindInstance<SoundManager>()),
      _zellAppController(AppController()) {}

// Returns null when the window is already open, so callers must test the result.
ui::IWindowController* SettingsWindowController::OpenWindow(ui::IWindowsManager& manager) {
    // Pushed a second time, the one controller would stand twice in the stack and a close would
    // leave it behind.
    if (manager.IsOpened<SettingsWindowController>()) return nullptr;
    if (manager.IsTablet()) return manager.Open<SettingsWindowController>(MenuWindowTransitions::ModalOpenNew(), true);
    return manager.Open<SettingsWindowController>(MenuWindowTransitions::PageSlideUp(), false);
}

void SettingsWindowController::PlayClick() {
    if (_soundManager) _soundManager->PlayButtonClick();
}

// Without a manager the answer is false, the phone case.
bool SettingsWindowController::IsTablet() const { return Manager() && Manager()->IsTablet(); }

void SettingsWindowController::OnSoundToggle(bool isOn) {
    // Written first, so the click already follows the new setting.
    if (_userProfileManager) _userProfileManager->SetIsSound(isOn);
    PlayClick();
}

void SettingsWindowController::OnMusicToggle(bool isOn) {
    PlayClick();
    if (_userProfileManager) _userProfileManager->SetIsMusic(isOn);
}

void SettingsWindowController::OnAutolockToggle(bool isOn) {
    PlayClick();
    if (_userProfileManager) _userProfileManager->SetIsAutolock(isOn);
}

void SettingsWindowController::OnVibrationToggle(bool isOn) {
    PlayClick();
    if (_userProfileManager) _userProfileManager->SetIsVibration(isOn);
}

void SettingsWindowController::OnHowToPlay() { PlayClick(); }

void SettingsWindowController::OnHelpButton() {
    PlayClick();
    if (_zellZendesk) _zellZendesk->ShowHelpCenter(0);
}

void SettingsWindowController::OnNewMessageButton() {
    PlayClick();
    if (_zellZendesk) _zellZendesk->ShowUserTickets(0);
}

void SettingsWindowController::OnAboutGameButton() {
    PlayClick();
    // Sent before the manager is tested, so the tap is counted even if no window can be opened.
    wrappers::QuorvantaAnalytics::Create("app_settings_about_click").Send(true, "SettingsWindowController");
    if (!Manager()) return;
    // Opens on top of settings, so it uses the Change and fading transitions, not the New and
    // slide-up ones that OpenWindow uses.
    Manager()->Open<AboutWindowController>(
        IsTablet() ? MenuWindowTransitions::ModalOpenChange() : MenuWindowTransitions::PageFadeInFromRight(), false);
}

void SettingsWindowController::OnPrivacyRightsButton() {
    PlayClick();
    if (_zellAppController) _zellAppController->ShowPrivacyRights();
}

void SettingsWindowController::OnPrivacyPreferencesButton() {
    PlayClick();
    if (_zellAppController) _zellAppController->ShowPrivacyPreferences();
}

void SettingsWindowController::OnDoneButton() {
    PlayClick();
    if (!Manager()) return;
    // Mirrors OpenWindow: ModalCloseNew undoes ModalOpenNew on a tablet, PageSlideDown undoes
    // PageSlideUp on a phone.
    Manager()->Back(IsTablet() ? MenuWindowTransitions::ModalCloseNew() : MenuWindowTransitions::PageSlideDown());
}

void SettingsWindowController::ZendeskUnreadMessageUpdate(std::int32_t count) {
    SettingsWindowView* view = View();
    SettingsContent* content = view ? view->Content() : nullptr;
    if (!content) return;
    const bool hasTickets = _userProfileManager && _userProfileManager->HasAnyZendeskTickets();
    // The row is for existing tickets as well as unread messages. A count of 3 shows the row with
    // a badge; 0 with tickets shows the row without one; 0 and no tickets hides the row.
    content->SetZendeskUnreadMessageCount(count, count > 0 || hasTickets);
}

void SettingsWindowController::ZendeskUnreadMessageUpdate() {
    // Uses the count the service holds now and does not ask for a new one; without the service it
    // is 0.
    ZendeskUnreadMessageUpdate(_zellZendesk ? _zellZendesk->MessagesCount() : 0);
}

void SettingsWindowController::OpenNoInternetPopup(ui::IWindowsManager& manager) {
    // The popup's action captures this copy and not `this`, so it does not depend on the
    // controller still being there. The manager is captured by reference and has to outlive the
    // popup.
    auto soundManager = _soundManager;
    uielements::ZellPopupButtonData ok{"common_ok", [&manager, soundManager] {
                                           if (soundManager) soundManager->PlayButtonClick();
                                           manager.Back(nullptr);
                                       }};
    uielements::ZellPopupData data("um_no_internet_popup_title", "um_no_internet_popup_text", "no_internet",
                                   std::move(ok), std::nullopt);
    manager.Open<uielements::ZellPopupController, uielements::ZellPopupData>(std::move(data), true);
}

void SettingsWindowController::OnInit() {
    if (!_zellZendesk) return;
    // Connected from OnInit until OnUnload, longer than one subscription. An update can therefore
    // arrive with no view, which the handler tests for.
    countConnection_ =
        _zellZendesk->UpdateMessagesCount.Connect([this](std::int32_t count) { ZendeskUnreadMessageUpdate(count); });
    // The user may have read messages or written a ticket in the support screen, so the row is
    // worked out again when it closes.
    closedConnection_ = _zellZendesk->ZendeskClosed.Connect([this] { ZendeskUnreadMessageUpdate(); });
}

void SettingsWindowController::OnSubscribe() {
    if (SettingsContent* content = View() ? View()->Content() : nullptr) content->OnSubscribe(*this);
    // Shows the known count at once; the request below brings a fresh one, which arrives through
    // UpdateMessagesCount.
    ZendeskUnreadMessageUpdate();
    if (_zellZendesk) _zellZendesk->RequestUnreadMessagesCount();
    // Escape takes the same path as the done button, with its click and closing transition.
    if (Manager()) Manager()->SetOnEscape([this] { OnDoneButton(); });
}

void SettingsWindowController::OnUnsubscribe() {
    // The handler captures `this`, so it is taken back here. The rows are unhooked by the view's
    // own OnUnsubscribe.
    if (Manager()) Manager()->SetOnEscape(nullptr);
}

void SettingsWindowController::OnShow(bool playAnimation, ui::Action onComplete) {
    ZendeskUnreadMessageUpdate();
    // Set before the base class shows the window, so the switches stand at their stored values
    // when it appears. The order must match the parameters: sound, music, haptic, autolock.
    if (_userProfileManager && View())
        View()->SetDefaultTogglesValue(_userProfileManager->IsSound(), _userProfileManager->IsMusic(),
                                       _userProfileManager->IsVibration(), _userProfileManager->IsAutolock());
    AbstractWindowController::OnShow(playAnimation, std::move(onComplete));
}

void SettingsWindowController::OnUnload() {
    // Both handlers capture `this`, so the links have to end before the controller goes away.
    countConnection_.Disconnect();
    closedConnection_.Disconnect();
}

}  // namespace game
