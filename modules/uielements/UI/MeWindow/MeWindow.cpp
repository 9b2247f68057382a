/*
 * Runs a window with a list of controls and a content area, side by side on tablets and as a
 * slide-in page on phones. MeWindowController keeps one model per element, decides which content
 * is current and reacts to presses, back, theme and orientation. MeWindowView spawns and destroys
 * the objects and plays the slides and fades, and MeWindowLayoutConfigurator sets the rectangles.
 * Open has to run before showing, as it creates the models. Animation callbacks hold a weak
 * reference to _life, so they do nothing once the controller is gone.
 */
#include "modules/uielements/UI/MeWindow/MeWindow.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/core/Extensions/EngineComponentExt.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace uielements {

namespace {
// Makes the rectangle as large as its parent. The anchored position is left alone, so callers that
// need another place set it afterwards.
void StretchFull(engine::RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
}
// Raises the lower edge and keeps the left one.
void SetBottomOffset(engine::RectTransform* rect, float bottom) { rect->SetOffsetMin({rect->offsetMin().x, bottom}); }
}  // namespace

// ---- layout configurator -------------------------------------------------------------------------

void MeWindowLayoutConfigurator::Configure(float tabBarHeight, const MeWindowLayoutSettings& layoutSettings) {
    if (_contentRectTransform) _contentRectTransform->gameObject()->SetActive(true);
    if (_controlsViewport) SetBottomOffset(_controlsViewport.Get(), tabBarHeight);
    if (_innerControlsParent)
        _innerControlsParent->SetAnchoredPosition({_innerControlsParent->anchoredPosition().x, 0});
    // The scroll check compares rectangle heights, so it is put off by two frames to see the sizes
    // after the changes made here. Without a RoutineManager instance it is not scheduled.
    if (auto* host = core::RoutineManager::Instance()) {
        engine::Ref<MeWindowLayoutConfigurator> self = this;
        core::EngineComponentExt::DelayFrames(
            host,
            [self] {
                // The configurator may have been destroyed during those two frames.
                if (self) self->UpdateScrollAvailability();
            },
            2);
    }
    if (core::ScreenUtils::IsTablet()) {
        // The share of the width given to the controls. With 0.4 they span anchors 0 to 0.4 and
        // the content spans 0.4 to 1.
        const float part = core::ScreenUtils::IsLandscape() ? layoutSettings.TabletLandscapeScreenPartControls
                                                            : layoutSettings.TabletPortraitScreenPartControls;
        if (_verticalSeparator) _verticalSeparator->SetActive(true);
        if (_controlsRectTransform) {
            _controlsRectTransform->SetAnchorMin({0, 0});
            _controlsRectTransform->SetAnchorMax({part, 1});
            _controlsRectTransform->SetSizeDelta({0, 0});
        }
        if (_contentRectTransform) {
            _contentRectTransform->SetAnchorMin({part, 0});
            _contentRectTransform->SetAnchorMax({1, 1});
            _contentRectTransform->SetSizeDelta({0, 0});
        }
        return;
    }
    if (_verticalSeparator) _verticalSeparator->SetActive(false);
    // Has to come before the width is read below, as stretching can change that width.
    if (_controlsRectTransform) StretchFull(_controlsRectTransform.Get());
    if (_contentRectTransform) {
        StretchFull(_contentRectTransform.Get());
        // The content waits off screen to the right.
        const float width = _controlsRectTransform ? _controlsRectTransform->rect().width : 0;
        _contentRectTransform->SetAnchoredPosition({width, 0});
    }
}

void MeWindowLayoutConfigurator::UpdateFadeImageSize(float tabBarHeight) {
    if (!_fadeImageRect || !_fullRect) return;
    const engine::Rect safe = core::ScreenUtils::ScaledSafeArea(*_fullRect);
    // The size is relative to the anchors, so the negative value shrinks the image: a safe area
    // starting at 34 and a bar of 80 give -114.
    _fadeImageRect->SetSizeDelta({0, -(safe.y + tabBarHeight)});
}

void MeWindowLayoutConfigurator::UpdateInnerContentLayout(
    float tabBarHeight, const std::optional<MeWindowElementContentPaddingSettings>& paddingSettings,
    const MeWindowLayoutSettings& layoutSettings) {
    const bool tablet = core::ScreenUtils::IsTablet(), landscape = core::ScreenUtils::IsLandscape();
    // The element's own padding counts just when it is present and its override flag is set;
    // otherwise the window's default for this device and orientation applies.
    float p;
    if (paddingSettings && paddingSettings->OverridePadding)
        p = tablet ? (landscape ? paddingSettings->TabletLandscapeValue : paddingSettings->TabletPortraitValue)
                   : paddingSettings->PhoneValue;
    else
        p = tablet ? (landscape ? layoutSettings.TabletLandscapeDefaultPaddingContent
                                : layoutSettings.TabletPortraitDefaultPaddingContent)
                   : layoutSettings.PhonesDefaultPaddingContent;
    engine::RectTransform* inner = _innerContentParent.Get();
    if (!inner) return;
    inner->SetAnchorMin({0, 0});
    inner->SetAnchorMax({1, 1});
    SetBottomOffset(inner, tabBarHeight);
    // Twice the padding covers both sides, so p = 16 gives -32. The y part is read back after
    // SetBottomOffset, which changed it; writing 0 here would lose the room made for the tab bar.
    inner->SetSizeDelta({-2 * p, inner->sizeDelta().y});
}

void MeWindowLayoutConfigurator::UpdateScrollAvailability() {
    engine::ScrollRect* scroll = _controlsScrollRect.Get();
    if (!scroll || !_innerControlsParent || !_controlsViewport) return;
    // Equal heights still count as scrollable.
    const bool scrolls = _innerControlsParent->rect().height >= _controlsViewport->rect().height;
    scroll->SetVertical(scrolls);
    // Once scrolling is off the user could not move the list back, so an earlier scroll offset is
    // cleared.
    if (!scrolls && scroll->content()) scroll->content()->SetAnchoredPosition({0, 0});
}

void MeWindowLayoutConfigurator::ResetScrollPosition() {
    if (_controlsScrollRect && _controlsScrollRect->content())
        _controlsScrollRect->content()->SetAnchoredPosition({0, 0});
}

// ---- view ----------------------------------------------------------------------------------------

void MeWindowView::Init() {
    ui::AbstractWindowView::Init();
    _showHideCurve = ui::AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 1);
    // On tablets the content sits beside the controls, so there is nothing to go back from.
    if (_contentBackButton) _contentBackButton->gameObject()->SetActive(!core::ScreenUtils::IsTablet());
}

void MeWindowView::SetSorting(bool overrideSorting, int sortingOrder) {
    if (!_canvas) return;
    _canvas->SetOverrideSorting(overrideSorting);
    _canvas->SetSortingOrder(sortingOrder);
}

void MeWindowView::SpawnTabBar(const ElementTemplate<TabBarController>& tabBarTemplate) {
    // The bar is created once. A later call with another template keeps the existing bar.
    if (_tabBarController) return;
    _tabBarController = tabBarTemplate.Instantiate(_tabBarContainer ? _tabBarContainer->gameObject() : gameObject());
}

// Zero until SpawnTabBar has succeeded, which is why layout calls should follow it.
float MeWindowView::GetTabBarHeight() const { return _tabBarController ? _tabBarController->GetPreferredHeight() : 0; }

void MeWindowView::ShowTabBar(const std::vector<TabBarButtonType>& buttons, TabBarButtonType type) {
    TabBarController* bar = _tabBarController.Get();
    if (!bar) return;
    // The buttons are set before the preferred height is read for the container and the fade
    // image.
    bar->SetButtons(buttons, type);
    bar->Show();
    if (_tabBarContainer)
        _tabBarContainer->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, bar->GetPreferredHeight());
    if (_layoutConfigurator) _layoutConfigurator->UpdateFadeImageSize(bar->GetPreferredHeight());
}

void MeWindowView::HideTabBar() {
    if (_tabBarController) _tabBarController->Hide();
}

void MeWindowView::Subscribe(std::function<void(TabBarButtonType)> onTabBarClicked, std::function<void()> onTabBarSound,
                             std::function<void()> onContentBackClick) {
    if (_tabBarController) _tabBarController->Subscribe(std::move(onTabBarClicked), std::move(onTabBarSound));
    // The connection is kept so that OnUnsubscribe can end it.
    if (_contentBackButton && onContentBackClick)
        contentBackClick_ = _contentBackButton->onClick.Connect(std::move(onContentBackClick));
}

void MeWindowView::OnUnsubscribe() {
    if (_tabBarController) _tabBarController->Unsubscribe();
    contentBackClick_.Disconnect();
    if (_toastControllerInstance) _toastControllerInstance->OnUnsubscribe();
}

void MeWindowView::ConfigureWindowLayout(const MeWindowLayoutSettings& layoutSettings) {
    const float h = GetTabBarHeight();
    if (!_layoutConfigurator) return;
    _layoutConfigurator->Configure(h, layoutSettings);
    _layoutConfigurator->UpdateFadeImageSize(h);
}

void MeWindowView::ConfigureContentLayout(const std::optional<MeWindowElementContentPaddingSettings>& paddingSettings,
                                          const MeWindowLayoutSettings& layoutSettings) {
    if (_layoutConfigurator)
        _layoutConfigurator->UpdateInnerContentLayout(GetTabBarHeight(), paddingSettings, layoutSettings);
}

MeWindowControl* MeWindowView::SpawnControl(const MeWindowElementModelPtr& model) {
    // Null is a normal result here and the model then simply has no control; callers check
    // SpawnedControl before use.
    if (!model || !model->Settings) return nullptr;
    MeWindowControl* control =
        model->Settings->ControlTemplate.Instantiate(_controlsParent ? _controlsParent->gameObject() : gameObject());
    if (!control) return nullptr;
    // The model must be assigned before OnInitialize, so that the control can read it there.
    control->Model = model;
    control->OnInitialize();
    return control;
}

void MeWindowView::DespawnControl(MeWindowControl* control) {
    // Accepts null because the controller passes whatever the model's reference still holds.
    if (!control) return;
    // The control is hidden and unsubscribed while it still exists; destroying comes last.
    control->HideLogic();
    control->Unsubscribe();
    engine::Destroy(control->gameObject());
}

AbstractWindowContent* MeWindowView::SpawnContent(const MeWindowElementModelPtr& model) {
    if (!model || !model->Settings || !model->Settings->GetContentTemplateFunc) return nullptr;
    // The template is chosen per call from the model, so an element can offer different content at
    // different times.
    const ElementTemplate<AbstractWindowContent> contentTemplate = model->Settings->GetContentTemplateFunc(*model);
    AbstractWindowContent* content =
        contentTemplate.Instantiate(_contentParent ? _contentParent->gameObject() : gameObject());
    if (!content) return nullptr;
    content->OnInit(model->Settings->ContentSettings);
    // Stretched after OnInit, so the full-size layout wins over anchors set during initialisation.
    if (auto* rect = content->GetComponent<engine::RectTransform>()) StretchFull(rect);
    return content;
}

void MeWindowView::DespawnContent(AbstractWindowContent* content) {
    if (!content) return;
    // The order mirrors the content's life: hide, unsubscribe, unload, then destroy the object.
    content->HideLogic();
    content->OnUnsubscribe();
    content->OnUnload();
    engine::Destroy(content->gameObject());
}

// Stacks the active controls from the top down and sets the parent's height to their sum. Heights
// of 100 and 60 place them at y = 0 and y = -100 in a parent 160 high. The models themselves must
// not be null, although their controls may be.
void MeWindowView::UpdateControlsSizeAndPosition(const std::vector<MeWindowElementModelPtr>& models) {
    if (!_controlsParent) return;
    const float width = _controlsParent->rect().width;
    const float left = _controlsLeftPadding, right = _controlsRightPadding;
    float y = 0;
    for (const MeWindowElementModelPtr& model : models) {
        MeWindowControl* control = model->SpawnedControl.Get();
        // Inactive controls take no space, so the ones below move up.
        if (!control || !control->gameObject()->activeSelf()) continue;
        engine::RectTransform* rect = control->Rect();
        if (!rect) continue;
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({left - right, -y});
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width - (left + right));
        // The height is read after the width was set, so a control whose height follows its width
        // is measured correctly.
        y += rect->rect().height;
    }
    _controlsParent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, y);
    // The new total height may turn scrolling on or off.
    UpdateScrollAvailability();
}

void MeWindowView::SetContentKey(const std::string& key) {
    if (!_contentHeaderTextField) return;
    _contentHeaderTextField->gameObject()->SetActive(!key.empty());
    _contentHeaderTextField->SetKeyProperty(key);
}

void MeWindowView::SetContentSeparatorState(bool state) {
    if (_contentHeaderSeparator) _contentHeaderSeparator->SetActive(state);
}

void MeWindowView::PlaySlide(engine::Vector2 from, engine::Vector2 to, ui::Action onComplete) {
    engine::RectTransform* root = _contentParentRoot.Get();
    if (!root) {
        // Without a root there is nothing to move, but the caller's completion still has to run
        // because the controller finishes its state change in it.
        if (onComplete) onComplete();
        return;
    }
    // A request during a slide completes the running one (its own completion included) first.
    if (IsSlideRunning()) _showHideTween.Kill(true);
    root->SetAnchoredPosition(from);
    _showHideTween = engine::DOAnchorPos(root, to, ShowHideAnimationDuration_);
    _showHideTween.SetEase(_showHideCurve).SetUpdate(true).OnComplete([this, onComplete = std::move(onComplete)] {
        // The handle is cleared before the callback, so a callback that starts another slide does
        // not find this one still registered as running.
        _showHideTween = {};
        if (onComplete) onComplete();
    });
}

// Slides in from one controls width to the right, the same place where the phone layout parks the
// content.
void MeWindowView::PlayShowModalContent(ui::Action onComplete) {
    const float w = _controlsParentRoot ? _controlsParentRoot->rect().width : 0;
    PlaySlide({w, 0}, {0, 0}, std::move(onComplete));
}

void MeWindowView::PlayHideModalContent(ui::Action onComplete) {
    const float w = _controlsParentRoot ? _controlsParentRoot->rect().width : 0;
    PlaySlide({0, 0}, {w, 0}, std::move(onComplete));
}

void MeWindowView::ShowModalContentImmediately() {
    if (_contentParentRoot) _contentParentRoot->SetAnchoredPosition({0, 0});
}

// Shows the window behind a fade image that starts at _fadeAlpha and fades to zero. Without a fade
// both callbacks run at once, in the same order as with one.
void MeWindowView::PlayShow(ui::Action showLogic, ui::Action onComplete) {
    engine::Image* fade = _fadeImage.Get();
    if (!IsFadeAnimation || !fade) {
        if (showLogic) showLogic();
        if (onComplete) onComplete();
        return;
    }
    fade->gameObject()->SetActive(true);
    fade->SetColor(fade->color().WithAlpha(_fadeAlpha));
    // Runs while the overlay is at its starting alpha, so the window appears beneath it.
    if (showLogic) showLogic();
    engine::Ref<engine::Image> weak = fade;
    _fadeSequence = engine::Tweens::Sequence();
    _fadeSequence.Append(engine::DOFade(fade, 0.0f, FadeAnimationDuration).SetEase(FadeAnimationEase));
    _fadeSequence.SetEase(engine::Ease::Linear)
        .SetLink(gameObject())
        .OnComplete([weak, onComplete = std::move(onComplete)] {
            // The image is held weakly because it may be destroyed before the fade ends.
            if (weak) weak->gameObject()->SetActive(false);
            if (onComplete) onComplete();
        });
}

void MeWindowView::PlayHide(ui::Action hideLogic, ui::Action onComplete) {
    engine::Image* fade = _fadeImage.Get();
    if (!IsFadeAnimation || !fade) {
        if (hideLogic) hideLogic();
        if (onComplete) onComplete();
        return;
    }
    fade->gameObject()->SetActive(true);
    // Starts transparent and fades in to _fadeAlpha, the reverse of PlayShow.
    fade->SetColor(fade->color().WithAlpha(0));
    engine::Ref<engine::Image> weak = fade;
    _fadeSequence = engine::Tweens::Sequence();
    _fadeSequence.Append(engine::DOFade(fade, _fadeAlpha, FadeAnimationDuration).SetEase(FadeAnimationEase));
    _fadeSequence.SetEase(engine::Ease::Linear)
        .SetLink(gameObject())
        .OnComplete([weak, hideLogic = std::move(hideLogic), onComplete = std::move(onComplete)] {
            // Hiding waits for the end of the fade, so the window stays visible while the overlay
            // darkens. The overlay is switched off after that, and the caller is told last.
            if (hideLogic) hideLogic();
            if (weak) weak->gameObject()->SetActive(false);
            if (onComplete) onComplete();
        });
}

void MeWindowView::HideLogic(ui::Action onComplete) {
    // Completing a running slide also runs its callback, so the controller's subscription or
    // current model is settled before the window goes away.
    if (IsSlideRunning()) _showHideTween.Kill(true);
    _showHideTween = {};
    if (_toastControllerInstance) _toastControllerInstance->PlayHide(nullptr, false);
    ui::AbstractWindowView::HideLogic(std::move(onComplete));
}

void MeWindowView::OnUnload() {
    if (_toastControllerInstance) _toastControllerInstance->OnUnload();
}

// Creates the toast on first use, placed at the origin and hidden without animation. Later calls
// return the same instance, and the result is null when there is no template or it could not be
// created.
ToastController* MeWindowView::ToastInstance() {
    if (!_toastControllerInstance && _toastControllerTemplate) {
        ToastController* toast =
            _toastControllerTemplate.Instantiate(_toastParent ? _toastParent->gameObject() : gameObject());
        if (toast) {
            if (toast->Rect()) toast->Rect()->SetAnchoredPosition({0, 0});
            toast->PlayHide(nullptr, false);
            _toastControllerInstance = toast;
        }
    }
    return _toastControllerInstance.Get();
}

void MeWindowView::UpdateScrollAvailability() {
    if (_layoutConfigurator) _layoutConfigurator->UpdateScrollAvailability();
}

void MeWindowView::ResetScrollPosition() {
    if (_layoutConfigurator) _layoutConfigurator->ResetScrollPosition();
}

// ---- controller ----------------------------------------------------------------------------------

void MeWindowController::OnInit() { _groupsController = std::make_unique<MeWindowGroupsController>(); }

// Applies new settings and brings the models in line with the new element list. It can be called
// again: models whose settings object is still listed keep their control and content, new elements
// get a model, and dropped ones are destroyed.
void MeWindowController::Open(MeWindowSettings settings) {
    // Covers a call to Open before OnInit.
    if (!_groupsController) _groupsController = std::make_unique<MeWindowGroupsController>();
    _appStateSender = settings.AppStateSender;
    _tabBarButtons = settings.TabBarButtons;
    _shouldReopenContent = settings.ShouldReopenContent;
    _screenId = settings.ScreenId;
    _layoutSettings = settings.LayoutSettings;
    MeWindowView* view = View();
    if (view) view->SetToastTemplate(settings.ToastTemplate);

    // Asked after the fields above are filled, because the sender receives this controller and may
    // read them.
    _settings = _appStateSender ? _appStateSender->GetElementsSettings(*this) : MeWindowElementsSettings{};
    if (view) {
        view->SetSorting(_layoutSettings.OverrideSorting, _layoutSettings.SortingOrder);
        // The bar must exist before the two layout calls, since both read its height.
        view->SpawnTabBar(settings.TabBarTemplate);
        view->ConfigureWindowLayout(_layoutSettings);
        view->ConfigureContentLayout(std::nullopt, _layoutSettings);
    }

    // Elements are matched by the settings pointer, not by content, so a rebuilt settings object
    // with equal values counts as new. An element listed twice gets one model.
    auto holds = [this](const MeWindowElementSettingsPtr& element) {
        return std::any_of(_models.begin(), _models.end(), [&](const auto& m) { return m->Settings == element; });
    };
    for (const MeWindowElementSettingsPtr& element : _settings.ElementsList) {
        if (!element || holds(element)) continue;
        auto model = std::make_shared<MeWindowElementModel>(element, _groupsController.get(),
                                                            [this](MeWindowElementModel& m) { OnPressActionInner(m); });
        // The control is spawned before the model joins the group controller.
        if (view) model->SpawnedControl = view->SpawnControl(model);
        _models.push_back(model);
        _groupsController->Add(model);
    }

    // Collected first because erasing from _models while looping over it would invalidate the
    // iteration. The list also keeps the models alive until their cleanup is finished.
    std::vector<MeWindowElementModelPtr> removed;
    for (const MeWindowElementModelPtr& model : _models)
        if (std::find(_settings.ElementsList.begin(), _settings.ElementsList.end(), model->Settings) ==
            _settings.ElementsList.end())
            removed.push_back(model);
    for (const MeWindowElementModelPtr& model : removed) {
        if (view) {
            view->DespawnControl(model->SpawnedControl.Get());
            view->DespawnContent(model->SpawnedContent.Get());
        }
        std::erase(_models, model);
        _groupsController->Remove(model);
        // Otherwise the window would go on treating a destroyed element as the open one.
        if (CurrentModel == model) CurrentModel = nullptr;
    }

    if (view) {
        view->UpdateControlsSizeAndPosition(_models);
        view->IsFadeAnimation = _layoutSettings.IsFadeAnimation;
        view->FadeAnimationDuration = _layoutSettings.FadeAnimationDuration;
        view->FadeAnimationEase = _layoutSettings.FadeAnimationEase;
    }
}

void MeWindowController::OnSubscribe() {
    if (_appStateSender) _requestUpdateToken = _appStateSender->AddRequestUpdate([this] { OnRequestUpdateLayout(); });
    if (Manager()) Manager()->SetOnEscape([this] { Back(); });
    if (MeWindowView* view = View())
        view->Subscribe([this](TabBarButtonType type) { OnTabBarClick(type); }, [this] { OnTabBarClickSound(); },
                        [this] { OnContentBackClick(); });
    for (const auto& model : _models)
        if (auto* control = model->SpawnedControl.Get()) control->Subscribe();
    // The flag prevents a second subscription when OnShow or an open animation has already
    // subscribed the content.
    if (CurrentModel && CurrentModel->SpawnedContent && !_currentModelSubscribed) {
        CurrentModel->SpawnedContent->OnSubscribe();
        _currentModelSubscribed = true;
    }
    _themeToken = themes::ThemeManager::OnThemeChanged().Add([this] { OnThemeChanged(); });
}

void MeWindowController::OnUnsubscribe() {
    if (_appStateSender && _requestUpdateToken) _appStateSender->RemoveRequestUpdate(_requestUpdateToken);
    _requestUpdateToken = {};
    if (Manager()) Manager()->SetOnEscape(nullptr);
    for (const auto& model : _models)
        if (auto* control = model->SpawnedControl.Get()) control->Unsubscribe();
    if (CurrentModel && CurrentModel->SpawnedContent) {
        CurrentModel->SpawnedContent->OnUnsubscribe();
        // Cleared so that the next OnSubscribe connects the content again.
        _currentModelSubscribed = false;
    }
    if (_themeToken) themes::ThemeManager::OnThemeChanged().Remove(_themeToken);
    _themeToken = {};
}

// Runs in two passes: PostUpdateLayout starts once the controls have all finished UpdateLayout, so
// it can rely on its neighbours' state. The stack is measured last, when visibility and sizes are
// settled.
void MeWindowController::OnRequestUpdateLayout() {
    for (const auto& model : _models)
        if (auto* control = model->SpawnedControl.Get()) control->UpdateLayout();
    for (const auto& model : _models)
        if (auto* control = model->SpawnedControl.Get()) control->PostUpdateLayout();
    if (MeWindowView* view = View()) view->UpdateControlsSizeAndPosition(_models);
}

// Shows the controls and then decides which content to bring back. The previous content returns
// without a slide if it is still available and is either the default element or allowed to reopen.
// With nothing current, a tablet opens the default element while a phone stays on the list.
void MeWindowController::OnShow(bool playAnimation, ui::Action onComplete) {
    MeWindowView* view = View();
    if (view) {
        view->SetContentKey(std::string());
        view->SetContentSeparatorState(true);
        view->ShowTabBar(_tabBarButtons, TabBarButtonType::Me);
    }
    for (const auto& model : _models)
        if (auto* control = model->SpawnedControl.Get()) control->ShowLogic();
    OnRequestUpdateLayout();

    if (CurrentModel) {
        const auto& settings = CurrentModel->Settings;
        const bool unavailable =
            settings->GetControlAvailabilityFunc && !settings->GetControlAvailabilityFunc(*CurrentModel);
        // Content other than the default is forgotten between showings unless reopening was
        // requested.
        const bool notKept = settings != _settings.DefaultElement && !_shouldReopenContent;
        if (unavailable || notKept) CurrentModel = nullptr;
    }
    if (CurrentModel) {
        AbstractWindowContent* content = CurrentModel->SpawnedContent.Get();
        const auto& settings = CurrentModel->Settings;
        if (content && (settings == _settings.DefaultElement || _shouldReopenContent) && view) {
            if (core::ScreenUtils::IsTablet())
                if (auto* control = CurrentModel->SpawnedControl.Get()) control->Select();
            // Puts the content in place directly, because the phone layout may have parked it off
            // screen.
            view->ShowModalContentImmediately();
            view->ConfigureContentLayout(settings->CustomContentPadding, _layoutSettings);
            content->ShowLogic();
            // If the window itself is not subscribed yet, the flag stays false and OnSubscribe
            // connects the content later.
            if (IsSubscribed()) content->OnSubscribe();
            _currentModelSubscribed = IsSubscribed();
            view->SetContentSeparatorState(settings->ShowContentHeaderSeparator);
            view->SetContentKey(settings->LocalizationKeyContentTitle);
        }
    } else if (_settings.DefaultElement && core::ScreenUtils::IsTablet()) {
        for (const auto& model : _models)
            if (model->Settings == _settings.DefaultElement) {
                // Reached with no current model, so this opens the default straight away without
                // hiding other content first.
                TryShowContent(model);
                break;
            }
    }
    ui::AbstractWindowController<MeWindowView>::OnShow(playAnimation, std::move(onComplete));
}

void MeWindowController::OnHide(bool playAnimation, ui::Action onComplete) {
    ui::AbstractWindowController<MeWindowView>::OnHide(
        playAnimation, [this, life = std::weak_ptr<const bool>(_life), onComplete = std::move(onComplete)] {
            // The caller's callback may destroy this controller, so the life check comes after it
            // and before any member is used.
            if (onComplete) onComplete();
            if (life.expired()) return;
            if (MeWindowView* view = View()) view->HideTabBar();
            for (const auto& model : _models)
                if (auto* control = model->SpawnedControl.Get()) control->HideLogic();
            // The content is unsubscribed and hidden, but CurrentModel is kept so that OnShow can
            // decide whether to restore it.
            if (CurrentModel && CurrentModel->SpawnedContent) {
                if (auto* control = CurrentModel->SpawnedControl.Get()) control->Deselect();
                CurrentModel->SpawnedContent->OnUnsubscribe();
                _currentModelSubscribed = false;
                CurrentModel->SpawnedContent->HideLogic();
            }
        });
}

// Turns the reference from a press callback into the shared pointer that the animation callbacks
// need. A model no longer in the list gives null, which TryShowContent ignores.
MeWindowElementModelPtr MeWindowController::Find(const MeWindowElementModel& model) const {
    for (const auto& m : _models)
        if (m.get() == &model) return m;
    return nullptr;
}

void MeWindowController::OnTabBarClick(TabBarButtonType type) {
    if (_appStateSender) _appStateSender->OnTabBarClick(type);
}

void MeWindowController::OnTabBarClickSound() {
    if (_appStateSender) _appStateSender->OnClickSound();
}

void MeWindowController::OnPressActionInner(MeWindowElementModel& model) {
    if (_appStateSender) _appStateSender->OnClickSound();
    TryShowContent(Find(model));
}

void MeWindowController::OnThemeChanged() {
    for (const auto& model : _models)
        if (auto* control = model->SpawnedControl.Get()) control->OnThemeChanged();
}

// Switches to the model's content. On a tablet the old content hides first and the new one opens
// in the callback, so CurrentModel stays the old model until then. On a phone the request is
// ignored while content is open. Pressing the current element does nothing.
void MeWindowController::TryShowContent(const MeWindowElementModelPtr& model) {
    if (!model || model == CurrentModel) return;
    if (core::ScreenUtils::IsTablet()) {
        if (CurrentModel) {
            // An element with nothing to show must not close the content already open.
            if (!model->SpawnedContent && !model->Settings->GetContentTemplateFunc) return;
            if (CurrentModel->SpawnedContent) {
                if (auto* control = CurrentModel->SpawnedControl.Get()) control->Deselect();
                CurrentModel->SpawnedContent->OnUnsubscribe();
                _currentModelSubscribed = false;
                std::weak_ptr<const bool> life = _life;
                CurrentModel->HideContentWithAnimation([this, life, model] {
                    if (!life.expired()) OpenContentTablet(model);
                });
                return;
            }
        }
        OpenContentTablet(model);
        return;
    }
    if (!CurrentModel) OpenContentPhone(model);
}

// Makes the model current, spawns its content if needed and plays its own show animation. Padding
// is applied before the content is created, so it appears in the final layout.
void MeWindowController::OpenContentTablet(const MeWindowElementModelPtr& model) {
    CurrentModel = model;
    MeWindowView* view = View();
    if (!view) return;
    view->ConfigureContentLayout(model->Settings->CustomContentPadding, _layoutSettings);
    if (model->ShouldSpawnContent()) {
        model->SpawnedContent = view->SpawnContent(model);
        // Needed once per spawned content, hence inside this branch.
        model->InitAnimations();
    }
    if (!model->SpawnedContent) return;
    if (auto* control = model->SpawnedControl.Get()) control->Select();
    std::weak_ptr<const bool> life = _life;
    model->ShowContentWithAnimation([this, life, model] {
        if (life.expired()) return;
        // Input is connected after the animation ends, and just if the window is still subscribed
        // by then.
        if (IsSubscribed() && model->SpawnedContent) model->SpawnedContent->OnSubscribe();
        _currentModelSubscribed = IsSubscribed();
    });
    view->SetContentSeparatorState(model->Settings->ShowContentHeaderSeparator);
    view->SetContentKey(model->Settings->LocalizationKeyContentTitle);
}

void MeWindowController::OpenContentPhone(const MeWindowElementModelPtr& model) {
    CurrentModel = model;
    MeWindowView* view = View();
    if (!view) return;
    view->ConfigureContentLayout(model->Settings->CustomContentPadding, _layoutSettings);
    if (model->ShouldSpawnContent()) model->SpawnedContent = view->SpawnContent(model);
    AbstractWindowContent* content = model->SpawnedContent.Get();
    if (!content) {
        // Without this reset, TryShowContent would ignore later presses on a phone, as it opens
        // content just when none is current.
        CurrentModel = nullptr;
        return;
    }
    std::weak_ptr<const bool> life = _life;
    view->PlayShowModalContent([this, life, model] {
        if (life.expired()) return;
        if (model->SpawnedContent) model->SpawnedContent->OnSubscribe();
        _currentModelSubscribed = true;
    });
    // Called after the slide has been started, so the content is shown while it moves in.
    content->ShowLogic();
    view->SetContentSeparatorState(model->Settings->ShowContentHeaderSeparator);
    view->SetContentKey(model->Settings->LocalizationKeyContentTitle);
}

// On a phone with content open, back returns to the list of controls. Otherwise the request goes
// to the app state, with a click sound; the content path plays its own.
void MeWindowController::Back() {
    if (!core::ScreenUtils::IsTablet() && CurrentModel && CurrentModel->SpawnedContent) {
        OnContentBackClick();
        return;
    }
    if (_appStateSender) {
        _appStateSender->OnClickSound();
        _appStateSender->OnBack();
    }
}

void MeWindowController::OnContentBackClick() {
    if (!CurrentModel) return;
    // Keeps the model alive and fixed for the callback, even if CurrentModel changes before the
    // slide ends.
    MeWindowElementModelPtr model = CurrentModel;
    if (_appStateSender) _appStateSender->OnClickSound();
    if (model->Settings->PressActionContentBack) model->Settings->PressActionContentBack(*model);
    // Unsubscribed before the slide, so the content no longer reacts while it moves out.
    if (model->SpawnedContent) model->SpawnedContent->OnUnsubscribe();
    _currentModelSubscribed = false;
    MeWindowView* view = View();
    if (!view) return;
    std::weak_ptr<const bool> life = _life;
    view->PlayHideModalContent([this, life, model] {
        if (life.expired()) return;
        // Hidden after the slide, so it stays visible on the way out. CurrentModel is cleared at
        // the same moment, so presses on other elements are ignored until then.
        if (model->SpawnedContent) model->SpawnedContent->HideLogic();
        CurrentModel = nullptr;
    });
}

// An empty result makes the layout fall back to the window's default padding.
std::optional<MeWindowElementContentPaddingSettings> MeWindowController::CurrentPadding() const {
    return CurrentModel ? CurrentModel->Settings->CustomContentPadding : std::nullopt;
}

void MeWindowController::StopOrientationRoutine() {
    // The routine was started on the view, so it has to be stopped there too.
    if (MeWindowView* view = View()) view->StopRoutine(_orientationRoutine);
    _orientationRoutine = {};
}

// Lays out the controls, lets the open content adapt, then measures the stack again and scrolls to
// the top, since an offset from the old orientation may no longer fit.
void MeWindowController::RotationRelayout() {
    OnRequestUpdateLayout();
    if (CurrentModel && CurrentModel->SpawnedContent) CurrentModel->SpawnedContent->OnOrientationChanged();
    if (MeWindowView* view = View()) {
        view->UpdateControlsSizeAndPosition(_models);
        view->ResetScrollPosition();
    }
}

void MeWindowController::OnOrientationChanged(ui::ZellScreenOrientation) {
    // A second rotation within the delay replaces the pending pass, so just the latest one runs.
    StopOrientationRoutine();
    MeWindowView* view = View();
    if (!view) return;
    view->ConfigureWindowLayout(_layoutSettings);
    view->ConfigureContentLayout(CurrentPadding(), _layoutSettings);
    // A hidden window gets its anchors and padding but no relayout; OnShow lays out the controls
    // when it appears.
    if (!view->gameObject()->activeInHierarchy()) return;
    RotationRelayout();
    std::weak_ptr<const bool> life = _life;
    // The layout runs once now and again three frames later, to pick up sizes that settle after
    // the rotation.
    _orientationRoutine = core::EngineComponentExt::DelayFrames(
        view,
        [this, life] {
            if (life.expired()) return;
            // Cleared first, so that a later stop does not refer to a routine that has already
            // finished.
            _orientationRoutine = {};
            RotationRelayout();
        },
        3);
}

// Drops a delayed relayout that is still waiting.
void MeWindowController::OnUnload() { StopOrientationRoutine(); }

}  // namespace uielements
