/*
 * Runs two full-screen waiting windows. LoadingScreen gathers closing actions through Open and
 * runs them in HideLogic, while ZellLoadingScreenController holds one record of callbacks and
 * calls each at its point in the window's life. In both, the back button and the manager's escape
 * handler lead to the same OnBackButtonPressed. The controller reads its record when an event
 * arrives, so a later Open changes which callbacks run without any new wiring.
 */
#include "modules/uielements/UI/Windows/LoadingScreens/LoadingScreens.hpp"

namespace uielements {

// ---- LoadingScreen ---------------------------------------------------------------------------

void LoadingScreen::Open(ui::Action settings) {
    // An empty action is dropped here, so PendingClosingActions() counts only actions that can
    // run.
    if (settings) _screenClosed.push_back(std::move(settings));
}

void LoadingScreen::OnSubscribe() {
    ui::AbstractWindowViewController::OnSubscribe();
    if (auto* button = _backButton.Get()) backClick_ = button->onClick.Connect([this] { OnBackButtonPressed(); });
    if (auto* manager = Manager()) manager->SetOnEscape([this] { OnBackButtonPressed(); });
}

void LoadingScreen::OnUnsubscribe() {
    ui::AbstractWindowViewController::OnUnsubscribe();
    backClick_.Disconnect();
}

void LoadingScreen::HideLogic(ui::Action onComplete) {
    // Taken before running, so an action that opens the screen again keeps its own for next time.
    std::vector<ui::Action> closing = std::exchange(_screenClosed, {});
    for (auto& action : closing)
        if (action) action();
    // The base hide comes last, so onComplete cannot run ahead of the closing actions.
    ui::AbstractWindowViewController::HideLogic(std::move(onComplete));
}

// Only asks the manager to step back. The closing actions are left to HideLogic, so they run for a
// hide from any cause, not just for this button.
void LoadingScreen::OnBackButtonPressed() {
    if (auto* manager = Manager()) manager->Back(nullptr);
}

// ---- data ------------------------------------------------------------------------------------

ZellLoadingScreenData::ZellLoadingScreenData(ui::Action onBackButtonClick, ui::Action onClose, ui::Action onShow,
                                             ui::Action onSubscribe, ui::Action onUnsubscribe)
    : OnBackButtonClick(std::move(onBackButtonClick)),
      OnClose(std::move(onClose)),
      OnSubscribe(std::move(onSubscribe)),
      OnUnsubscribe(std::move(onUnsubscribe)),
      OnShow(std::move(onShow)) {}

// Each longer constructor delegates to the next shorter one and then replaces the defaults of its
// extra fields in the body. Note that onShow comes before onSubscribe in the parameters.
ZellLoadingScreenData::ZellLoadingScreenData(ui::Action onBackButtonClick, ui::Action onClose, bool overrideSorting,
                                             std::int32_t sortingOrder, ui::Action onShow, ui::Action onSubscribe,
                                             ui::Action onUnsubscribe)
    : ZellLoadingScreenData(std::move(onBackButtonClick), std::move(onClose), std::move(onShow), std::move(onSubscribe),
                            std::move(onUnsubscribe)) {
    OverrideSorting = overrideSorting;
    SortingOrder = sortingOrder;
}

ZellLoadingScreenData::ZellLoadingScreenData(ui::Action onBackButtonClick, ui::Action onClose, bool overrideSorting,
                                             std::int32_t sortingOrder, std::string screenId,
                                             bool needBackInvokeOnBackButtonClick, ui::Action onShow,
                                             ui::Action onSubscribe, ui::Action onUnsubscribe)
    : ZellLoadingScreenData(std::move(onBackButtonClick), std::move(onClose), overrideSorting, sortingOrder,
                            std::move(onShow), std::move(onSubscribe), std::move(onUnsubscribe)) {
    ScreenId = std::move(screenId);
    NeedBackInvokeOnBackButtonClick = needBackInvokeOnBackButtonClick;
}

// ---- view ------------------------------------------------------------------------------------

void ZellLoadingScreenView::OnSubscribe(ui::Action onBackButtonPressed) {
    // With no button or an empty action nothing is connected, and a press does nothing.
    if (auto* button = _backButton.Get(); button && onBackButtonPressed)
        backClick_ = button->onClick.Connect(std::move(onBackButtonPressed));
}

void ZellLoadingScreenView::OnUnsubscribe() { backClick_.Disconnect(); }

// ---- controller ------------------------------------------------------------------------------

void ZellLoadingScreenController::Open(ZellLoadingScreenData data) {
    _data = std::move(data);
    // The record is already stored at this point; without the override the canvas keeps the
    // sorting it has.
    if (!_data->OverrideSorting) return;
    if (ZellLoadingScreenView* view = View())
        if (engine::Canvas* canvas = view->Canvas()) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(_data->SortingOrder);
        }
}

void ZellLoadingScreenController::OnSubscribe() {
    if (ZellLoadingScreenView* view = View()) view->OnSubscribe([this] { OnBackButtonPressed(); });
    if (auto* manager = Manager()) manager->SetOnEscape([this] { OnBackButtonPressed(); });
    // The caller's hook runs after the button and the escape handler are in place.
    if (_data && _data->OnSubscribe) _data->OnSubscribe();
}

void ZellLoadingScreenController::OnUnsubscribe() {
    // The handler captures this controller, so it is taken back before the rest of the teardown.
    if (auto* manager = Manager()) manager->SetOnEscape(nullptr);
    ui::AbstractWindowController<ZellLoadingScreenView>::OnUnsubscribe();
    if (_data && _data->OnUnsubscribe) _data->OnUnsubscribe();
}

void ZellLoadingScreenController::OnShow(bool playAnimation, ui::Action onComplete) {
    ui::AbstractWindowController<ZellLoadingScreenView>::OnShow(playAnimation, std::move(onComplete));
    // Follows the base call's return and is not tied to onComplete, which was handed to the base.
    if (_data && _data->OnShow) _data->OnShow();
}

void ZellLoadingScreenController::OnHide(bool playAnimation, ui::Action onComplete) {
    ui::AbstractWindowController<ZellLoadingScreenView>::OnHide(playAnimation, std::move(onComplete));
    // The record is kept after the hide, so ScreenId() still answers with the id of the last
    // opening.
    if (_data && _data->OnClose) _data->OnClose();
}

void ZellLoadingScreenController::OnBackButtonPressed() {
    // Copied first: the back step may hide the screen and run other callbacks.
    const ui::Action onBack = _data ? _data->OnBackButtonClick : ui::Action();
    // With NeedBackInvokeOnBackButtonClick false only the callback runs, and closing the screen is
    // left to it. With no record the back step still happens, so the button is not dead before
    // Open.
    if (!_data || _data->NeedBackInvokeOnBackButtonClick)
        if (auto* manager = Manager()) manager->Back(nullptr);
    if (onBack) onBack();
}

}  // namespace uielements
