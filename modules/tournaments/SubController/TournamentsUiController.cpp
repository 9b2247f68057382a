#include "modules/tournaments/SubController/TournamentsUiController.hpp"

#include "modules/tournaments/SubController/TournamentsEventController.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/UI/TournamentsTutorialPopUpVc.hpp"

namespace tournaments {

TournamentsUiController::TournamentsUiController(TournamentsController& controller,
                                                 const TournamentsInitializationData& data)
    : _controller(&controller),
      _uiAdapter(data.UiAdapter),
      _uiDataWrapper(TournamentsUiDataWrapper::Create(*data.LocalStorage)) {}

bool TournamentsUiController::CanShowUi() const {
    const auto& events = _controller->EventController();
    return events && events->CurrentTournament && !events->CurrentTournament->Silent() &&
           events->ResourcesLoader().BundleData().CurrentBundleData() != nullptr;
}

bool TournamentsUiController::ShowPopUp_Internal(PopUpType type, std::function<void()> onClosed) {
    const auto& events = _controller->EventController();
    if (!events || !events->CurrentTournament || events->CurrentTournament->Silent()) return false;
    const auto handler = _popUpTypeHandlers.find(type);
    if (handler == _popUpTypeHandlers.end() || !handler->second) return false;
    return handler->second(*events->CurrentTournament, std::move(onClosed));
}

void TournamentsUiController::RequestShowPopUp(PopUpType type) {
    _requestedPopUpType = type;
    _isShowPopUpRequested = true;
    if (_uiAdapter) _uiAdapter->RequestShowPopUp();
}

bool TournamentsUiController::TryShowPendingPopUp(std::function<void()> onClosed) {
    if (!_isShowPopUpRequested || !CanShowUi() || !_uiAdapter || !_uiAdapter->GetWindowsManager()) return false;
    _isShowPopUpRequested = false;
    _uiAdapter->CancelRequestShowPopup();
    if (_requestedPopUpType != PopUpType::CalibrationPassed && _requestedPopUpType != PopUpType::EventEnded)
        return false;
    return ShowPopUp_Internal(_requestedPopUpType, std::move(onClosed));
}

void TournamentsUiController::ProceedEventFinish(bool isForceShow) {
    if (_uiAdapter && _uiAdapter->GetWindowsManager() && isForceShow) {
        ShowFinishPopUp();
        return;
    }
    RequestShowPopUp(PopUpType::EventEnded);
}

void TournamentsUiController::ShowFinishPopUp() {
    _isShowPopUpRequested = false;
    if (_uiAdapter) _uiAdapter->CancelRequestShowPopup();
    ShowPopUp_Internal(PopUpType::EventEnded, {});
}

void TournamentsUiController::ShowTutorialPopUp() {
    _uiDataWrapper->Data().IsTutorialShown = true;
    (void)_uiDataWrapper->WriteAsync();
    auto* manager = _uiAdapter ? _uiAdapter->GetWindowsManager() : nullptr;
    const auto& events = _controller->EventController();
    if (!manager || !events) return;
    const auto bundle = events->ResourcesLoader().BundleData().CurrentBundleData();
    const std::int32_t order = _controller->Settings()._popUpSortingOrder;
    auto* top = manager->GetTop();
    manager->Open<TournamentsTutorialPopUpVc>(
        TournamentsTutorialPopUpVc::MakeSettings(
            events->CurrentTournament,
            bundle && bundle->Data.TutorialPages ? *bundle->Data.TutorialPages : std::vector<TournamentsTutorialPage>{},
            top ? top->ScreenId() : std::string(), order >= 0, order),
        true);
}

void TournamentsUiController::OnBannerShown() {
    if (_uiDataWrapper->Data().IsBannerShown) return;
    _uiDataWrapper->Data().IsBannerShown = true;
    (void)_uiDataWrapper->WriteAsync();
    OnBannerHasBeenShown.Raise();
}

}  // namespace tournaments
