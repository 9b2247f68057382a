/*
 * Declares the settings, view and controller of a window in which pressing a tile opens that
 * tile's content. A caller fills MeWindowSettings and passes it to the controller's Open; the host
 * interface inside it supplies the element settings and receives tab, sound and back events. The
 * controller keeps the models and the current selection, while the view spawns and despawns the
 * matching controls and content. Layout figures travel from the settings through the view to a
 * configurator component, together with the tab bar height. Slides and fades report their end
 * through callbacks, so work that depends on them belongs in those callbacks.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"
#include "modules/uielements/UI/MeWindow/MeWindowElements.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"
#include "modules/uielements/UI/Toast/ToastController.hpp"

namespace uielements {

// Needed because the host interface below takes a reference to the controller before that class is
// defined; a reference works with an incomplete type.
class MeWindowController;

struct MeWindowLayoutSettings {
    float TabletPortraitScreenPartControls = 0.413f;
    float TabletLandscapeScreenPartControls = 0.313f;
    float PhonesDefaultPaddingContent = 16;
    float TabletPortraitDefaultPaddingContent = 16;
    float TabletLandscapeDefaultPaddingContent = 56;
    // Goes together with SortingOrder: MeWindowView::SetSorting takes the same flag and number as
    // a pair.
    bool OverrideSorting = false;
    std::int32_t SortingOrder = 0;
    // This and the next two defaults equal those of the view's fields of the same names. Change
    // both places together, or a view that has not been configured will animate differently from a
    // configured one.
    bool IsFadeAnimation = true;
    float FadeAnimationDuration = 0.2f;
    engine::Ease FadeAnimationEase = engine::Ease::InOutQuad;
};

// The host's side of the Me window.
class IMeWindowAppStateSender {
public:
    virtual ~IMeWindowAppStateSender() = default;
    // Raised when the tiles' availability or text sizes may have changed.
    virtual base::EventToken AddRequestUpdate(std::function<void()> handler) = 0;
    // Takes the token that AddRequestUpdate returned, so the subscriber must keep it for as long
    // as the handler is registered.
    virtual void RemoveRequestUpdate(base::EventToken token) = 0;
    // Receives the controller itself, so an implementation can reach its public methods, such as
    // Back or ToastInstance, when it builds the elements.
    virtual MeWindowElementsSettings GetElementsSettings(MeWindowController& controller) = 0;
    virtual void OnTabBarClick(TabBarButtonType type) = 0;
    virtual void OnClickSound() = 0;
    virtual void OnBack() = 0;
};

struct MeWindowSettings {
    std::shared_ptr<IMeWindowAppStateSender> AppStateSender;
    ElementTemplate<TabBarController> TabBarTemplate;
    ElementTemplate<ToastController> ToastTemplate;
    std::vector<TabBarButtonType> TabBarButtons;
    bool ShouldReopenContent = false;
    MeWindowLayoutSettings LayoutSettings;
    // Unset and empty string have the same effect: the controller's ScreenId() then returns its
    // default, "me". A value such as "profile" is returned unchanged.
    std::optional<std::string> ScreenId;

    // Leaves AppStateSender null and TabBarButtons empty, so the caller has to fill in the fields
    // itself.
    MeWindowSettings() = default;
    // Arguments that own memory are taken by value and moved into place; the layout settings hold
    // just numbers, flags and an enum, so a plain copy costs little. ScreenId stays unset.
    MeWindowSettings(std::shared_ptr<IMeWindowAppStateSender> appStateSender,
                     ElementTemplate<TabBarController> tabBarTemplate, ElementTemplate<ToastController> toastTemplate,
                     std::vector<TabBarButtonType> tabBarButtons, bool shouldReopenContent,
                     MeWindowLayoutSettings layoutSettings)
        : AppStateSender(std::move(appStateSender)),
          TabBarTemplate(std::move(tabBarTemplate)),
          ToastTemplate(std::move(toastTemplate)),
          TabBarButtons(std::move(tabBarButtons)),
          ShouldReopenContent(shouldReopenContent),
          LayoutSettings(layoutSettings) {}
    MeWindowSettings(std::shared_ptr<IMeWindowAppStateSender> appStateSender,
                     ElementTemplate<TabBarController> tabBarTemplate, ElementTemplate<ToastController> toastTemplate,
                     std::vector<TabBarButtonType> tabBarButtons, bool shouldReopenContent,
                     MeWindowLayoutSettings layoutSettings, std::string screenId)
        : MeWindowSettings(std::move(appStateSender), std::move(tabBarTemplate), std::move(toastTemplate),
                           std::move(tabBarButtons), shouldReopenContent, layoutSettings) {
        // Assigned in the body because a constructor that delegates to another cannot also have
        // member initializers.
        ScreenId = std::move(screenId);
    }
};

// Splits the window into the tile column and the content, by device class and orientation.
class MeWindowLayoutConfigurator : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _controlsRectTransform;
    engine::Ref<engine::RectTransform> _innerControlsParent;
    engine::Ref<engine::RectTransform> _controlsViewport;
    engine::Ref<engine::ScrollRect> _controlsScrollRect;
    engine::Ref<engine::GameObject> _verticalSeparator;
    engine::Ref<engine::RectTransform> _contentRectTransform;
    engine::Ref<engine::RectTransform> _innerContentParent;
    engine::Ref<engine::RectTransform> _fadeImageRect;
    engine::Ref<engine::RectTransform> _fullRect;

    // The component stores neither the height nor the settings, so a change to either takes effect
    // only through another call.
    void Configure(float tabBarHeight, const MeWindowLayoutSettings& layoutSettings);
    void UpdateFadeImageSize(float tabBarHeight);
    // An empty paddingSettings means the element brings no padding of its own; the per-device
    // defaults (16, 16 and 56) are in layoutSettings.
    void UpdateInnerContentLayout(float tabBarHeight,
                                  const std::optional<MeWindowElementContentPaddingSettings>& paddingSettings,
                                  const MeWindowLayoutSettings& layoutSettings);
    void UpdateScrollAvailability();
    void ResetScrollPosition();
};

class MeWindowView : public ui::AbstractWindowView,
                     public virtual ui::IShowAnimation,
                     public virtual ui::IHideAnimation {
public:
    static constexpr float ShowHideAnimationDuration_ = 0.3f;

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectTransform> _tabBarContainer;
    engine::Ref<MeWindowLayoutConfigurator> _layoutConfigurator;
    engine::Ref<engine::Image> _fadeImage;
    engine::Ref<engine::RectTransform> _toastParent;
    float _fadeAlpha = 1;
    engine::Ref<engine::RectTransform> _controlsParent;
    engine::Ref<engine::RectTransform> _controlsParentRoot;
    float _controlsLeftPadding = 0;
    float _controlsRightPadding = 0;
    engine::Ref<engine::RectTransform> _contentParent;
    engine::Ref<engine::RectTransform> _contentParentRoot;
    engine::Ref<localization::LocalizedLabelTextField> _contentHeaderTextField;
    engine::Ref<engine::Button> _contentBackButton;
    engine::Ref<engine::GameObject> _contentHeaderSeparator;

    bool IsFadeAnimation = true;
    float FadeAnimationDuration = 0.2f;
    engine::Ease FadeAnimationEase = engine::Ease::InOutQuad;

    void Init() override;
    using ui::AbstractWindowView::Subscribe;
    void SetSorting(bool overrideSorting, int sortingOrder);
    void SpawnTabBar(const ElementTemplate<TabBarController>& tabBarTemplate);
    float GetTabBarHeight() const;
    void ShowTabBar(const std::vector<TabBarButtonType>& buttons, TabBarButtonType type);
    void HideTabBar();
    // Declaring this overload would hide the base class's Subscribe; the using-declaration above
    // keeps both callable on the view.
    void Subscribe(std::function<void(TabBarButtonType)> onTabBarClicked, std::function<void()> onTabBarSound,
                   std::function<void()> onContentBackClick);
    void ConfigureWindowLayout(const MeWindowLayoutSettings& layoutSettings);
    void ConfigureContentLayout(const std::optional<MeWindowElementContentPaddingSettings>& paddingSettings,
                                const MeWindowLayoutSettings& layoutSettings);
    // Keep the returned pointer: DespawnControl needs it, and this class declares no list of
    // spawned controls.
    MeWindowControl* SpawnControl(const MeWindowElementModelPtr& model);
    void DespawnControl(MeWindowControl* control);
    AbstractWindowContent* SpawnContent(const MeWindowElementModelPtr& model);
    void DespawnContent(AbstractWindowContent* content);
    void UpdateControlsSizeAndPosition(const std::vector<MeWindowElementModelPtr>& models);
    void SetContentKey(const std::string& key);
    void SetContentSeparatorState(bool state);
    void PlayShowModalContent(ui::Action onComplete);
    void PlayHideModalContent(ui::Action onComplete);
    void ShowModalContentImmediately();
    // The handle is tested first, so IsActive is not called on an empty one. A running fade does
    // not count, as it lives in _fadeSequence.
    bool IsSlideRunning() const { return _showHideTween && _showHideTween.IsActive(); }
    void PlayShow(ui::Action showLogic, ui::Action onComplete) override;
    void PlayHide(ui::Action hideLogic, ui::Action onComplete) override;
    ToastController* ToastInstance();
    // Just stores the template; no toast is created by this call.
    void SetToastTemplate(ElementTemplate<ToastController> toastTemplate) {
        _toastControllerTemplate = std::move(toastTemplate);
    }
    void UpdateScrollAvailability();
    void ResetScrollPosition();
    TabBarController* TabBar() const { return _tabBarController.Get(); }

protected:
    void OnUnsubscribe() override;
    void OnUnload() override;
    void HideLogic(ui::Action onComplete) override;

private:
    // Takes both end points, so one routine can serve either direction of the slide.
    void PlaySlide(engine::Vector2 from, engine::Vector2 to, ui::Action onComplete);

    engine::AnimationCurve _showHideCurve;
    engine::Ref<TabBarController> _tabBarController;
    engine::Tween _showHideTween;
    engine::Sequence _fadeSequence;
    ElementTemplate<ToastController> _toastControllerTemplate;
    engine::Ref<ToastController> _toastControllerInstance;
    base::ScopedConnection contentBackClick_;
};

// The Me hub: a column of element tiles and the content of the chosen one, inline on tablets and
// sliding in on phones, over the bottom tab bar.
class MeWindowController : public ui::AbstractWindowController<MeWindowView>,
                           public virtual ui::IOpen<MeWindowSettings> {
public:
    static constexpr const char* DefaultScreenId_ = "me";

    MeWindowElementModelPtr CurrentModel;

    // Checks that the optional holds a value before looking inside it, then falls back to the
    // default for an empty string too.
    std::string ScreenId() const override { return _screenId && !_screenId->empty() ? *_screenId : DefaultScreenId_; }
    void Open(MeWindowSettings settings) override;
    // Returns null while there is no view, so callers must check the result before using it.
    ToastController* ToastInstance() { return View() ? View()->ToastInstance() : nullptr; }
    // Refers to the live list, not a copy; don't hold iterators across anything that may rebuild
    // the models.
    const std::vector<MeWindowElementModelPtr>& Models() const noexcept { return _models; }
    MeWindowView* WindowView() const { return View(); }
    bool CurrentModelSubscribed() const noexcept { return _currentModelSubscribed; }

    void OnRequestUpdateLayout();
    void TryShowContent(const MeWindowElementModelPtr& model);
    void Back();
    void OnContentBackClick();

protected:
    void OnInit() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnShow(bool playAnimation, ui::Action onComplete) override;
    void OnHide(bool playAnimation, ui::Action onComplete) override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;
    void OnUnload() override;

private:
    void OnTabBarClick(TabBarButtonType type);
    void OnTabBarClickSound();
    void OnPressActionInner(MeWindowElementModel& model);
    void OnThemeChanged();
    void OpenContentTablet(const MeWindowElementModelPtr& model);
    void OpenContentPhone(const MeWindowElementModelPtr& model);
    void RotationRelayout();
    void StopOrientationRoutine();
    // Leads from a plain reference, as OnPressActionInner receives, to the pointer type that
    // TryShowContent and CurrentModel use.
    MeWindowElementModelPtr Find(const MeWindowElementModel& model) const;
    std::optional<MeWindowElementContentPaddingSettings> CurrentPadding() const;

    std::unique_ptr<MeWindowGroupsController> _groupsController;
    std::shared_ptr<IMeWindowAppStateSender> _appStateSender;
    std::vector<TabBarButtonType> _tabBarButtons;
    bool _shouldReopenContent = false;
    std::optional<std::string> _screenId;
    MeWindowLayoutSettings _layoutSettings;
    MeWindowElementsSettings _settings;
    std::vector<MeWindowElementModelPtr> _models;
    engine::RoutineHandle _orientationRoutine;
    // Kept apart from CurrentModel because a model can be current without its handlers being
    // attached.
    bool _currentModelSubscribed = false;
    // Losing or overwriting this token while the handler is registered would leave nothing to pass
    // to RemoveRequestUpdate.
    base::EventToken _requestUpdateToken;
    base::EventToken _themeToken;
    // Lifetime marker: its existence matters, not its value. A delayed callback can hold a
    // weak_ptr to it and stop when lock() returns null. Capturing the shared_ptr itself would
    // defeat this, since the marker would then outlive the controller. Being the last member, it
    // is destroyed first, before the fields such a callback might touch.
    std::shared_ptr<const bool> _life = std::make_shared<const bool>(true);
};

}  // namespace uielements
