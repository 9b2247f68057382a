/*
 * Runs the screen shown after a daily level, with a shared base and a win and a lose variant.
 * `Open` stores the settings and must come before the show, which builds the widgets from them,
 * moves them in one after another and then plays their isolated animations in turn. The main
 * button leads through `NextLevel`, the hide animation and `OnHidden` to the calendar, which
 * receives the star's place on screen. Autorotation is off while widgets animate and is switched
 * on again after the last one. References to scene objects and services are tested before use, so
 * a template may leave parts out.
 */
#include "modules/dailychallenge/UI/DailyChallengeGameResultScreen.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"
#include "modules/dailychallenge/Awards/DailyChallengeUtils.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/Sounds/DailyChallengeSoundController.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTheme.hpp"
#include "modules/dailychallenge/UI/DailyChallengeWinScreenDynamicEmptySpace.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/ILocalizationController.hpp"

namespace dailychallenge {

namespace {

// Looked up for every text instead of being kept, so the result may be null and callers have to
// test it.
std::shared_ptr<localization::ILocalizationController> ResultTexts() {
    return DailyChallengeContext::GetInstance<localization::ILocalizationController>();
}

std::string RawResultText(const std::string& key) {
    // Without texts the key itself shows, as on the calendar.
    auto texts = ResultTexts();
    // The text comes back with its masks unfilled and unshaped. Callers fill the masks first and
    // shape last.
    return texts ? texts->GetValueByKey(key) : key;
}

// Shaped for right-to-left languages once every argument is in.
std::string Shaped(std::string text) {
    auto texts = ResultTexts();
    // Fixing puts the letters into display order, so anything inserted afterwards would land among
    // characters that have already been reordered.
    if (texts && texts->IsArabic()) text = localization::ArabicFixer::Fix(text, false, texts->UseHindu());
    return text;
}

// The window is mirrored for right-to-left languages: its texts are mirrored back so they read
// the right way round.
void SetShapedText(engine::Label* label, std::string text) {
    if (!label) return;
    auto texts = ResultTexts();
    const bool rightToLeft = texts && texts->IsArabic();
    label->SetText(Shaped(std::move(text)));
    if (rightToLeft && label->enableWordWrapping()) {
        // Lines broken in reading order must also stack in reading order.
        label->ForceMeshUpdate();
        // This works on the text already shaped above, and needs the mesh update before it,
        // because the line breaks are known only after the label has been laid out.
        localization::LabelTextExt::FixArabicLines(*label, false, label->text());
    }
    auto* transform = label->transform();
    const engine::Vector3 scale = transform->localScale();
    // Taking the absolute value first makes repeated calls harmless: a scale of 1 becomes -1 and
    // stays -1, and it returns to 1 after a switch to a left-to-right language.
    transform->SetLocalScale({rightToLeft ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z});
}

// Without a sender the id is empty, and the analytics events are still sent.
std::string LevelId() {
    auto sender = DailyChallengeContext::GetInstance<IDailyChallengeAppStateSender>();
    return sender ? sender->LevelId() : std::string();
}

// Without a controller this is a default date, which the analytics then report like any other.
core::DateTime RequestedDate(const std::shared_ptr<DailyChallengeController>& controller) {
    return controller ? controller->LastRequestedLevelDate : core::DateTime();
}

// There are only two answers: any date other than today's, a later one included, counts as past.
SelectedDay DayOf(const core::DateTime& date) {
    return DateTimeExtensions::SameDate(date, DailyChallengeTimeManager::Today()) ? SelectedDay::current
                                                                                  : SelectedDay::past;
}

}  // namespace

// ---- shared -------------------------------------------------------------------------------------

int DailyChallengeGameResultScreen::DayDifference(const core::DateTime& date) {
    // Past dates give negative numbers: yesterday is -1. Rounding instead of cutting keeps a
    // difference of -0.9 days at -1 rather than 0.
    const auto today = DailyChallengeTimeManager::Today();
    const double days =
        static_cast<double>(date.Ticks() - today.Ticks()) / static_cast<double>(core::DateTime::TicksPerDay);
    // Ties go to the even day.
    return static_cast<int>(std::nearbyint(days));
}

void DailyChallengeGameResultScreen::InitShowHideAnimations() {
    // The screen serves as its own animation for both directions, through `PlayShow` and
    // `PlayHide`.
    showAnimation_ = this;
    hideAnimation_ = this;
}

void DailyChallengeGameResultScreen::OnInit() {
    controller_ = DailyChallengeContext::GetInstance<DailyChallengeController>();
    sound_ = DailyChallengeContext::GetInstance<DailyChallengeSoundController>();
    // Corner 1 is the top left one, so this stores the parent's upper edge in world units.
    if (auto* parent = engine::RectTransform::Of(transform())) { TopScrollPosition = parent->GetWorldCorners()[1].y; }
}

void DailyChallengeGameResultScreen::Open(std::shared_ptr<DailyChallengeGameResultScreenSettings> settings) {
    _settings = std::move(settings);
}

void DailyChallengeGameResultScreen::Click() {
    if (sound_) sound_->PlayClick();
}

void DailyChallengeGameResultScreen::OnSubscribe() {
    // The connections are kept in a list that the variants add to as well, so one clear in
    // `OnUnsubscribe` detaches every button.
    if (auto* button = _mainButton.Get())
        buttonConnections_.push_back(button->onClick.Connect([this] { NextLevel(); }));
    OnSubscribeButtons();
    for (auto& widget : WidgetsList_)
        if (auto* w = widget.Get()) w->Subscribe();
    // This handler outlives `OnUnsubscribe` and is removed only in `HideLogic`. That is why
    // `OnBack` has to check the subscription itself.
    if (Manager()) Manager()->SetOnEscape([this] { OnBack(); });
}

void DailyChallengeGameResultScreen::OnUnsubscribe() {
    buttonConnections_.clear();
    for (auto& widget : WidgetsList_)
        if (auto* w = widget.Get()) w->Unsubscribe();
}

void DailyChallengeGameResultScreen::KillAllSequences() {
    DailyChallengeUtils::SafeKill(ShowSequence, false);
    DailyChallengeUtils::SafeKill(WidgetShowSequence, false);
    DailyChallengeUtils::SafeKill(HideSequence, false);
}

void DailyChallengeGameResultScreen::ShowLogic(ui::Action onComplete) {
    // The base gets no completion callback, because this method calls it itself, once, after the
    // texts are set.
    ui::AbstractWindowViewController::ShowLogic(nullptr);
    if (NeedPlayShowAnimation) {
        // The full entrance plays once per request. A later show with the flag down only brings
        // the existing widgets back, without rebuilding them.
        NeedPlayShowAnimation = false;
        // `PlayHide` may have faded these graphics to 0, so they are made opaque before the
        // entrance starts.
        for (auto& graphic : _hiddenGraphics)
            if (auto* g = graphic.Get()) g->SetColor(g->color().WithAlpha(1));
        DailyChallengeUtils::SafeKill(ShowSequence, false);
        // The link ties the sequence to this object, so its tweens do not go on after the object
        // is destroyed.
        ShowSequence = engine::Tweens::Sequence().SetLink(gameObject());
        const bool fadeIn = _settings && _settings->NeedFadeOnStart;
        if (auto* fade = _foregroundFade.Get()) {
            // With a fade-in the cover starts opaque and clears; otherwise it is made transparent
            // at once.
            fade->SetColor(fade->color().WithAlpha(fadeIn ? 1.0f : 0.0f));
            if (fadeIn) ShowSequence.Join(engine::DOFade(fade, 0, WinScreenShowFadeDuration));
        }
        if (_settings && _settings->NeedParticles) {
            if (sound_) sound_->PlaySound(DailyChallengeSoundType::CupScreenAnimation);
            if (!particles_ && _particlesFactory) {
                const bool landscape = Manager() && Manager()->Orientation() == ui::ZellScreenOrientation::Landscape;
                particles_ = _particlesFactory(gameObject(), landscape);
                // The side the effect was made for is remembered, so that `OnOrientationChanged`
                // can tell a real turn from a report of the same side.
                particlesLandscape_ = landscape;
            }
        }
        const engine::Color rays = DailyColor(DailyThemeColorKey::win_screen_rays_color, engine::Color::White());
        const bool showRays = _settings && _settings->NeedShowRays;
        if (auto* parent = _raysParent.Get()) parent->gameObject()->SetActive(showRays);
        if (showRays) {
            for (auto& ray : _rays)
                if (auto* r = ray.Get()) r->SetColor(rays);
            if (auto* group = _raysGroup.Get()) {
                // The group rises from invisible to the alpha of the theme colour, not to 1, so
                // the theme sets how strong the rays look.
                group->SetAlpha(0);
                ShowSequence.Join(engine::DOFade(group, rays.a, 0.8f));
            }
        }
        // On an active object the update runs two frames later, when the widgets created just
        // below are already in the layout.
        ScheduleDynamicEmptySpaceUpdate();
        // The order matters: `ShowWidgetsAnimation` walks the list that `UpdateWidgets` fills.
        UpdateWidgets();
        ShowWidgetsAnimation();
        // The rays stand behind the level preview and fade as it scrolls away from its place.
        if (auto* parent = _raysParent.Get()) RaysParentStartPositionY = parent->position().y;
    } else {
        // `PlayHide` switches the layout off, so a repeated show has to switch it on again before
        // the widgets return.
        if (auto* layout = _contentLayout.Get()) layout->SetEnabled(true);
        for (auto& widget : WidgetsList_)
            if (auto* w = widget.Get()) w->Show();
    }
    // Texts are set on both paths, so each show picks up the current language.
    for (auto& [label, key] : _staticTexts) SetShapedText(label.Get(), RawResultText(key));
    ApplyTexts();
    if (onComplete) onComplete();
}

void DailyChallengeGameResultScreen::PlayShow(ui::Action showLogic, ui::Action onComplete) {
    // Both callbacks run at once, since `ShowLogic` starts the timed part through its own
    // sequences. The progress bar is set afterwards, when the show logic has already run.
    if (showLogic) showLogic();
    if (onComplete) onComplete();
    if (auto* bar = _progressBar.Get(); bar && _settings) {
        // The fill stretches over the bar; its right edge moves in by the share still open.
        const float w = bar->parent() ? engine::RectTransform::Of(bar->parent())->rect().width : 0;
        const float progress = std::clamp(_settings->Progress, 0.0f, 1.0f);
        // The size delta is relative to the stretched anchors. With a parent 200 wide and a
        // progress of 0.25 it is 50 - 200 = -150, which leaves a fill of 50. A progress outside
        // 0..1 is clamped, so the fill never runs past the bar.
        bar->SetSizeDelta({w * progress - w, bar->sizeDelta().y});
    }
}

void DailyChallengeGameResultScreen::PlayHide(ui::Action hideLogic, ui::Action onComplete) {
    DailyChallengeUtils::SafeKill(HideSequence, false);
    if (auto* layout = _contentLayout.Get()) layout->SetEnabled(false);
    // The order is fixed: first the hide logic, then `OnHidden` with its calendar hook, and only
    // then the caller's completion.
    auto finish = [this, hideLogic = std::move(hideLogic), onComplete = std::move(onComplete)] {
        if (hideLogic) hideLogic();
        OnHidden();
        if (onComplete) onComplete();
    };
    // Only leaving through the main button can fade, and only if the settings ask for it. Every
    // other hide finishes inside this call, so callers must have their flags set before they call
    // `Hide`.
    if (!(IsOkButtonClicked_ && _settings && _settings->NeedHideAnimation)) {
        finish();
        return;
    }
    HideSequence = engine::Tweens::Sequence().SetLink(gameObject());
    for (auto& graphic : _hiddenGraphics)
        if (auto* g = graphic.Get()) HideSequence.Join(engine::DOFade(g, 0, WinScreenHideDuration));
    if (auto* group = _raysGroup.Get(); group && _settings->NeedShowRays)
        HideSequence.Join(engine::DOFade(group, 0, WinScreenHideDuration));
    for (auto& widget : WidgetsList_)
        if (auto* w = widget.Get(); w && w->Group())
            HideSequence.Join(engine::DOFade(w->Group(), 0, WinScreenHideDuration));
    // The end is inserted at a fixed time rather than appended after the fades, so the pause
    // constant alone decides when the screen closes.
    HideSequence.InsertCallback(WinScreenHidePauseDuration, std::move(finish));
}

void DailyChallengeGameResultScreen::HideLogic(ui::Action onComplete) {
    KillAllSequences();
    for (auto& widget : WidgetsList_)
        if (auto* w = widget.Get()) w->Hide();
    // The handler captures this screen, so it is taken away before the window goes.
    if (Manager()) Manager()->SetOnEscape(nullptr);
    ui::AbstractWindowViewController::HideLogic(std::move(onComplete));
    if (auto* particles = particles_.Get()) engine::Destroy(particles);
    // `ShowLogic` creates particles only while this reference is empty.
    particles_ = nullptr;
}

void DailyChallengeGameResultScreen::OnHidden() {
    KillAllSequences();
    // The calendar opens only after the main button was used, and it gets the star's corners so it
    // can tell where the star stood.
    if (IsOkButtonClicked_ && _settings && _settings->OnOpenDailyChallengeCalendar)
        _settings->OnOpenDailyChallengeCalendar(GetStarRectTransformCorners());
}

void DailyChallengeGameResultScreen::NextLevel() {
    if (controller_) controller_->DisableAutorotation();
    // Set before `Hide`, because `PlayHide` and `OnHidden` both read it, possibly within that same
    // call.
    IsOkButtonClicked_ = true;
    Click();
    // Unsubscribing before the hide keeps a second tap during the fade from starting the exit
    // again.
    Unsubscribe();
    Hide(false, true, nullptr);
}

void DailyChallengeGameResultScreen::OnBack() {
    // The escape handler is still set during the fade, but by then the screen is unsubscribed and
    // the key does nothing.
    if (IsSubscribed()) NextLevel();
}

std::array<engine::Vector2, 2> DailyChallengeGameResultScreen::GetStarRectTransformCorners() const {
    const engine::RectTransform* star = _starRect.Get();
    // Without a star both corners are zero, so the calendar hook still gets a value.
    if (!star) return {};
    if (const engine::Camera* camera = engine::Camera::main())
        return DailyChallengeUiUtils::GetRectCorners(*star, camera, false);
    // An overlay canvas draws in screen pixels: the viewport is the screen.
    const auto world = star->GetWorldCorners();
    // At least 1, so a screen that reports no size does not lead to a division by zero. On a 1000
    // by 2000 screen a corner at (400, 500) becomes (0.4, 0.25).
    const float w = static_cast<float>(std::max(1, engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::height()));
    return {engine::Vector2{world[0].x / w, world[0].y / h}, engine::Vector2{world[2].x / w, world[2].y / h}};
}

std::vector<std::string> DailyChallengeGameResultScreen::GetWidgetsForAnalytics() const {
    std::vector<std::string> names;
    if (!_settings) return names;
    // The names come from the settings, not from the created widgets, because `Open` reports them
    // before any widget exists.
    for (const auto& pair : _settings->Widgets) names.push_back(pair.WidgetTemplate.Name);
    return names;
}

void DailyChallengeGameResultScreen::ClearWidgets() {
    // The connections go first, so hiding or destroying a widget below cannot call
    // `OnWidgetStateChanged` while the lists are being emptied.
    widgetConnections_.clear();
    for (auto& widget : WidgetsList_)
        if (auto* w = widget.Get()) {
            w->Unsubscribe();
            // Destroyed at once rather than at the end of the frame, because `UpdateWidgets`
            // rebuilds the layout in the same call and the old cards would still take up room.
            engine::DestroyImmediate(w->gameObject());
        }
    for (auto& space : EmptySpaces_)
        if (auto* s = space.Get()) engine::DestroyImmediate(s);
    WidgetsList_.clear();
    EmptySpaces_.clear();
    isolated_.clear();
}

void DailyChallengeGameResultScreen::UpdateWidgets() {
    ClearWidgets();
    hasWidgets_ = false;
    engine::RectTransform* content = _content.Get();
    if (!_settings || !content) {
        // With nothing to build, the screen still has to take its shape for the case without
        // widgets.
        UpdateWidgetLayout(false);
        return;
    }
    const std::size_t n = _settings->Widgets.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& pair = _settings->Widgets[i];
        uielements::AbstractWidgetController* widget = pair.WidgetTemplate.Instantiate(content->gameObject());
        // Skipping here leaves out the widget's space as well, so entry i of the spaces still
        // belongs to entry i of the widgets.
        if (!widget) continue;
        widget->Initialize(pair.Data);
        hasWidgets_ = hasWidgets_ || widget->GetWidgetStateOnShow();
        // Hidden before the callbacks are connected, so this first hide does not set off a layout
        // update for each card.
        widget->Hide();
        if (auto* group = widget->Group()) group->SetAlpha(0);
        widgetConnections_.push_back(widget->OnShow().Connect([this] { OnWidgetStateChanged(); }));
        widgetConnections_.push_back(widget->OnHide().Connect([this] { OnWidgetStateChanged(); }));
        if (_isTablet) {
            if (auto* element = widget->gameObject()->GetComponent<engine::LayoutElement>()) {
                const auto* layout = _contentLayout.Get();
                const float padding = layout ? layout->padding().left + layout->padding().right : 0;
                // The constant covers the whole column, so the layout's own paddings are taken
                // off: a width of 400 with a unit of 2 and paddings of 20 on each side gives 760.
                element->SetPreferredWidth(WinScreenTabletWidgetWidth * _unit - padding);
                // A negative value leaves the flexible width unset, so the card keeps its
                // preferred width.
                element->SetFlexibleWidth(-1);
            }
        }
        WidgetsList_.emplace_back(widget);
        // Spaces stand only between cards: three widgets get two.
        if (i + 1 < n) {
            engine::GameObject* space = engine::GameObject::Create("Space" + std::to_string(i), content->gameObject());
            space->AddComponent<engine::RectTransform>();
            space->AddComponent<engine::LayoutElement>()->SetPreferredHeight(SpaceBetweenWidgets * _unit);
            EmptySpaces_.emplace_back(space);
        }
    }
    // The shapes are switched before the forced rebuild, so the rebuild already works with the
    // right rectangles.
    UpdateWidgetLayout(hasWidgets_);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

void DailyChallengeGameResultScreen::ApplyShapeRects(bool hasWidgets) {
    for (auto& part : _shapeRects) (hasWidgets ? part.withWidgets : part.withoutWidgets).Apply(part.rect.Get());
}

void DailyChallengeGameResultScreen::UpdateWidgetLayout(bool hasWidgets) {
    ApplyShapeRects(hasWidgets);
    for (auto& element : _widgetsDependentElements)
        if (auto* e = element.Get()) e->SetHasWidgets(hasWidgets);
    for (auto& space : _dynamicSpaces)
        if (auto* s = space.Get()) s->Init(hasWidgets);
    // Without widgets nothing scrolls, and the vertical offsets are reset so that an earlier
    // scroll position does not leave the content shifted.
    if (auto* scroll = _scroll.Get()) scroll->SetEnabled(hasWidgets);
    if (!hasWidgets)
        if (auto* content = _content.Get()) {
            content->SetOffsetMin({content->offsetMin().x, 0});
            content->SetOffsetMax({content->offsetMax().x, 0});
        }
}

void DailyChallengeGameResultScreen::OnWidgetStateChanged() {
    // The flag is worked out afresh from all widgets, since one card going away does not mean that
    // none is left. A destroyed widget counts as inactive.
    hasWidgets_ = false;
    for (std::size_t i = 0; i < WidgetsList_.size(); ++i) {
        auto* w = WidgetsList_[i].Get();
        const bool active = w && w->gameObject()->activeSelf();
        hasWidgets_ = hasWidgets_ || active;
        if (i < EmptySpaces_.size())
            if (auto* space = EmptySpaces_[i].Get()) space->SetActive(active);
    }
    UpdateWidgetLayout(hasWidgets_);
    ScheduleDynamicEmptySpaceUpdate();
    if (auto* content = _content.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

void DailyChallengeGameResultScreen::UpdateDynamicEmptySpace() {
    for (auto& space : _dynamicSpaces)
        if (auto* s = space.Get()) {
            s->UpdateHeight();
            // The new height moves the neighbours as well, so it is the parent that has to be laid
            // out again.
            if (auto* parent = s->transform()->parent())
                if (auto* rect = engine::RectTransform::Of(parent)) engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
        }
}

void DailyChallengeGameResultScreen::ScheduleDynamicEmptySpaceUpdate() {
    // Routines need an active object; on an inactive one the update is done straight away.
    if (!gameObject()->activeInHierarchy()) {
        UpdateDynamicEmptySpace();
        return;
    }
    // A running wait is replaced, so several requests in a row end in a single update, two frames
    // after the last one.
    if (dynamicSpaceRoutine_) StopRoutine(dynamicSpaceRoutine_);
    dynamicSpaceRoutine_ = StartRoutine(DynamicEmptySpaceAfterFrames());
}

engine::Routine DailyChallengeGameResultScreen::DynamicEmptySpaceAfterFrames() {
    // Two frames give the layout time to settle with the new sizes before the heights are
    // measured.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    UpdateDynamicEmptySpace();
}

engine::Routine DailyChallengeGameResultScreen::ScrollToTopNextFrame() {
    // The wait lets the new orientation's layout come first; a normalized position of 1 is the
    // top.
    co_await engine::NextFrame();
    if (auto* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void DailyChallengeGameResultScreen::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    ui::AbstractWindowViewController::OnOrientationChanged(orientation);
    // A turn does not change which widgets are shown, so the stored flag still picks the right set
    // of rectangles.
    ApplyShapeRects(hasWidgets_);
    for (auto& element : _widgetsDependentElements)
        if (auto* e = element.Get()) e->UpdateLayout();
    if (gameObject()->activeInHierarchy()) {
        if (scrollRoutine_) StopRoutine(scrollRoutine_);
        scrollRoutine_ = StartRoutine(ScrollToTopNextFrame());
    }
    ScheduleDynamicEmptySpaceUpdate();
    // The effect was laid out for the other orientation. A report of the side it was made for
    // (the window manager tells a newly shown window its side) leaves it.
    if (auto* particles = particles_.Get();
        particles && particlesLandscape_ != (orientation == ui::ZellScreenOrientation::Landscape))
        particles->SetActive(false);
    if (auto* content = _content.Get()) engine::LayoutRebuilder::MarkLayoutForRebuild(content);
}

void DailyChallengeGameResultScreen::ShowWidgetsAnimation() {
    // Rotation stays off until `PlayWidgetsIsolatedAnimations` finds its queue empty, so every
    // path from here has to end there.
    if (controller_) controller_->DisableAutorotation();
    DailyChallengeUtils::SafeKill(WidgetShowSequence, false);
    WidgetShowSequence = engine::Tweens::Sequence().SetLink(gameObject());
    isolated_.clear();
    for (std::size_t k = 0; k < WidgetsList_.size(); ++k) {
        auto* widget = WidgetsList_[k].Get();
        if (!widget) continue;
        // Shown before its position is read, so the place taken below is that of an active card in
        // the layout.
        widget->Show();
        // Starts are staggered by list position: the third card (k = 2) begins two pauses after
        // the first.
        const float at = WinScreenWidgetsShowDelay + WinScreenWidgetsShowPause * static_cast<float>(k);
        if (auto* group = widget->Group())
            WidgetShowSequence.Insert(at, engine::DOFade(group, 1, WinScreenShowFadeDuration).From(0.0f));
        if (auto* body = widget->ContentParent()) {
            // The current place is the goal. The card starts the offset below it and rises while
            // it fades in.
            const float y = body->anchoredPosition().y;
            // A card whose size changes while it moves in (a text that wraps once it is filled)
            // has another place by then: the layout puts it there once it arrives.
            WidgetShowSequence.Insert(at, engine::DOAnchorPosY(body, y, WinScreenWidgetsShowDuration)
                                              .From(y - WinScreenWidgetsShowOffset * _unit)
                                              .OnComplete([content = _content] {
                                                  if (auto* rect = content.Get())
                                                      engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
                                              }));
        }
        // Isolated animations must not overlap, so they are queued here in list order and run
        // after every card has arrived.
        if (widget->HasAnimation() && widget->GetWidgetAnimationType() == uielements::WidgetAnimationType::Isolated)
            isolated_.emplace_back(widget);
    }
    // With no isolated animations this step is also the end: it reports the completion once.
    WidgetShowSequence.AppendCallback([this] { PlayWidgetsIsolatedAnimations(); });
}

void DailyChallengeGameResultScreen::PlayWidgetsIsolatedAnimations() {
    while (!isolated_.empty() && !isolated_.front().Get()) isolated_.pop_front();
    // Widgets that were destroyed while waiting have been dropped above, so an empty queue means
    // that everything has played: the completion is reported and rotation is allowed again.
    if (isolated_.empty()) {
        if (_settings && _settings->OnWidgetAnimationComplete) _settings->OnWidgetAnimationComplete();
        if (controller_) controller_->EnableAutorotation();
        return;
    }
    auto* widget = isolated_.front().Get();
    // Taken off the queue before the launch, because an animation may finish at once and call back
    // into this method, which would then start the same widget again.
    isolated_.pop_front();
    widget->LaunchAnimation([this] { PlayWidgetsIsolatedAnimations(); });
}

void DailyChallengeGameResultScreen::Update() {
    engine::ScrollRect* scroll = _scroll.Get();
    engine::RectTransform* content = _content.Get();
    if (scroll && content && scroll->viewport()) {
        const float h = content->rect().height;
        const bool scrolls = h > scroll->viewport()->rect().height;
        // Content that fits its viewport cannot be dragged, and both gradients are then invisible.
        scroll->SetVertical(scrolls);
        const float p = scrolls ? scroll->verticalNormalizedPosition() : 0;
        // (1 - p) * h measures how far the content is scrolled from the top, and the gradient
        // grows with it up to `AlphaStep`. With a height of 1000, a step of 100 and p = 0.95, that
        // is 50 units and an alpha of 0.5. The lower gradient does the same from the bottom.
        const float top = scrolls ? std::clamp((1 - p) * h / AlphaStep, 0.0f, 1.0f) : 0;
        const float bottom = scrolls ? std::clamp(p * h / AlphaStep, 0.0f, 1.0f) : 0;
        if (auto* g = _topGradient.Get()) g->SetColor(g->color().WithAlpha(top));
        if (auto* g = _bottomGradient.Get()) g->SetColor(g->color().WithAlpha(bottom));
    }
    if (auto* parent = _raysParent.Get(); parent && !_rays.empty()) {
        // Rays lose alpha with the world distance from their starting height: 0.3 units away gives
        // 0.7, and from one unit on they are gone.
        const float a = 1 - std::min(std::abs(RaysParentStartPositionY - parent->position().y), 1.0f);
        // Smaller changes are skipped, so the colours are not written in every frame while nothing
        // moves.
        if (std::abs(a - CachedRaysAlpha) > 0.01f) {
            CachedRaysAlpha = a;
            if (auto* first = _rays.front().Get()) {
                const engine::Color c = first->color().WithAlpha(a);
                for (auto& ray : _rays)
                    if (auto* r = ray.Get()) r->SetColor(c);
            }
        }
    }
}

void DailyChallengeGameResultScreen::OnDestroy() {
    KillAllSequences();
    // The callbacks capture this screen, so they are disconnected before it goes. Particles are
    // removed here as well, for a screen destroyed without having been hidden.
    widgetConnections_.clear();
    buttonConnections_.clear();
    if (auto* particles = particles_.Get()) engine::Destroy(particles);
    ui::AbstractWindowViewController::OnDestroy();
}

// ---- win ----------------------------------------------------------------------------------------

void DailyChallengeWinScreen::Open(std::shared_ptr<DailyChallengeGameResultScreenSettings> settings) {
    // The pointer is moved into the base, so everything after this reads `_settings` and not the
    // parameter.
    DailyChallengeGameResultScreen::Open(std::move(settings));
    if (!_settings) return;
    // `controller_` is filled in `OnInit`; if that has not run yet, the controller comes from the
    // context.
    const core::DateTime date =
        RequestedDate(controller_ ? controller_ : DailyChallengeContext::GetInstance<DailyChallengeController>());
    DailyChallengeAnalytics::DailyChallengeWinScreen(GetWidgetsForAnalytics(), LevelId(), date, DayOf(date),
                                                     DayDifference(date));
}

void DailyChallengeWinScreen::ApplyTexts() {
    auto* description = _description.Get();
    if (!description || !_settings) return;
    char key[24];
    std::snprintf(key, sizeof key, "month_%02d_day", _settings->Month.Month());
    // March is looked up as "month_03_day" and, if that text is empty, as "month_3_day". Without a
    // localization controller the key itself comes back, which is not empty, so the first form
    // stays.
    std::string day = RawResultText(key);
    // The shipped texts name their months without a leading zero.
    if (day.empty()) {
        std::snprintf(key, sizeof key, "month_%d_day", _settings->Month.Month());
        day = RawResultText(key);
    }
    day = localization::FillMask(day, std::to_string(_settings->Month.Day()));
    // Filled from the inside out: the day number goes into the month's text, and that into the
    // sentence. Shaping happens once, on the finished whole.
    SetShapedText(description, localization::FillMask(RawResultText("dc_complete_no_reward"), day));
}

// ---- lose ---------------------------------------------------------------------------------------

int DailyChallengeLoseScreen::CompletedPercent(float progress) {
    // Written as a negated test so that NaN also ends up as 0 and never reaches the conversion to
    // int.
    if (!(progress > 0)) return 0;
    // Rounded down, so 0.999 shows 99 and a level that is not finished never reads as 100. Values
    // above 1 stop at 100.
    return std::clamp(static_cast<int>(std::floor(progress * 100.0f)), 0, 100);
}

void DailyChallengeLoseScreen::OnInit() {
    DailyChallengeGameResultScreen::OnInit();
    if (auto* flares = _flares.Get()) flares->SetLocalScale({_flaresScale, _flaresScale, 1});
}

void DailyChallengeLoseScreen::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    DailyChallengeGameResultScreen::OnOrientationChanged(orientation);
    if (auto* flares = _flares.Get()) flares->SetLocalScale({_flaresScale, _flaresScale, 1});
}

void DailyChallengeLoseScreen::Open(std::shared_ptr<DailyChallengeGameResultScreenSettings> settings) {
    // Both flags belong to one visit, so they are reset in case the same screen object is opened
    // again.
    _backing = false;
    _navigatingToCalendar = false;
    DailyChallengeGameResultScreen::Open(std::move(settings));
    // Null when the settings are of the plain kind; then no lose event is sent and the restart
    // button only clicks.
    loseSettings_ = std::dynamic_pointer_cast<DailyChallengeLoseScreenSettings>(_settings);
    if (!loseSettings_) return;
    percent_ = CompletedPercent(loseSettings_->Progress);
    const core::DateTime date =
        RequestedDate(controller_ ? controller_ : DailyChallengeContext::GetInstance<DailyChallengeController>());
    DailyChallengeAnalytics::DailyChallengeLoseScreen(GetWidgetsForAnalytics(), percent_, LevelId(), date, DayOf(date),
                                                      DayDifference(date));
}

void DailyChallengeLoseScreen::ApplyTexts() {
    SetShapedText(_title.Get(), localization::FillMask(RawResultText("dc_losescreen_title"), std::to_string(percent_)));
}

void DailyChallengeLoseScreen::OnSubscribeButtons() {
    // Added to the shared list, so it is detached together with the main button.
    if (auto* restart = _restartButton.Get())
        buttonConnections_.push_back(restart->onClick.Connect([this] { OnRestart(); }));
}

void DailyChallengeLoseScreen::NextLevel() {
    // Set before the base call, because without a fade the hide reaches `OnHidden` within that
    // call.
    _navigatingToCalendar = true;
    DailyChallengeGameResultScreen::NextLevel();
    // When the player came through `OnBack`, that method reports the close itself, so the visit is
    // not counted as a calendar click too.
    if (!_backing)
        DailyChallengeAnalytics::DailyChallengeLoseScreenClose(GetWidgetsForAnalytics(), LoseScreenAction::calendar);
}

void DailyChallengeLoseScreen::OnBack() {
    // Raised before `NextLevel`, which reads it to keep from sending its own close event.
    _backing = true;
    if (IsSubscribed()) NextLevel();
    DailyChallengeAnalytics::DailyChallengeLoseScreenClose(GetWidgetsForAnalytics(), LoseScreenAction::back);
}

void DailyChallengeLoseScreen::OnRestart() {
    // Without lose settings or their check there is nothing to restart: only the click.
    if (!loseSettings_ || !loseSettings_->OnCheckForRestart) {
        Click();
        return;
    }
    DailyChallengeAnalytics::DailyChallengeLoseScreenClose(GetWidgetsForAnalytics(), LoseScreenAction::restart);
    Click();
    // The check only decides whether this screen goes away; the restart hook below runs with
    // either answer. The calendar flag stays down, so hiding this way does not open the calendar.
    if (loseSettings_->OnCheckForRestart()) {
        Unsubscribe();
        Hide(false, true, nullptr);
    }
    if (loseSettings_->OnRestart) loseSettings_->OnRestart();
}

void DailyChallengeLoseScreen::OnHidden() {
    KillAllSequences();
    // The lose screen goes by its own flag, which `NextLevel` sets and a restart does not, so only
    // the way to the calendar opens it.
    if (_navigatingToCalendar && _settings && _settings->OnOpenDailyChallengeCalendar)
        _settings->OnOpenDailyChallengeCalendar(GetStarRectTransformCorners());
}

}  // namespace dailychallenge
