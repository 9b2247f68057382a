/*
 * Opens and closes the framework's windows through the window manager that the game's adapter
 * supplies. Initialize hands over the adapter and settings; until then the window calls return
 * false and the screen calls do nothing. Each open or close call fetches the manager, acts through
 * it and reports success as a bool, and analytics go out only after a successful open. The common
 * popups share OpenCommon, which also looks after a one-time flag for opening without animation.
 */
#include "modules/events_core/Ui/Common/SubControllerUi.hpp"

#include "modules/events_core/EventsController.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPagedPopupVc.hpp"
#include "modules/events_core/Ui/Common/ZellPopupUtils.hpp"
#include "modules/uielements/UI/Windows/LoadingScreens/LoadingScreens.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

namespace events_core {

// The processor is made here and not in Initialize, so the header's calls that forward to it have
// an object from the start.
SubControllerUi::SubControllerUi(EventsController* controller)
    : _controller(controller), _settingsProcessor(std::make_shared<EventsUiSceneSettingsProcessor>()) {}

void SubControllerUi::Initialize(std::shared_ptr<EventCoreSettingsSceneAsset> settingsScene,
                                 std::shared_ptr<EventCoreSettingsUiAsset> settingsUi,
                                 std::shared_ptr<IEventsAdapterUi> adapterUi,
                                 std::shared_ptr<wrappers::IZellZendesk> zendesk) {
    _settingsScene = std::move(settingsScene);
    _settingsUi = std::move(settingsUi);
    _adapterUi = std::move(adapterUi);
    _zendesk = std::move(zendesk);
    _settingsProcessor->Initialize(_settingsScene, _settingsProcessor);
}

// Asked of the adapter on every call and not stored, so callers get whichever manager the adapter
// has now and must check for null.
std::shared_ptr<ui::IWindowsManager> SubControllerUi::GetWindowsManager() const {
    return _adapterUi ? _adapterUi->GetWindowsManager() : nullptr;
}

void SubControllerUi::OpenStartScreen() {
    if (_adapterUi) _adapterUi->OpenStartScreen();
}

void SubControllerUi::ReturnToWinScreen() {
    if (_adapterUi) _adapterUi->ReturnToWinScreen();
}

// Does nothing unless there is a controller and its public API has a Ui part.
void SubControllerUi::RequestShowPopup() {
    if (!_controller) return;
    if (const auto& api = _controller->PublicApi().Ui) api->ShowPopupRequest();
}

// Without UI settings the answer is {false, 0}, where false tells the caller to disregard the
// index.
std::pair<bool, int> SubControllerUi::GetOverrideSettings() const {
    if (!_settingsUi) return {false, 0};
    return {_settingsUi->IsOverrideSorting(), _settingsUi->SortingIndex()};
}

std::pair<bool, int> SubControllerUi::GetParticlesOverrideSettings() const {
    if (!_settingsUi) return {false, 0};
    return {_settingsUi->IsOverrideParticlesSortingLayer(), _settingsUi->ParticlesSortingLayer()};
}

// Gets a manager, fills the popup's data, opens it, then reports it; a failure at any step returns
// false and skips the report. Both button actions are moved into the data step, so the caller's
// copies are used up even when the alert does not open. The sorting values come from the caller,
// not from GetOverrideSettings.
bool SubControllerUi::ShowAlertPopup(EventsAlertPopupType popupType, ui::Action onClickButton1,
                                     ui::Action onClickButton2, const std::optional<std::string>& placement,
                                     const std::shared_ptr<AnalyticsEventMeta>& analyticsEventMeta,
                                     std::uint32_t segment, const std::optional<wrappers::AnalyticsArgs>& additions,
                                     bool overrideSorting, int sortingIndex, bool useBack) {
    const auto wm = GetWindowsManager();
    if (!wm) return false;
    std::optional<uielements::ZellPopupData> data;
    if (!ZellPopupUtils::GetZellPopupData(popupType, wm, _zendesk, std::move(onClickButton1), std::move(onClickButton2),
                                          analyticsEventMeta, segment, overrideSorting, sortingIndex, data, additions,
                                          useBack))
        return false;
    // Dereferencing data relies on GetZellPopupData having filled it whenever it returns true.
    if (!wm->Open<uielements::ZellPopupController, uielements::ZellPopupData>(std::move(*data), true)) return false;
    if (analyticsEventMeta)
        EventsCoreAnalytics::Screen(*analyticsEventMeta, std::string(EventsCoreAnalytics::Name(popupType)), placement,
                                    segment, additions ? &*additions : nullptr);
    return true;
}

// Only the top window is checked, so a loading screen lower in the stack does not take the action
// and a normal open is tried.
bool SubControllerUi::ShowLoadingScreen(ui::Action onClosed, const std::shared_ptr<AnalyticsEventMeta>& meta) {
    const auto wm = GetWindowsManager();
    if (!wm) return false;
    // The stack drops a value handed to the window already on top; the screen on top takes the
    // action itself, so it still runs when that screen closes.
    if (auto* top = dynamic_cast<uielements::LoadingScreen*>(wm->GetTop())) {
        top->Open(std::move(onClosed));
    } else if (!wm->Open<uielements::LoadingScreen, ui::Action>(std::move(onClosed), false)) {
        return false;
    }
    // Reached on both paths, so joining a screen already on top is reported too.
    if (meta) EventsCoreAnalytics::ShowLoading(*meta);
    return true;
}

// False also means that no loading screen was open, not only that closing failed.
bool SubControllerUi::CloseLoadingScreen() {
    const auto wm = GetWindowsManager();
    if (!wm || !wm->IsOpened<uielements::LoadingScreen>()) return false;
    return wm->Close<uielements::LoadingScreen>(true);
}

template <class TWindow, class TSettings>
bool SubControllerUi::OpenCommon(TSettings settings, bool animated) {
    // Cleared before Open, so that code running during the opening can already see it through
    // IsAnimatedOpen, whose read sets it back to true. When animated is true the flag is left
    // alone, so an earlier SetOffIsAnimatedOnce still counts for this popup.
    if (!animated) _isAnimatedOpen = false;
    const auto wm = GetWindowsManager();
    if (wm && wm->Open<TWindow, TSettings>(std::move(settings), true)) return true;
    // Nothing opened that could use up the cleared flag, so it is restored here; otherwise the
    // next popup would open without animation.
    _isAnimatedOpen = true;
    return false;
}

// The window type is named and the settings type is deduced from the argument, so the two must be
// a pair the window manager accepts. The same holds for the reward and finish popups.
bool SubControllerUi::OpenCommonTutorial(CommonTutorialPopupSettings settings, bool animated) {
    return OpenCommon<CommonTutorialPopupVc>(std::move(settings), animated);
}

bool SubControllerUi::OpenCommonReward(CommonRewardPopupSettings settings, bool animated) {
    return OpenCommon<CommonRewardPopupVc>(std::move(settings), animated);
}

bool SubControllerUi::OpenCommonFinish(CommonFinishPopupSettings settings, bool animated) {
    return OpenCommon<CommonFinishPopupVc>(std::move(settings), animated);
}

// False when there is no manager or when the manager closes nothing; withOpenPrevious is handed on
// unchanged.
bool SubControllerUi::CloseCommonTutorial(bool withOpenPrevious) {
    const auto wm = GetWindowsManager();
    return wm && wm->Close<CommonTutorialPopupVc>(withOpenPrevious);
}

bool SubControllerUi::CloseCommonReward(bool withOpenPrevious) {
    const auto wm = GetWindowsManager();
    return wm && wm->Close<CommonRewardPopupVc>(withOpenPrevious);
}

bool SubControllerUi::CloseCommonFinish(bool withOpenPrevious) {
    const auto wm = GetWindowsManager();
    return wm && wm->Close<CommonFinishPopupVc>(withOpenPrevious);
}

}  // namespace events_core
