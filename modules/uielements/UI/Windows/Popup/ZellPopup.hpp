/*
 * Declares a ready-made dialog as four parts: a record of texts and actions, an animation
 * component, a view with the scene references, and a controller that joins them. The record is
 * moved into the controller and lives there until the popup hides. The view gets only the button
 * data from it and owns the click connections, while the controller writes the texts into the
 * view's labels.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "modules/localization/LocalizationController/ILocalizationController.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"
#include "modules/uielements/UI/Buttons/ZellAnimatedButton.hpp"

namespace uielements {

struct ZellPopupButtonData {
    std::string ButtonTextKey;
    // May be empty; the button is then shown but not connected.
    ui::Action ButtonClick;
};

// What one opening of the generic popup shows; every text is a localization key.
struct ZellPopupData {
    std::string TitleKey;
    std::string TextKey;
    // Returned by the controller's ScreenId() for as long as the record is held.
    std::string ScreenId;
    // Must stay declared ahead of BackButtonClick: members are initialized in declaration order,
    // and that one copies its action from here, the parameter having been moved away by then.
    std::optional<ZellPopupButtonData> Button1Data;  // required
    std::optional<ZellPopupButtonData> Button2Data;  // absent: one-button popup
    bool OverrideSorting = false;
    // Applied together with OverrideSorting on each show, whether or not the override is on.
    std::int32_t SortingOrder = 0;
    // By default the back key does what button 1 does.
    ui::Action BackButtonClick;

    // Sets BackButtonClick to button 1's action, or leaves it empty when there is no button 1.
    ZellPopupData(std::string titleKey, std::string textKey, std::string screenId,
                  std::optional<ZellPopupButtonData> button1Data, std::optional<ZellPopupButtonData> button2Data);
    ZellPopupData(std::string titleKey, std::string textKey, std::string screenId,
                  std::optional<ZellPopupButtonData> button1Data, std::optional<ZellPopupButtonData> button2Data,
                  bool overrideSorting, std::int32_t sortingOrder);
    // For a back key that should act differently from button 1.
    ZellPopupData(std::string titleKey, std::string textKey, std::string screenId,
                  std::optional<ZellPopupButtonData> button1Data, std::optional<ZellPopupButtonData> button2Data,
                  ui::Action backButtonClick);
    ZellPopupData(std::string titleKey, std::string textKey, std::string screenId,
                  std::optional<ZellPopupButtonData> button1Data, std::optional<ZellPopupButtonData> button2Data,
                  bool overrideSorting, std::int32_t sortingOrder, ui::Action backButtonClick);
};

// The popup's pop-in and pop-out, on unscaled time; the authored look is restored after each hide.
class ZellPopupAnimation : public engine::Component,
                           public virtual ui::IShowAnimation,
                           public virtual ui::IHideAnimation {
public:
    static constexpr float BackAnimationDuration_ = 0.3f;
    static constexpr float ShowAnimationDuration_ = 0.4f;
    static constexpr float HideAnimationDuration_ = 0.2f;
    // The content grows from this scale on show and shrinks back to it on hide, so both movements
    // match.
    static constexpr float StartScale_ = 0.785f;
    // Passed with ScaleEase_ as its overshoot: OutBack runs a little past the target and settles
    // back, which gives the pop.
    static constexpr float ScaleFactor_ = 2;
    static constexpr engine::Ease FadeEase_ = engine::Ease::InOutCirc;
    static constexpr engine::Ease ScaleEase_ = engine::Ease::OutBack;
    static constexpr engine::Ease HideEase_ = engine::Ease::OutCubic;

    // Its alpha at the start of a show is the level the fade ends on, so set the wanted dimming on
    // the image itself.
    engine::Ref<engine::Image> _back;
    engine::Ref<engine::CanvasGroup> _content;

    // Calls showLogic at the start and onComplete at the end.
    void PlayShow(ui::Action showLogic, ui::Action onComplete) override;
    // Calls both actions at the end, hideLogic first.
    void PlayHide(ui::Action hideLogic, ui::Action onComplete) override;
};

class ZellPopupView : public ui::AbstractWindowView {
public:
    engine::Ref<ZellAnimatedButton> _button1;
    engine::Ref<ZellAnimatedButton> _button2;
    engine::Ref<engine::Canvas> _rootCanvas;
    engine::Ref<engine::Label> Title;
    engine::Ref<engine::Label> Text;
    // Switched on or off on each show, depending on whether the record has data for button 2.
    engine::Ref<engine::GameObject> Button2Container;
    // Gives the width the body must fit into. If unset, the width counts as zero.
    engine::Ref<engine::RectTransform> ParentRect;
    engine::Ref<engine::ContentSizeFitter> ContentSizeFitter;
    engine::Ref<engine::LayoutElement> ContentLayoutElement;
    engine::Ref<engine::LayoutGroup> ContentLayoutGroup;

    engine::Canvas* RootCanvas() const { return _rootCanvas.Get(); }
    // Null when either the button or its label is unset; SetText accepts that.
    engine::Label* Button1Text() const { return _button1 ? _button1->Text.Get() : nullptr; }
    engine::Label* Button2Text() const { return _button2 ? _button2->Text.Get() : nullptr; }

    // Called by the controller with the record's button data; an absent entry leaves that button
    // unwired.
    void OnSubscribe(const std::optional<ZellPopupButtonData>& button1Data,
                     const std::optional<ZellPopupButtonData>& button2Data);

protected:
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;

private:
    base::ScopedConnection button1Click_;
    base::ScopedConnection button2Click_;
};

// The one ready-made dialog: a title, a text and one or two buttons. It never closes itself;
// its buttons and the back key decide.
class ZellPopupController : public ui::AbstractWindowController<ZellPopupView>,
                            public virtual ui::IOpen<ZellPopupData> {
public:
    // Only stores the record. The view is filled later by OnShow, so a record given while the
    // popup is already up does not change its texts by itself.
    void Open(ZellPopupData data) override { _data = std::move(data); }
    // Empty when no data is held.
    std::string ScreenId() const override { return _data ? _data->ScreenId : std::string(); }
    // Empty before the first Open and again after a real hide; it survives a change of view.
    const std::optional<ZellPopupData>& Data() const noexcept { return _data; }

    void RebuildLayout();
    void SetSortingOrder();

protected:
    void OnInit() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override {}
    void OnShow(bool playAnimation, ui::Action onComplete) override;
    void OnHide(bool playAnimation, ui::Action onComplete) override;

private:
    // Shared by every label of the popup, so the Arabic handling sits in one place.
    void SetText(engine::Label* label, const std::string& key);

    // OnSubscribe and OnShow do nothing of their own without it.
    std::optional<ZellPopupData> _data;
    // Null until OnInit, and not owned here. SetText copes with null.
    localization::ILocalizationController* _localizationController = nullptr;
};

}  // namespace uielements
