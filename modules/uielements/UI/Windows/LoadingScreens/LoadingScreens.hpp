/*
 * Declares a simple loading screen that is its own view and controller, and a second one split
 * into a data record, a view and a controller. The record travels by value through Open into the
 * controller, which answers ScreenId from it and calls its callbacks. The view owns the button
 * connection, and the controller owns the decision about what a press does.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"

namespace uielements {

// A full-screen wait with a back button; opened with the action to run when it closes.
class LoadingScreen : public ui::AbstractWindowViewController, public virtual ui::IOpen<ui::Action> {
public:
    static constexpr const char* Id = "loading_screen";

    engine::Ref<engine::Button> _backButton;

    // Each opening's closing action is kept: a second opening before the screen hides adds its
    // own, and every one runs exactly once when the screen hides.
    void Open(ui::Action settings) override;
    std::string ScreenId() const override { return Id; }
    // Falls to zero as HideLogic starts, before the first action runs.
    std::size_t PendingClosingActions() const noexcept { return _screenClosed.size(); }

    void OnBackButtonPressed();

protected:
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void HideLogic(ui::Action onComplete) override;

private:
    // In order of opening, which is also the order they run in; it holds no empty actions.
    std::vector<ui::Action> _screenClosed;
    base::ScopedConnection backClick_;
};

struct ZellLoadingScreenData {
    static constexpr const char* DefaultScreenId = "zell_loading_screen";

    // Runs after the manager's back step when both are wanted. Like the other callbacks here it
    // may be empty, and is then skipped.
    ui::Action OnBackButtonClick;
    // Called on hide, whatever caused the hide.
    ui::Action OnClose;
    ui::Action OnSubscribe;
    ui::Action OnUnsubscribe;
    ui::Action OnShow;
    // The two shorter constructors leave the default; only the longest one replaces it.
    std::string ScreenId = DefaultScreenId;
    bool OverrideSorting = false;
    // Read only when OverrideSorting is true.
    std::int32_t SortingOrder = 0;
    // Whether the back button also performs the manager's back step.
    bool NeedBackInvokeOnBackButtonClick = true;

    ZellLoadingScreenData(ui::Action onBackButtonClick, ui::Action onClose, ui::Action onShow = {},
                          ui::Action onSubscribe = {}, ui::Action onUnsubscribe = {});
    ZellLoadingScreenData(ui::Action onBackButtonClick, ui::Action onClose, bool overrideSorting,
                          std::int32_t sortingOrder, ui::Action onShow = {}, ui::Action onSubscribe = {},
                          ui::Action onUnsubscribe = {});
    ZellLoadingScreenData(ui::Action onBackButtonClick, ui::Action onClose, bool overrideSorting,
                          std::int32_t sortingOrder, std::string screenId, bool needBackInvokeOnBackButtonClick,
                          ui::Action onShow = {}, ui::Action onSubscribe = {}, ui::Action onUnsubscribe = {});
};

class ZellLoadingScreenView : public ui::AbstractWindowView {
public:
    engine::Ref<engine::Button> _backButton;
    // May be unset; Open then skips the sorting.
    engine::Ref<engine::Canvas> _canvas;

    engine::Canvas* Canvas() const { return _canvas.Get(); }
    // Takes the press handler from the controller, since the view knows nothing of the record.
    void OnSubscribe(ui::Action onBackButtonPressed);

protected:
    void OnUnsubscribe() override;

private:
    base::ScopedConnection backClick_;
};

// The richer loading screen, driven by a record of callbacks.
class ZellLoadingScreenController : public ui::AbstractWindowController<ZellLoadingScreenView>,
                                    public virtual ui::IOpen<ZellLoadingScreenData> {
public:
    void Open(ZellLoadingScreenData data) override;
    // Falls back to the default id until the first Open, so the controller has an id even without
    // a record.
    std::string ScreenId() const override {
        return _data ? _data->ScreenId : std::string(ZellLoadingScreenData::DefaultScreenId);
    }
    // Empty until the first Open. The reference shows the live record, so another Open changes
    // what it refers to.
    const std::optional<ZellLoadingScreenData>& Data() const noexcept { return _data; }

    void OnBackButtonPressed();

protected:
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnShow(bool playAnimation, ui::Action onComplete) override;
    void OnHide(bool playAnimation, ui::Action onComplete) override;

private:
    // Replaced whole by each Open and not cleared on hide. Every use checks it first, as window
    // events may come before any record is set.
    std::optional<ZellLoadingScreenData> _data;
};

}  // namespace uielements
