/*
 * Connects the rows and buttons of the about window to a controller that plays a click and then
 * either opens a web page or leaves through the window manager. AboutContent holds the window's
 * parts: it initialises the three blocks once, then passes the controller to the contacts and
 * privacy blocks, which hook one handler per row. Teardown is split: the view makes the content
 * drop its button listeners, while the controller clears only the escape handler it set on the
 * manager. References and services are tested before use, so when a template lacks a row or button
 * the others are still hooked.
 */
#include "game/UI/Windows/AboutWindow/AboutWindow.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/Windows/AboutWindow/AboutLinks.hpp"
#include "game/UI/Windows/SettingsWindow/MenuWindowTransitions.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace game {

namespace {

// Adds only a row that is set, so the block's list gets no empty entry when a template leaves one
// out.
void Append(std::vector<engine::Ref<SettingsMenuItem>>& list, const engine::Ref<ButtonMenuItem>& item) {
    if (item) list.emplace_back(item.Get());
}

// The member-function pointer lets one helper serve both blocks. The action keeps the controller
// by reference, so the controller must stay alive until Unhook has removed the action.
void Hook(const engine::Ref<ButtonMenuItem>& item, AboutWindowController& controller,
          void (AboutWindowController::*handler)()) {
    ButtonMenuItem* row = item.Get();
    ZellButton* button = row ? row->Button() : nullptr;
    if (!button) return;
    button->Subscribe(MakeButtonAction([&controller, handler] { (controller.*handler)(); }));
}

// Clears the button completely rather than removing just the action that Hook added, so no handle
// to that action has to be stored.
void Unhook(const engine::Ref<ButtonMenuItem>& item) {
    ButtonMenuItem* row = item.Get();
    if (ZellButton* button = row ? row->Button() : nullptr) button->UnsubscribeAll();
}

}  // namespace

void InfoMenuBlock::PopulateItemsList(std::vector<engine::Ref<SettingsMenuItem>>& targetList) {
    for (const auto& item : _items)
        if (item) targetList.push_back(item);
}

void ContactsMenuBlock::PopulateItemsList(std::vector<engine::Ref<SettingsMenuItem>>& targetList) {
    Append(targetList, _moreGamesButtonItem);
    Append(targetList, _visitQuorvantaButtonItem);
    Append(targetList, _facebookButton);
}

void ContactsMenuBlock::Subscribe(AboutWindowController& controller) {
    Hook(_moreGamesButtonItem, controller, &AboutWindowController::OnMoreGamesButton);
    Hook(_visitQuorvantaButtonItem, controller, &AboutWindowController::OnVisitQuorvantaButton);
    Hook(_facebookButton, controller, &AboutWindowController::OnFacebookButton);
}

void ContactsMenuBlock::Unsubscribe() {
    Unhook(_moreGamesButtonItem);
    Unhook(_visitQuorvantaButtonItem);
    Unhook(_facebookButton);
}

void PrivacyMenuBlock::PopulateItemsList(std::vector<engine::Ref<SettingsMenuItem>>& targetList) {
    Append(targetList, _termsButtonItem);
    Append(targetList, _privacyPolicyButtonItem);
    Append(targetList, _licensesButtonItem);
}

void PrivacyMenuBlock::Subscribe(AboutWindowController& controller) {
    Hook(_termsButtonItem, controller, &AboutWindowController::OnTermsButton);
    Hook(_privacyPolicyButtonItem, controller, &AboutWindowController::OnPrivacyPolicyButton);
    Hook(_licensesButtonItem, controller, &AboutWindowController::OnLicensesButton);
}

void PrivacyMenuBlock::Unsubscribe() {
    Unhook(_termsButtonItem);
    Unhook(_privacyPolicyButtonItem);
    Unhook(_licensesButtonItem);
}

// Reached from both Awake and OnSubscribe, whichever comes first; the flag turns the later call
// into a no-op. It is set even when a block is missing, so a block assigned afterwards is not
// initialised here.
void AboutContent::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    if (auto* block = _infosMenuBlock.Get()) block->Initialize();
    if (auto* block = _contactsMenuBlock.Get()) block->Initialize();
    if (auto* block = _privacyMenuBlock.Get()) block->Initialize();
}

// Each call needs a matching OnUnsubscribe before the next one: listeners are added, not replaced,
// so two calls in a row would make one press of Back run its handler twice.
void AboutContent::OnSubscribe(AboutWindowController& controller) {
    Initialize();
    if (auto* block = _contactsMenuBlock.Get()) block->Subscribe(controller);
    if (auto* block = _privacyMenuBlock.Get()) block->Subscribe(controller);
    if (auto* back = _backButton.Get()) back->onClick.Add([&controller] { controller.OnBackButton(); });
    // Rebuilt at each subscribe, because the set of active done buttons can differ from one
    // opening to the next.
    subscribedDoneButtons_.clear();
    for (const auto& done : _doneButton) {
        engine::Button* button = done.Get();
        // A done button the template switched off stays without an action.
        if (!button || !button->isActiveAndEnabled()) continue;
        button->onClick.Add([&controller] { controller.OnDoneButton(); });
        subscribedDoneButtons_.push_back(done);
    }
}

void AboutContent::OnUnsubscribe() {
    if (auto* block = _contactsMenuBlock.Get()) block->Unsubscribe();
    if (auto* block = _privacyMenuBlock.Get()) block->Unsubscribe();
    if (auto* back = _backButton.Get()) back->onClick.RemoveAllListeners();
    // Goes by the recorded list instead of testing isActiveAndEnabled again: a button switched off
    // since then would fail that test and keep its listener.
    for (const auto& done : subscribedDoneButtons_)
        if (engine::Button* button = done.Get()) button->onClick.RemoveAllListeners();
    subscribedDoneButtons_.clear();
}

void AboutContent::SetVersionText(const std::string& text) {
    if (auto* label = _versionText.Get()) label->SetText(text);
}

void AboutWindowView::OnUnsubscribe() {
    if (auto* content = _aboutContent.Get()) content->OnUnsubscribe();
}

AboutWindowController::AboutWindowController()
    : _localizationController(core::ProjectContext::FindInstance<localization::ILocalizationController>()),
      _soundManager(core::ProjectContext::FindInstance<SoundManager>()) {}

const std::string& AboutWindowController::StoreLink() { return AboutLinks::Shipped().StoreLink; }

std::string AboutWindowController::VersionText(const std::string& mask, const std::string& version) {
    return localization::FillMask(mask, version);
}

void AboutWindowController::PlayClick() {
    if (_soundManager) _soundManager->PlayButtonClick();
}

void AboutWindowController::OpenPage(const std::string& address) { engine::Application::OpenURL(address); }

bool AboutWindowController::IsTablet() const { return Manager() && Manager()->IsTablet(); }

void AboutWindowController::OnMoreGamesButton() {
    PlayClick();
    OpenPage(StoreLink());
}
void AboutWindowController::OnVisitQuorvantaButton() {
    PlayClick();
    OpenPage(AboutLinks::Shipped().WebSite);
}
void AboutWindowController::OnFacebookButton() {
    PlayClick();
    OpenPage(AboutLinks::Shipped().Facebook);
}
void AboutWindowController::OnTermsButton() {
    PlayClick();
    OpenPage(AboutLinks::Shipped().Terms);
}
void AboutWindowController::OnPrivacyPolicyButton() {
    PlayClick();
    OpenPage(AboutLinks::Shipped().PrivacyPolicy);
}
void AboutWindowController::OnLicensesButton() {
    PlayClick();
    OpenPage(AboutLinks::Shipped().Licenses);
}

// The manager is checked after the click, so a press is still heard when there is no manager to go
// back with.
void AboutWindowController::OnBackButton() {
    PlayClick();
    if (!Manager()) return;
    Manager()->Back(IsTablet() ? MenuWindowTransitions::ModalCloseChange()
                               : MenuWindowTransitions::PageFadeOutToRight());
}

void AboutWindowController::OnDoneButton() {
    PlayClick();
    if (!Manager()) return;
    // The 2 leaves this window and the settings window beneath it in one step, where OnBackButton
    // goes back by one.
    Manager()->Back(2, IsTablet() ? MenuWindowTransitions::ModalCloseNew() : MenuWindowTransitions::PageSlideDown());
}

void AboutWindowController::OnSubscribe() {
    // Escape runs the same handler as the back button, click sound included.
    if (Manager()) Manager()->SetOnEscape([this] { OnBackButton(); });
    if (AboutContent* content = View() ? View()->Content() : nullptr) content->OnSubscribe(*this);
}

// The escape action captures this controller, so it is cleared to keep the manager from calling it
// once the window is closed.
void AboutWindowController::OnUnsubscribe() {
    if (Manager()) Manager()->SetOnEscape(nullptr);
}

void AboutWindowController::OnShow(bool playAnimation, ui::Action onComplete) {
    const localization::ILocalizationController* texts = _localizationController.get();
    if (!texts) texts = localization::LocalizationControllerBase::Instance();
    if (texts && View() && View()->Content())
        View()->Content()->SetVersionText(
            VersionText(texts->GetValueByKey("about_app_version"), engine::Application::Version()));
    AbstractWindowController::OnShow(playAnimation, std::move(onComplete));
}

}  // namespace game
