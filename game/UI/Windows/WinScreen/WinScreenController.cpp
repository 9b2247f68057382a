/*
 * Runs the result page of a match. The controller hands its settings to the view, which paints the
 * event's colours, creates the feature cards, fills in scores and title, and then plays an
 * entrance. That entrance reads the result, the interstitial flag and the callbacks that Setup
 * stores, so Setup must run first. Button clicks travel back through a stored callback to the
 * controller, which passes them to the settings' handler. While the page is up, a change in a
 * card's height leads to a new layout and a new scroll decision.
 */
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"

#include <algorithm>
#include <mutex>

#include "base/Exceptions.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ColorContrast.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/Game/Constants.hpp"
#include "game/Game/Match/MatchCommands.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/DesignConstants.hpp"
#include "game/UI/Utils/RoutineUtils.hpp"
#include "game/Utils/ContentAdaptiveWidth.hpp"
#include "game/WidgetProvider/WinScreenWidgetsProvidersRegistry.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/uielements/UI/Animations/SmallAnimations.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"

namespace game {

namespace {

// The game's ads manager: bound with the project, else the one the wrappers hold.
std::shared_ptr<IAdsManager> BoundAds() {
    // The wrapper context holds the manager under its own interface, so the cast gives null when
    // that object does not also implement the game's.
    if (auto ads = core::ProjectContext::FindInstance<IAdsManager>()) return ads;
    std::shared_ptr<wrappers::IAdsManager> wrapped;
    if (wrappers::WrapperContext::TryGetInstance(wrapped)) return std::dynamic_pointer_cast<IAdsManager>(wrapped);
    return nullptr;
}

// Each image takes the colour but keeps its own alpha.
void Recolor(const std::vector<engine::Ref<engine::Image>>& images, engine::Color color) {
    for (const auto& ref : images) {
        engine::Image* image = ref.Get();
        if (!image) continue;
        engine::Color painted = color;
        painted.a = image->color().a;
        image->SetColor(painted);
    }
}

// Exact comparison is enough because one side is a stored copy of the other, not a recomputed
// value.
bool SameColor(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// These are the Rec. 601 luma weights. They sum to 1, so white gives 1 and pure green 0.587.
float Luminance(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// The page's texts on a light gradient: the button fill's hue, dark enough to read on any
// light stop.
engine::Color DarkText(engine::Color fill) {
    // One factor for all channels keeps their proportions, and so the hue: a fill of luminance 0.6
    // is multiplied by 0.25. A fill already at or below 0.15 keeps its colour, which also avoids
    // dividing by zero for black.
    constexpr float kDark = 0.15f;
    const float luminance = Luminance(fill);
    const float scale = luminance > kDark ? kDark / luminance : 1.0f;
    return {fill.r * scale, fill.g * scale, fill.b * scale, 1};
}

// The buttons' titles keep the page's colour on a light fill and white on a dark one while that
// reads as a large title needs; otherwise they take the first of the page's colours, white and the
// fill's own dark shade that reads as any text needs, or the one that reads best.
engine::Color ButtonTitle(const EventWinScreenData& data) {
    constexpr float kLargeText = 3, kAnyText = 4.5f;
    const engine::Color fill = data.ButtonFill.WithAlpha(1);
    // A white fill has luminance 1, so the top gradient colour is tried first; a black fill starts
    // with white, whose contrast of 21 is accepted at once.
    const engine::Color first = Luminance(fill) > 0.6f ? data.GradientTop : engine::Color::White();
    if (engine::ContrastRatio(first, fill) >= kLargeText) return first.WithAlpha(1);
    engine::Color best = first;
    // The order is the preference: the first candidate to reach 4.5 wins, even if a later one
    // would contrast more.
    for (const engine::Color candidate :
         {data.GradientTop, data.GradientCenter, data.GradientBottom, engine::Color::White(), DarkText(fill)}) {
        if (engine::ContrastRatio(candidate, fill) >= kAnyText) return candidate.WithAlpha(1);
        // Remembers the highest ratio so far for the case where no candidate reaches 4.5; the
        // strict comparison keeps the earlier colour on a tie.
        if (engine::ContrastRatio(candidate, fill) > engine::ContrastRatio(best, fill)) best = candidate;
    }
    return best.WithAlpha(1);
}

// A text standing on `stop` where `overlays` may lie over it keeps its theme's colour while that
// reads as a large text needs on both; else it takes `dark` when that reads better, and the theme
// no longer repaints it.
void PaintPageTexts(const std::vector<engine::Ref<engine::Label>>& texts, engine::Color stop,
                    const std::vector<engine::Ref<engine::Image>>& overlays, engine::Color dark) {
    constexpr float kLargeText = 3;
    // The bare stop is a backdrop of its own, so the list is not empty even without overlays.
    std::vector<engine::Color> behind{stop.WithAlpha(1)};
    for (const auto& ref : overlays)
        if (const engine::Image* overlay = ref.Get()) {
            const engine::Color over = overlay->color();
            // An overlay with alpha 0.25 moves the stop a quarter of the way to its colour.
            // Several overlays are each blended with the bare stop, not stacked on one another.
            behind.push_back(engine::Color::Lerp(stop, over, over.a).WithAlpha(1));
        }
    const auto reads = [&behind](engine::Color color) {
        // 21 is the highest possible contrast ratio, black on white, so it is a neutral start for
        // the minimum. The worst backdrop decides, because the text may stand on any of them.
        float least = 21;
        for (const engine::Color backdrop : behind) least = std::min(least, engine::ContrastRatio(color, backdrop));
        return least;
    };
    for (const auto& ref : texts) {
        engine::Label* label = ref.Get();
        if (!label) continue;
        const float own = reads(label->color());
        // A label reading at 3.2 stays as it is even if the dark colour would reach 9; one at 2
        // changes only if dark gives more than 2.
        if (own >= kLargeText || reads(dark) <= own) continue;
        if (auto* themed = label->GetComponent<themes::ThemedColorCommon>()) themed->SetEnabled(false);
        label->SetColor(dark);
    }
}

}  // namespace

// ---- background ----

void MaterialVerticalGradient::ModifyMesh(engine::Mesh& mesh) {
    if (!enabled()) return;
    engine::Graphic* target = graphic();
    const auto& material = target ? target->material() : nullptr;
    if (!material) return;
    const engine::Rect r = GraphicRect();
    // The negated comparisons also reject a size that is not a number; the mesh is then left as it
    // came.
    if (!(r.height > 0) || !(r.width > 0)) return;
    // The stops are remembered without the tint, so that LateUpdate can compare them directly with
    // the material's colours.
    drawn_[0] = material->GetColor(ColorTop);
    drawn_[1] = material->GetColor(ColorMiddle);
    drawn_[2] = material->GetColor(ColorBottom);
    // The graphic's own colour (and its alpha) still multiplies the stops.
    const engine::Color tint = mesh.vertices.empty() ? engine::Color::White() : mesh.vertices.front().color;
    auto vertex = [&](float x, float y, engine::Color stop) {
        engine::Vertex v;
        v.position = {x, y};
        v.color = {stop.r * tint.r, stop.g * tint.g, stop.b * tint.b, stop.a * tint.a};
        v.uv = {0.5f, 0.5f};
        return v;
    };
    const float middle = r.y + r.height * 0.5f;
    // The tint was read from the old vertices, so clearing has to come after it. Two quads meet at
    // half height to put the middle stop exactly there: for a bottom of 0 and a height of 800 the
    // stops lie at 0, 400 and 800.
    mesh.Clear();
    mesh.AddQuad(vertex(r.x, middle, drawn_[1]), vertex(r.x, r.y + r.height, drawn_[0]),
                 vertex(r.x + r.width, r.y + r.height, drawn_[0]), vertex(r.x + r.width, middle, drawn_[1]));
    mesh.AddQuad(vertex(r.x, r.y, drawn_[2]), vertex(r.x, middle, drawn_[1]), vertex(r.x + r.width, middle, drawn_[1]),
                 vertex(r.x + r.width, r.y, drawn_[2]));
}

// The stops are baked into vertex colours, so a colour changed on the material shows only after a
// rebuild. The material is therefore compared with the stops last drawn, and a rebuild is
// requested when they differ.
void MaterialVerticalGradient::LateUpdate() {
    engine::Graphic* target = graphic();
    const auto& material = target ? target->material() : nullptr;
    if (!material) return;
    if (!SameColor(material->GetColor(ColorTop), drawn_[0]) || !SameColor(material->GetColor(ColorMiddle), drawn_[1]) ||
        !SameColor(material->GetColor(ColorBottom), drawn_[2]))
        SetVerticesDirty();
}

// ---- particles ----

void WinScreenParticles::Initialize() {
    // While an instance is held, later calls keep it, along with the template and place chosen the
    // first time.
    if (_particlesInstance) return;
    // A phone takes the portrait template in either orientation; only a tablet in landscape takes
    // the other.
    const bool landscape = core::ScreenUtils::IsTablet() && core::ScreenUtils::IsLandscape();
    const std::string& name = landscape ? _landscapeTemplate : _portraitTemplate;
    if (name.empty()) return;
    engine::GameObject* instance = engine::Resources::Instantiate(name, nullptr);
    if (!instance) return;
    auto* setter = instance->GetComponent<uielements::ParticleSystemScaleSetter>();
    if (!setter) {
        // Without the scale setter the copy can be neither sized nor played here, so it is removed
        // instead of being left in the scene.
        engine::Destroy(instance);
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    setter->Setup(camera ? camera->orthographicSize() : 5.0f);
    // The page is drawn on the canvas; the burst lives in the camera's world, at the same spot on
    // the screen.
    engine::Vector3 place = transform()->position();
    if (camera) {
        auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
        engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
        // The root canvas decides which camera maps its positions to the screen: none for an
        // overlay canvas, otherwise the canvas's own world camera.
        const engine::Camera* uiCamera =
            root && root->renderMode() != engine::RenderMode::ScreenSpaceOverlay ? root->worldCamera() : nullptr;
        const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(uiCamera, place);
        place = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        // The depth that comes out of the camera conversion is dropped, so the burst lies in the
        // world's zero plane.
        place.z = 0;
    }
    instance->transform()->SetPosition(place);
    // Stopped here so that the burst waits for StartParticles.
    setter->StopParticles();
    _particlesInstance = setter;
    // With no order stored, the next LateUpdate sorts the new renderers even if the page's own
    // order has not changed.
    burstOrder_.reset();
}

// Just in front of the page, whose place among the windows may change while it is shown, so that
// a window opened over it (the rating prompt) covers the burst as it covers the page.
void WinScreenParticles::LateUpdate() {
    auto* instance = _particlesInstance.Get();
    if (instance == nullptr) return;
    int pageOrder = 0;
    // Walks up through nested canvases to the nearest one that draws on its own, whose order is
    // the page's. Each step continues from the canvas object's parent, since a search from the
    // object itself would find the same canvas again. If there is none, the order stays 0.
    for (auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>(); canvas;) {
        if (canvas->drawsOnItsOwn()) {
            pageOrder = canvas->sortingOrder();
            break;
        }
        engine::GameObject* up = canvas->gameObject()->parent();
        canvas = up ? up->GetComponentInParent<engine::Canvas>() : nullptr;
    }
    // An empty stored order equals no number, so the first pass assigns one; after that the
    // renderers are touched only on a change. A page at order 20 puts its burst at 21.
    if (burstOrder_ == pageOrder + 1) return;
    burstOrder_ = pageOrder + 1;
    for (auto* system : instance->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        system->renderer()->SetSortingOrder(*burstOrder_);
}

void WinScreenParticles::StartParticles() {
    if (auto* instance = _particlesInstance.Get()) instance->PlayParticles(false);
}

void WinScreenParticles::StopParticles() {
    if (auto* instance = _particlesInstance.Get()) instance->StopParticles();
}

void WinScreenParticles::OnDestroy() {
    if (auto* instance = _particlesInstance.Get()) {
        instance->StopParticles();
        engine::Destroy(instance->gameObject());
    }
    _particlesInstance = nullptr;
}

// ---- rays ----

void WinScreenRaysRotation::OnEnable() {
    // A paused turn resumes from the angle where it stopped; a new tween is made only when none is
    // active.
    if (_tween.IsActive()) {
        _tween.Play();
        return;
    }
    engine::Transform* target = transform();
    // One lap takes a second and adds _degreePerSecond. The linear ease and endless incremental
    // loops join the laps without a jump: at 10 degrees the rays stand at 10, 20 and 30 past the
    // start after one, two and three seconds. The rotate mode lets a lap exceed a full turn.
    _tween = engine::DOLocalRotate(target, target->localRotationZ() + _degreePerSecond, 1.0f,
                                   engine::RotateMode::FastBeyond360)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Incremental)
                 .SetLink(gameObject());
}

void WinScreenRaysRotation::OnDisable() {
    if (_tween.IsActive()) _tween.Pause();
}

void WinScreenRaysRotation::OnDestroy() {
    if (_tween.IsActive()) _tween.Kill(true);
    _tween = engine::Tween();
}

// ---- view ----

void WinScreenView::Awake() {
    // The panel's resting place is read before Entrance shifts the panel, because Entrance
    // computes both its start and its end from it.
    if (auto* panel = _buttonsPanelRectTransform.Get()) _defaultButtonsPanelPosition = panel->anchoredPosition();
}

void WinScreenView::Paint(const EventWinScreenData& data) {
    if (auto* background = _backgroundGradient.Get()) {
        // The material carries the three stops, so a background without one gets a new one; an
        // existing material is recoloured in place.
        auto material = background->material();
        if (!material) {
            material = std::make_shared<engine::Material>("WinScreenGradient");
            background->SetMaterial(material);
        }
        material->SetColor(MaterialVerticalGradient::ColorTop, data.GradientTop);
        material->SetColor(MaterialVerticalGradient::ColorMiddle, data.GradientCenter);
        material->SetColor(MaterialVerticalGradient::ColorBottom, data.GradientBottom);
        background->SetVerticesDirty();
    }
    if (auto* gradient = _buttonsBackgroundGradient.Get()) {
        engine::Color clear = data.GradientBottom;
        // The clear end keeps the bottom stop's red, green and blue and drops only the alpha, so
        // the blend does not drift through another hue on its way to transparent.
        clear.a = 0;
        gradient->m_color1 = clear;
        gradient->m_color2 = data.GradientBottom;
        gradient->ManualUpdate();
    }
    Recolor(_overlayBottomImages, data.OverlayBottom);
    Recolor(_overlayTopImages, data.OverlayTop);
    Recolor(_shadowImages, data.Shadow);
    Recolor(_buttonImages, data.ButtonFill);
    const engine::Color fill = data.ButtonFill;
    const engine::Color title = ButtonTitle(data);
    for (const auto& ref : _buttonTitles)
        if (engine::Label* label = ref.Get()) label->SetColor(title);
    // The overlays were recoloured above, and this check reads their current colours; run earlier,
    // it would judge the texts against the old ones.
    PaintPageTexts(_topTexts, data.GradientTop, _overlayTopImages, DarkText(fill));
    PaintPageTexts(_bottomTexts, data.GradientBottom, _overlayBottomImages, DarkText(fill));
}

void WinScreenView::Setup(int userScore, int opponentScore, std::function<void(WinScreenButton)> onButtonClicked,
                          std::function<void()> onShowAnimationCompleted, bool isInterstitial,
                          std::shared_ptr<const EventWinScreenData> eventData,
                          const std::map<WinScreenButton, std::string>&, GameMode gameMode) {
    if (eventData) Paint(*eventData);
    CreateWidgets(gameMode);
    // The rating controller and the sound manager may be null, so their uses in the entrance check
    // for that.
    _rateUsController = core::ProjectContext::FindInstance<IRateUsController>();
    _soundManager = core::ProjectContext::FindInstance<SoundManager>();
    adsManager_ = BoundAds();
    _onButtonAction = std::move(onButtonClicked);
    _onShowAnimationCompleted = std::move(onShowAnimationCompleted);
    _isInterstitial = isInterstitial;

    if (auto* label = _userScoreText.Get()) label->SetText(std::to_string(userScore));
    if (auto* label = _opponentScoreText.Get()) label->SetText(std::to_string(opponentScore));

    // Exactly one of the three flags holds, so 250 against 250 is a tie. Besides the title and
    // winner marks set here, they later choose the ad placement and the entrance's sound.
    _isWin = userScore > opponentScore;
    _isTie = userScore == opponentScore;
    _isLose = userScore < opponentScore;

    if (auto* title = _titleLocalizedText.Get())
        title->SetKeyProperty(_isWin    ? "win_screen_title_won"
                              : _isLose ? "win_screen_title_lose"
                                        : "win_screen_title_tie");
    if (auto* mark = _userWinnerLabel.Get()) mark->gameObject()->SetActive(_isWin);
    if (auto* mark = _opponentWinnerLabel.Get()) mark->gameObject()->SetActive(_isLose);
    if (auto* width = _adaptiveContentWidth.Get()) width->Apply();
}

void WinScreenView::CreateWidgets(GameMode gameMode) {
    if (widgetsCreated_) return;
    // Set before the container and registry are looked at, so creation is attempted once per view,
    // whatever it finds.
    widgetsCreated_ = true;
    auto* container = _widgetsContainer.Get();
    auto registry = core::ProjectContext::FindInstance<WinScreenWidgetsProvidersRegistry>();
    if (!container || !registry) return;
    try {
        // In the registry's order: by priority.
        widgets_ = registry->GetWidgetsWrappers(gameMode);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string(LogTag) + " " + error.what());
        return;
    }
    for (const auto& wrapper : widgets_) {
        if (!wrapper) continue;
        try {
            wrapper->CreateInstance(container->gameObject());
        } catch (const std::exception& error) {
            // A feature whose card cannot be made leaves the page as it is.
            engine::Debug::LogError(std::string(LogTag) + " " + error.what());
            // The wrapper stays in the list without being subscribed; the later loops pass over it
            // when it has no instance.
            continue;
        }
        wrapper->Subscribe();
    }
    bool anyShown = false;
    for (const auto& wrapper : widgets_)
        if (auto* card = wrapper ? wrapper->Instance() : nullptr; card && card->GetWidgetStateOnShow()) anyShown = true;
    // One card that wants to show is enough to change the spacing, and this comes before the
    // rebuild so that the layout uses the new values.
    if (anyShown) ApplySpacing(_compactSpacing);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    // A page already up shows its cards at once.
    ShowWidgets();
}

void WinScreenView::ApplySpacing(const ContentSpacing& spacing) {
    if (auto* layout = _contentLayout.Get()) {
        engine::Padding padding = layout->padding();
        padding.top = spacing.topPadding;
        layout->SetPadding(padding);
        layout->SetSpacing(spacing.spacing);
    }
    if (auto* title = _titleLayoutElement.Get()) title->SetPreferredHeight(spacing.titleHeight);
}

void WinScreenView::ShowWidgets() {
    // A card shown while the page is still hidden would start its countdown on an inactive
    // object: the cards show with the page.
    if (!gameObject()->activeInHierarchy()) return;
    for (const auto& wrapper : widgets_) {
        auto* card = wrapper ? wrapper->Instance() : nullptr;
        if (!card || !card->GetWidgetStateOnShow()) continue;
        // This runs on every pass over the cards, so the alpha and tween checks below keep a
        // second fade from starting over one still running.
        card->Show();
        // The first time it fades in; back on the page it is already there.
        if (auto* group = card->Group(); group && group->alpha() < 1 && !engine::Tweens::IsTweening(group))
            engine::DOFade(group, 1.0f, 0.3f).SetLink(card->gameObject());
    }
    // Cards that have just appeared can change the content's height, so the layout is brought up
    // to date in the same frame.
    if (auto* container = _widgetsContainer.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
}

void WinScreenView::HideWidgets() {
    for (const auto& wrapper : widgets_)
        if (auto* card = wrapper ? wrapper->Instance() : nullptr) card->Hide();
}

void WinScreenView::AddButtonListeners() {
    // Listeners accumulate, so without this flag a second call would make one tap report twice.
    if (listening_) return;
    listening_ = true;
    if (auto* button = _button1.Get())
        button->onClick.Add([this] {
            if (_onButtonAction) _onButtonAction(WinScreenButton::Button1WithLevelNumber);
        });
    if (auto* button = _button3.Get())
        button->onClick.Add([this] {
            if (_onButtonAction) _onButtonAction(WinScreenButton::Button3WithoutBackground);
        });
}

void WinScreenView::RemoveButtonListeners() {
    // Clearing the flag lets the listeners be added again. The calls below remove every listener
    // on the two buttons, including any added elsewhere.
    listening_ = false;
    if (auto* button = _button1.Get()) button->onClick.RemoveAllListeners();
    if (auto* button = _button3.Get()) button->onClick.RemoveAllListeners();
}

void WinScreenView::OnDestroy() {
    RemoveButtonListeners();
    // The scroll handler captures this view, so it is disconnected before the view goes away.
    scrollConnection_.Disconnect();
    ui::AbstractWindowView::OnDestroy();
}

void WinScreenView::ShowLogic(ui::Action onComplete) {
    engine::CanvasGroup* group = _mainCanvasGroup.Get();
    // A hide fade still running is stopped without completing; otherwise its completion would hide
    // the cards of a page being shown.
    if (_showHideTween.IsActive()) _showHideTween.Kill(false);
    // The base brings the page to the front and takes touches again; the fade below decides
    // what the player sees.
    const float alpha = group ? group->alpha() : 1.0f;
    // The base gets no callback, because this method, or Entrance on the first show, calls
    // onComplete itself.
    ui::AbstractWindowView::ShowLogic(nullptr);
    // Puts back the alpha from before the base call, so a hide interrupted at 0.4 fades up again
    // from 0.4.
    if (group) group->SetAlpha(alpha);

    if (_isFirstShowing) {
        _isFirstShowing = false;
        StartRoutine(Entrance(std::move(onComplete)));
        // Waiting a frame lets the page be laid out before its corners are measured.
        RoutineUtils::DoAfterFrame(
            this, [this] { SetupContentScroll(); }, LogTag);
        return;
    }
    if (group) _showHideTween = engine::DOFade(group, 1.0f, 0.1f).SetLink(gameObject());
    // On later shows completion is reported at once, without waiting for the short fade.
    if (onComplete) onComplete();
    // Until the scroll has been decided once there is no position worth restoring, so the decision
    // is made instead.
    if (!scrollSetUp_) {
        RoutineUtils::DoAfterFrame(
            this, [this] { SetupContentScroll(); }, LogTag);
        return;
    }
    if (_scrollView && _scrollView->vertical())
        RoutineUtils::DoAfterFrame(
            this,
            [this] {
                // Restores the place HideLogic saved. The scroll view is looked up again because
                // it may be gone a frame later.
                if (auto* scroll = _scrollView.Get()) scroll->SetVerticalNormalizedPosition(_scrollPosition);
            },
            LogTag);
}

void WinScreenView::HideLogic(ui::Action onComplete) {
    // Saved for the next ShowLogic; a page that does not scroll saves 0.
    _scrollPosition = _scrollView && _scrollView->vertical() ? _scrollView->verticalNormalizedPosition() : 0.0f;
    if (_showHideTween.IsActive()) _showHideTween.Kill(false);
    engine::CanvasGroup* group = _mainCanvasGroup.Get();
    // With no group there is nothing to fade, so the cards hide at once and the base takes over
    // the callback.
    if (!group) {
        HideWidgets();
        ui::AbstractWindowView::HideLogic(std::move(onComplete));
        return;
    }
    // Touches are refused from the start of the fade, so a button cannot be pressed on a page that
    // is leaving.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    // The fade starts from full alpha even when it interrupts a show that was only partly visible.
    group->SetAlpha(1);
    // The cards stop their countdowns and updates once the page has faded out.
    _showHideTween = engine::DOFade(group, 0.0f, 0.4f).SetLink(gameObject()).OnComplete([this, onComplete] {
        HideWidgets();
        // The base hide does not run on this path, so the callback is called here, once the fade
        // has ended.
        if (onComplete) onComplete();
    });
}

engine::Routine WinScreenView::InterstitialStep() {
    // When the rating prompt is due, the interstitial is left out.
    if (_rateUsController && _rateUsController->NeedShowRateUs()) co_return;
    // The callback shares ownership of this flag, so it can still write to it after the routine's
    // frame has been destroyed.
    auto done = std::make_shared<bool>(false);
    waitingForInterstitial_ = true;
    // Named by the match's real result, so the ads count a lost or tied match as what it was.
    const std::string_view placement = _isWin    ? Constants::AdsPlacements::GameWin
                                       : _isLose ? Constants::AdsPlacements::GameLose
                                                 : Constants::AdsPlacements::GameTie;
    // The wait below ends only through this callback; until then the entrance goes no further and
    // the page stays at alpha 0.
    interstitial_ = ShowInterstitialCommand::ShowInterstitial(adsManager_, nullptr, std::string(placement),
                                                              [done] { *done = true; });
    while (!*done) co_await engine::NextFrame();
    waitingForInterstitial_ = false;
    interstitial_.reset();
}

engine::Routine WinScreenView::Entrance(ui::Action onComplete) {
    engine::CanvasGroup* main = _mainCanvasGroup.Get();
    engine::CanvasGroup* scores = _scoresPanelCanvasGroup.Get();
    engine::CanvasGroup* buttons = _buttonsPanelCanvasGroup.Get();
    // The parts are made transparent before the interstitial step, so nothing of the page shows
    // until its own animation begins.
    if (main) main->SetAlpha(0);
    if (scores) {
        scores->SetAlpha(0);
        scores->transform()->SetLocalScale({0.7f, 0.7f, 1});
    }
    if (buttons) buttons->SetAlpha(0);

    if (_isInterstitial) co_await InterstitialStep();

    // Only the page's fade is kept in _showHideTween, so a show or hide that interrupts the
    // entrance stops this tween and not those of the scores and buttons.
    if (main) _showHideTween = engine::DOFade(main, 1.0f, 0.5f).SetLink(gameObject());
    // A tie gets the same sound and burst as a win.
    if (_isWin || _isTie) {
        if (_soundManager) _soundManager->PlayWin();
        if (auto* particles = _particles.Get()) {
            // StartParticles does nothing without an instance, so Initialize has to come first.
            particles->Initialize();
            particles->StartParticles();
        }
    } else if (_soundManager) {
        _soundManager->PlayLose();
    }

    if (scores) {
        const auto& curve = DesignConstants::MainCurve_42_0_58_1();
        engine::DOScale(scores->transform(), 1.0f, 0.5f).SetDelay(0.1f).SetEase(curve).SetLink(gameObject());
        engine::DOFade(scores, 1.0f, 0.4f).SetDelay(0.1f).SetEase(curve).SetLink(gameObject());
    }
    const auto& curve = DesignConstants::MainCurve_25_01_25_1();
    if (auto* panel = _buttonsPanelRectTransform.Get()) {
        // The panel starts 20 units below its resting place and rises to it while it fades in.
        panel->SetAnchoredPosition(_defaultButtonsPanelPosition - engine::Vector2{0, 20});
        engine::DOAnchorPos(panel, _defaultButtonsPanelPosition, 0.3f)
            .SetDelay(0.24f)
            .SetEase(curve)
            .SetLink(gameObject());
    }
    if (buttons) engine::DOFade(buttons, 1.0f, 0.3f).SetDelay(0.24f).SetEase(curve).SetLink(gameObject());

    // The scores' scaling ends last, at 0.1 + 0.5 = 0.6 s; the buttons finish at 0.24 + 0.3 = 0.54
    // s. If one of these tweens is made longer, this wait has to grow with it, or completion is
    // reported while parts still move.
    co_await engine::WaitSeconds(0.6f);

    if (onComplete) onComplete();
    if (_onShowAnimationCompleted) _onShowAnimationCompleted();
    // Comes last so that the prompt is asked for on a finished page, and only after a win.
    if (_isWin && _rateUsController) _rateUsController->ShowRateDialog(RateUsPlacement::core);
}

// Turns vertical scrolling on only if the bottom marker lies below the scroll view's lower edge.
// It can be called again whenever the content changes: a page that is already scrolling and still
// overflows keeps its position and its one listener.
void WinScreenView::SetupContentScroll() {
    engine::ScrollRect* scroll = _scrollView.Get();
    engine::LayoutElement* bottom = _bottomContentSpaceElement.Get();
    if (!scroll || !bottom) return;
    scrollSetUp_ = true;
    auto* bottomRect = engine::RectTransform::Of(bottom->transform());
    auto* scrollRect = engine::RectTransform::Of(scroll->transform());
    engine::RectTransform* content = scroll->content();
    if (!bottomRect || !scrollRect) return;
    // Corner 0 is the marker's bottom left, brought into the scroll view's space so that it can be
    // compared with that view's rect.
    const engine::Vector3 corner = scrollRect->InverseTransformPoint(bottomRect->GetWorldCorners()[0]);
    // Measured from the content's top place, wherever the player has scrolled it.
    const float scrolled = content ? content->anchoredPosition().y : 0.0f;
    // Scrolling raises the content, so the scrolled distance is added back. With the lower edge at
    // -600, the marker at -650 and 100 already scrolled, the overflow is -600 + 650 + 100 = 150.
    const float overflow = scrollRect->rect().y - corner.y + scrolled;
    // The vertical setting alone proves nothing, since the view may have it on before the listener
    // is connected.
    const bool wasScrolling = scroll->vertical() && scrollConnection_.Connected();
    if (!(overflow > 0)) {
        if (wasScrolling) scroll->SetNormalizedPosition({1, 1});
        scroll->SetVertical(false);
        scrollConnection_.Disconnect();
        // With scrolling off the player could not move the content back, so it returns to the top
        // here, and rays faded by OnScroll regain full alpha.
        if (content) content->SetAnchoredPosition({content->anchoredPosition().x, 0});
        if (auto* rays = _raysCanvasGroup.Get(); rays && wasScrolling) rays->SetAlpha(1);
        return;
    }
    scroll->SetVertical(true);
    if (wasScrolling) return;
    scroll->SetNormalizedPosition({1, 1});
    scrollConnection_ = scroll->onValueChanged.Connect([this](engine::Vector2 position) { OnScroll(position); });
    scroll->SetInertia(true);
    scroll->SetElasticity(0.1f);
    // The ray fade's baseline is read a frame later, to give the move to the top time to reach the
    // content.
    RoutineUtils::DoAfterFrame(
        this,
        [this] {
            if (auto* moved = _scrollView ? _scrollView->content() : nullptr)
                _initialScrollPosition = moved->anchoredPosition().y;
        },
        LogTag);
}

// Compares each card's preferred and actual heights with those of the last call and stores the new
// ones, so a change is reported once. A missing or inactive card is recorded as -1, so a card
// appearing or disappearing counts as a change too.
bool WinScreenView::WidgetsResized() {
    bool changed = widgetHeights_.size() != widgets_.size();
    widgetHeights_.resize(widgets_.size(), {-1, -1});
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        engine::Vector2 height{-1, -1};
        auto* card = widgets_[i] ? widgets_[i]->Instance() : nullptr;
        if (card && card->gameObject()->activeInHierarchy())
            if (auto* rect = engine::RectTransform::Of(card->transform()))
                height = {engine::LayoutUtility::GetPreferredHeight(*rect), rect->rect().height};
        // The loop does not stop at the first difference, because a height left unrefreshed would
        // be reported again on the next frame.
        if (height.x != widgetHeights_[i].x || height.y != widgetHeights_[i].y) changed = true;
        widgetHeights_[i] = height;
    }
    return changed;
}

void WinScreenView::LateUpdate() {
    // Cards grow when their data arrives, after the page has decided its scroll: the content is
    // laid out again (once a frame at most) so it ends above the buttons, and the scroll decided
    // anew so the player can reach the card's own buttons.
    if (widgets_.empty() || !WidgetsResized()) return;
    engine::ScrollRect* scroll = _scrollView.Get();
    if (auto* content = scroll ? scroll->content() : nullptr)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // The first decision belongs to the delayed call in ShowLogic; here it is only renewed.
    if (scrollSetUp_) SetupContentScroll();
}

void WinScreenView::OnScroll(engine::Vector2) {
    engine::ScrollRect* scroll = _scrollView.Get();
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    // With a fade distance of 200, scrolling 50 units leaves the rays at alpha 0.75, and 200 or
    // more leaves them at 0. Pulling the content past the top gives a negative distance, which is
    // held at 0 so that alpha does not exceed 1.
    const float moved = std::max(content->anchoredPosition().y - _initialScrollPosition, 0.0f) / _RayFadeDistance;
    if (auto* rays = _raysCanvasGroup.Get()) rays->SetAlpha(1.0f - std::min(moved, 1.0f));
}

// ---- controller ----

WinScreenController::WinScreenController() : _soundManager(core::ProjectContext::FindInstance<SoundManager>()) {}

ui::IWindowController* WinScreenController::OpenWindow(ui::IWindowsManager& manager, WinScreenSettings settings) {
    return manager.Open<WinScreenController, WinScreenSettings>(std::move(settings), false);
}

void WinScreenController::RegisterReportedScreens() {
    static std::once_flag once;
    // Later calls register nothing more, and simultaneous first calls wait for the one that is
    // registering.
    std::call_once(once, [] {
        ScreenAnalytics::RegisterReportedKind([](const ui::IWindowController& window) {
            return dynamic_cast<const WinScreenController*>(&window) != nullptr;
        });
    });
}

std::string WinScreenController::ScreenId() const {
    switch (_settings.Type()) {
        case WinScreenSettings::WindowType::Win: return WinId;
        case WinScreenSettings::WindowType::Lose: return LoseId;
        default: return TieId;
    }
}

void WinScreenController::SetupView(WinScreenView& view, bool isInterstitial) {
    // The callbacks capture this controller, so it must outlive any use the view makes of them.
    view.Setup(
        _settings.UserScore, _settings.OpponentScore, [this](WinScreenButton button) { OnButtonClick(button); },
        [this] { OnShowAnimationCompleted(); }, isInterstitial, _settings.EventData, _settings.ButtonSettings,
        _settings.GameMode);
}

void WinScreenController::Open(WinScreenSettings value) {
    // Stored first because SetupView takes everything from _settings; OnViewChange relies on the
    // same copy when a new view arrives.
    _settings = std::move(value);
    if (WinScreenView* view = View()) SetupView(*view, _settings.IsInterstitial);
}

void WinScreenController::OnSubscribe() {
    // The page is left through its buttons only.
    if (Manager()) Manager()->SetOnEscape([] {});
    if (WinScreenView* view = View()) view->AddButtonListeners();
}

void WinScreenController::OnUnsubscribe() {
    if (WinScreenView* view = View()) view->RemoveButtonListeners();
}

void WinScreenController::OnViewChange(WinScreenView*, WinScreenView* newView) {
    // A turned tablet shows the same result again, without a second interstitial.
    if (!newView) return;
    SetupView(*newView, false);
    newView->SkipEntrance();
}

void WinScreenController::OnButtonClick(WinScreenButton button) {
    // The click sounds before the handler runs, since the handler receives this window and can act
    // on it.
    if (_soundManager) _soundManager->PlayButtonClick();
    if (_settings.OnButtonClick) _settings.OnButtonClick(*this, button);
}

engine::RectTransform* WinScreenController::GetButtonTransform(WinScreenButton button) const {
    WinScreenView* view = View();
    switch (button) {
        case WinScreenButton::Button1WithLevelNumber: return view ? view->_button1Transform.Get() : nullptr;
        case WinScreenButton::Button3WithoutBackground: return view ? view->_button3Transform.Get() : nullptr;
        // A value other than the two buttons throws even when there is no view, whereas a known
        // button without a view gives null.
        default: throw base::ArgumentOutOfRangeException("button");
    }
}

}  // namespace game
