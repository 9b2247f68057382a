/*
 * Presents a won cup: it flies from its place on the calling screen to a target in this window
 * while background, texts, rays and button fade in. Open stores the settings, PlayShow fills the
 * texts, requests the cup and starts WinAnimation, and UnlockClosing ends the lock on leaving.
 * Flares wait for the cup image to report its sprite, apart from that timeline. Toast requests
 * from the cup image are shown directly, or noted until the window is subscribed. HideLogic puts
 * back what the show moved or created, so that the window can be shown again.
 */
#include "modules/dailychallenge/UI/DailyChallengeCupWindow.hpp"

#include <cstdio>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "modules/dailychallenge/Awards/DailyChallengeUtils.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeConstants.hpp"
#include "modules/dailychallenge/Sounds/DailyChallengeSoundController.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCupImage.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTheme.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/ILocalizationController.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/uielements/UI/Utils/ElementTemplate.hpp"

namespace dailychallenge {

namespace {

std::shared_ptr<localization::ILocalizationController> Texts() {
    return DailyChallengeContext::GetInstance<localization::ILocalizationController>();
}

// Without a localization controller the key itself is returned, so a missing service shows as
// visible keys and not as blank labels.
std::string Raw(const std::string& key) {
    auto texts = Texts();
    return texts ? texts->GetValueByKey(key) : key;
}

bool IsArabic() {
    auto texts = Texts();
    return texts && texts->IsArabic();
}

// Arabic text goes through the fixer before display; other languages pass unchanged. It expects a
// finished string, so masks are to be filled first.
std::string Shaped(std::string text, bool diacritics) {
    auto texts = Texts();
    if (texts && texts->IsArabic()) text = localization::ArabicFixer::Fix(text, diacritics, texts->UseHindu());
    return text;
}

bool CupNetworkReachable() { return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable; }

engine::Color CommonColor(const std::string& key) {
    themes::Color color;
    // A key the theme lacks gives white.
    if (!themes::ThemeManager::GetColorStatic(key, color)) return engine::Color::White();
    return color;
}

}  // namespace

std::string DailyChallengeCupWindow::Description(const core::DateTime& month) {
    char key[40];
    // March gives "month_03_year_in_sentence", and "month_3_year_in_sentence" if that text is
    // empty. From October on both keys are the same.
    std::snprintf(key, sizeof key, "month_%02d_year_in_sentence", month.Month());
    std::string name = Raw(key);
    // The shipped texts name their months without a leading zero.
    if (name.empty()) {
        std::snprintf(key, sizeof key, "month_%d_year_in_sentence", month.Month());
        name = Raw(key);
    }
    // Masks are filled from the inside out: the year into the month's text, then that into the
    // description. Shaping comes last, so that it sees the whole sentence and not its pieces.
    name = localization::FillMask(name, std::to_string(month.Year()));
    return Shaped(localization::FillMask(Raw(std::string(Constants::CupDescription)), name), true);
}

// The window acts as its own show animation, which is what PlayShow implements.
void DailyChallengeCupWindow::InitShowHideAnimations() { showAnimation_ = this; }

// Has to come before the show: PlayShow takes the month from these settings, and WinAnimation does
// no more than report completion when there are none.
void DailyChallengeCupWindow::Open(DailyChallengeCupWindowSettings settings) {
    settings_ = std::make_unique<DailyChallengeCupWindowSettings>(std::move(settings));
}

void DailyChallengeCupWindow::EnableCanvases(bool enabled) {
    for (auto& canvas : _canvases)
        if (auto* c = canvas.Get()) c->SetEnabled(enabled);
}

void DailyChallengeCupWindow::OnInit() {
    EnableCanvases(false);
    sound_ = DailyChallengeContext::GetInstance<DailyChallengeSoundController>();
    // Emptied first, so that another init does not list the same rays twice.
    rays_.clear();
    const engine::Color rays = DailyColor(DailyThemeColorKey::win_screen_rays_color, engine::Color::White());
    if (auto* parent = _raysParent.Get())
        for (engine::GameObject* child : parent->gameObject()->children())
            if (auto* ray = child->GetComponent<engine::Image>()) {
                // Rays start transparent; WinAnimation later fades them to the alpha of the theme
                // colour, not to 1.
                ray->SetColor(rays.WithAlpha(0));
                rays_.emplace_back(ray);
            }
}

void DailyChallengeCupWindow::OnSubscribe() {
    if (auto* button = _collectButton.Get()) collect_ = button->onClick.Connect([this] { NextLevel(); });
    // Closing stays locked until the show animation opens it.
    if (Manager()) Manager()->SetOnEscape([] {});
    if (afterSubscribe_) StopRoutine(afterSubscribe_);
    afterSubscribe_ = StartRoutine(AfterSubscribe());
}

// Makes up for a toast requested before the window was subscribed. The kind requested is not kept:
// after one frame the connection is read afresh and decides between the error and offline toasts.
engine::Routine DailyChallengeCupWindow::AfterSubscribe() {
    co_await engine::NextFrame();
    if (!_needToShowToastAfterSubscribe) co_return;
    // Lowered before the request, which raises it again should the window not be subscribed after
    // all.
    _needToShowToastAfterSubscribe = false;
    OnToastRequest(CupNetworkReachable() ? DailyChallengeToastType::error : DailyChallengeToastType::offline);
}

void DailyChallengeCupWindow::OnUnsubscribe() {
    collect_.Disconnect();
    if (afterSubscribe_) StopRoutine(afterSubscribe_);
    if (Manager()) Manager()->SetOnEscape(nullptr);
}

void DailyChallengeCupWindow::ShowLogic(ui::Action onComplete) {
    // Old connections go first; otherwise a second show would handle each cup event twice.
    cupConnections_.clear();
    if (auto* cup = _cupImage.Get()) {
        cupConnections_.push_back(
            cup->ToastRequest.Connect([this](DailyChallengeToastType type) { OnToastRequest(type); }));
        cupConnections_.push_back(
            cup->CupImageStateChanged.Connect([this](bool shown, bool) { OnCupImageStateChanged(shown); }));
    }
    for (auto& [label, key] : _staticTexts)
        if (auto* l = label.Get()) l->SetText(Shaped(Raw(key), false));
    ui::AbstractWindowViewController::ShowLogic(std::move(onComplete));
    _isToastOfflineAvailable = true;
    _isToastErrorAvailable = true;
}

void DailyChallengeCupWindow::PlayShow(ui::Action showLogic, ui::Action onComplete) {
    _canBeClosed = false;
    // The canvases stay off until WinAnimation has put everything in its starting place, so no
    // half-prepared frame is seen.
    EnableCanvases(false);
    // Rebuilt at once instead of in the next layout pass, since the description may have its mesh
    // forced below.
    if (auto* group = _textGroupRect.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    const bool arabic = IsArabic();
    if (auto* description = _description.Get()) {
        if (settings_) description->SetText(Description(settings_->Month));
        DailyChallengeUtils::ApplyFontStyle(description, _DescriptionFontStyle, _fontScale);
        // The window is mirrored for right-to-left languages: the text is mirrored back.
        description->transform()->SetLocalScale({arabic ? -1.0f : 1.0f, 1, 1});
        if (arabic) {
            // The mesh is brought up to date with the new text and font first, because the line
            // fix works on the label as it is laid out.
            description->ForceMeshUpdate();
            localization::LabelTextExt::FixArabicLines(*description, false, description->text());
        }
    }
    // The other texts read the right way round too.
    for (auto& [label, key] : _staticTexts)
        if (auto* l = label.Get()) l->transform()->SetLocalScale({arabic ? -1.0f : 1.0f, 1, 1});
    // Runs before the cup is requested, so that handlers connected by the show logic do not miss
    // the first events of the load.
    if (showLogic) showLogic();
    if (auto* cup = _cupGraphic.Get()) cup->SetColor(DailyColor(DailyThemeColorKey::cup_locked));
    if (auto* cup = _cupImage.Get(); cup && settings_) cup->LoadCupSprite(settings_->Month);
    // A show that is still waiting is stopped, or two routines would place the same cup.
    if (animation_) StopRoutine(animation_);
    animation_ = StartRoutine(WinAnimation(std::move(onComplete)));
}

// Falls back to the window's own rectangle when no root is set, and to zero when there is neither.
engine::Vector2 DailyChallengeCupWindow::RootSize() const {
    const engine::RectTransform* root = _rootRect.Get();
    if (!root) root = engine::RectTransform::Of(transform());
    return root ? engine::Vector2{root->rect().width, root->rect().height} : engine::Vector2{0, 0};
}

// Sets the starting look, waits for the end of the frame, then builds one sequence in which
// everything is inserted at an absolute time. The cup moves and changes from locked to unlocked
// colour from 0 on; rays, texts, button and particles begin after the configured delay.
engine::Routine DailyChallengeCupWindow::WinAnimation(ui::Action onComplete) {
    const engine::Color locked = DailyColor(DailyThemeColorKey::cup_locked);
    const engine::Color unlocked = DailyColor(DailyThemeColorKey::cup_unlocked);
    const engine::Color title = DailyColor(DailyThemeColorKey::win_screen_title_text_color);
    const engine::Color description = DailyColor(DailyThemeColorKey::win_screen_description_text_color);
    const engine::Color rays = DailyColor(DailyThemeColorKey::win_screen_rays_color, engine::Color::White());
    if (auto* back = _background.Get()) back->SetAlpha(0);
    if (auto* t = _title.Get()) t->SetColor(title.WithAlpha(0));
    if (auto* d = _description.Get()) d->SetColor(description.WithAlpha(0));
    if (auto* buttons = _buttonGroup.Get()) buttons->SetAlpha(0);
    for (auto& flare : _flares)
        if (auto* f = flare.Get()) f->SetAlpha(0);
    engine::Image* cup = _cupGraphic.Get();
    engine::RectTransform* cupRect = cup ? cup->rectTransform() : nullptr;
    if (cupRect && settings_) {
        // The corners are fractions of the root, and centred anchors make the position an offset
        // from the middle. With a root of 1000 by 2000 and corners (0.2, 0.5) and (0.4, 0.6), the
        // cup is 200 by 200 and stands at (-200, 100).
        const auto& c = settings_->CupRectCorners;
        const engine::Vector2 root = RootSize();
        cupRect->SetAnchorMin({0.5f, 0.5f});
        cupRect->SetAnchorMax({0.5f, 0.5f});
        cupRect->SetAnchoredPosition(
            {root.x * (c[0].x + c[1].x) / 2 - root.x / 2, root.y * (c[0].y + c[1].y) / 2 - root.y / 2});
        cupRect->SetSizeDelta({root.x * (c[1].x - c[0].x), root.y * (c[1].y - c[0].y)});
    }
    co_await engine::EndOfFrame();
    // Without settings there is nothing to animate, but the caller still gets its completion.
    if (!settings_) {
        if (onComplete) onComplete();
        co_return;
    }
    // Taken after the routine's single wait, so the settings cannot be replaced while this
    // reference is in use. The callbacks below run later and do not capture it.
    const DailyChallengeCupWindowSettings& s = *settings_;
    if (cupRect && IsArabic()) cupRect->SetSizeDelta({-cupRect->sizeDelta().x, cupRect->sizeDelta().y});
    DailyChallengeUtils::SafeKill(cupSequence_, false);
    cupSequence_ = engine::Tweens::Sequence();
    if (cupRect) {
        if (auto* target = _cupTarget.Get()) {
            cupSequence_.Insert(0, engine::DOAnchorPos(cupRect, target->anchoredPosition(), s.CupShowCupMovingDuration)
                                       .SetEase(engine::Ease::InOutCubic));
            cupSequence_.Insert(0, engine::DOSizeDelta(cupRect, target->sizeDelta(), s.CupShowCupMovingDuration)
                                       .SetEase(engine::Ease::InOutCubic));
        }
        cup->SetColor(locked);
        cupSequence_.Insert(
            0, engine::DOColor(cup, unlocked, s.CupShowCupMovingDuration).SetEase(engine::Ease::InOutCubic));
    }
    if (auto* back = _background.Get())
        cupSequence_.Insert(0, engine::DOFade(back, 1, s.CupShowBackFadeDuration).SetEase(engine::Ease::InOutCubic));
    const float delay = s.CupShowScreenElementsMovingDelay;
    const float duration = s.CupShowScreenElementsMovingDuration;
    // Particles appear together with the other elements, not with the flight of the cup.
    cupSequence_.InsertCallback(delay, [this] { CreateParticles(); });
    for (auto& ray : rays_)
        if (auto* r = ray.Get()) cupSequence_.Insert(delay, engine::DOFade(r, rays.a, duration));
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(_title.Get()), static_cast<engine::Graphic*>(_description.Get())})
        if (g) cupSequence_.Insert(delay, engine::DOFade(g, 1, duration).SetEase(engine::Ease::InOutCubic));
    if (auto* buttons = _buttonGroup.Get())
        cupSequence_.Insert(delay, engine::DOFade(buttons, 1, duration).SetEase(engine::Ease::InOutCubic));
    // Leaving is possible once the elements are fully faded in: a delay of 0.5 s and a duration of
    // 0.3 s unlock it at 0.8 s.
    cupSequence_.InsertCallback(delay + duration, [this] { UnlockClosing(); });
    // Completion is reported at a fixed 0.4 s, whatever the configured times, so it can come
    // before closing is unlocked.
    cupSequence_.InsertCallback(0.4f, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
    cupSequence_.SetEase(engine::Ease::Linear).SetLink(gameObject());
    if (cupRect) {
        // The target's anchored position counts from its own parent, so the cup moves under that
        // parent too. Passing false keeps the cup's local values, and being last sibling draws it
        // over the others.
        if (auto* target = _cupTarget.Get()) cupRect->SetParent(target->parent(), false);
        cupRect->SetAsLastSibling();
    }
    // Undoes the switch-off that HideLogic leaves behind.
    if (auto* image = _cupImage.Get()) image->SetCupObjectActive(true);
    if (sound_) sound_->PlaySound(DailyChallengeSoundType::CupScreenAnimation);
    if (cup && !cup->gameObject()->activeSelf()) cup->gameObject()->SetActive(true);
    // The window becomes visible with its cup in place before the caller is told to hide its own;
    // the reverse order could leave a moment with no cup.
    EnableCanvases(true);
    if (s.OnHideCup) s.OnHideCup();
}

void DailyChallengeCupWindow::CreateParticles() {
    // One set of particles per show: HideLogic clears the reference, which lets the next show
    // create new ones for the orientation of that time.
    if (particles_ || !_particlesFactory) return;
    const bool landscape = Manager() && Manager()->Orientation() == ui::ZellScreenOrientation::Landscape;
    particles_ = _particlesFactory(gameObject(), landscape);
}

void DailyChallengeCupWindow::UnlockClosing() {
    // The flag is set even when the window is not subscribed, so the collect button works later;
    // the escape handler needs the subscription.
    _canBeClosed = true;
    if (Manager() && IsSubscribed()) Manager()->SetOnEscape([this] { OnBack(); });
}

void DailyChallengeCupWindow::NextLevel() {
    // The click sounds even while closing is locked and OnBack ignores the press.
    if (sound_) sound_->PlayClick();
    OnBack();
}

void DailyChallengeCupWindow::OnBack() {
    if (_canBeClosed && Manager()) Manager()->Back(nullptr);
}

void DailyChallengeCupWindow::OnCupImageStateChanged(bool shown) {
    // The same event reports the start of loading with shown = false, which must not light the
    // flares.
    if (!shown || !settings_) return;
    // Built at the first use and then shared by later calls.
    static const engine::AnimationCurve defaultCurve(engine::CubicBezier(0.25f, 0.1f, 0.25f, 1));
    // Another load may finish while the flares still fade, and two sequences would then drive the
    // same alphas.
    DailyChallengeUtils::SafeKill(flareSequence_, false);
    flareSequence_ = engine::Tweens::Sequence();
    for (auto& flare : _flares)
        if (auto* f = flare.Get())
            flareSequence_.Join(
                engine::DOFade(f, 1, settings_->CupShowScreenElementsMovingDuration).SetEase(defaultCurve));
    flareSequence_.SetEase(engine::Ease::Linear).SetLink(gameObject());
}

// ---- toasts ---------------------------------------------------------------------------------

void DailyChallengeCupWindow::OnToastRequest(DailyChallengeToastType type) {
    bool& available = type == DailyChallengeToastType::offline ? _isToastOfflineAvailable : _isToastErrorAvailable;
    if (!available) return;
    // Only the fact is noted here; AfterSubscribe asks again a frame after subscribing.
    if (!IsSubscribed()) {
        _needToShowToastAfterSubscribe = true;
        return;
    }
    ShowToast(type);
}

// Refreshes a toast that already exists, after a change of language. Its texts follow the present
// connection, which may have changed since the toast was shown.
void DailyChallengeCupWindow::ApplyToastTexts() {
    uielements::ToastController* toast = toast_.Get();
    if (!toast) return;
    const bool online = CupNetworkReachable();
    toast->OnLanguageChange(
        Shaped(Raw(online ? "dc_toast_title" : "dc_toast_offline_title"), false),
        Shaped(Raw(online ? "dc_win_toast_description" : "dc_win_toast_offline_description"), false));
}

void DailyChallengeCupWindow::ShowToast(DailyChallengeToastType type) {
    engine::RectTransform* parent = _contentRect.Get();
    // The toast is made at the first request and reused afterwards; without a parent or template
    // none appears.
    if (!toast_ && parent && !_toastTemplate.empty()) {
        uielements::ElementTemplate<uielements::ToastController> toastTemplate{_toastTemplate};
        // The toast is laid out in points: it hangs from the top of a layer in points.
        engine::RectTransform* layer = DailyChallengeUtils::PointsLayer(*parent, _toastScale);
        if (auto* made = toastTemplate.Instantiate(layer->gameObject())) toast_ = made;
    }
    uielements::ToastController* toast = toast_.Get();
    if (!toast) return;
    // Placed again at every showing: the toast takes its resting place from where it stands, and
    // a second request arriving mid-slide would otherwise leave it higher each time. It hangs
    // below the screen's bars and cut-outs.
    if (auto* rect = toast->Rect()) {
        const float inset = parent ? DailyChallengeUtils::SafeAreaTopInset(*parent) : 0.0f;
        // The inset is divided by the scale to get the layer's points: an inset of 60 at scale 2
        // lowers the toast by 30. A scale of zero or less counts as 1.
        rect->SetAnchoredPosition({0, ToastTopOffset - inset / (_toastScale > 0 ? _toastScale : 1.0f)});
    }
    if (auto* rect = toast->Rect()) rect->SetLocalScale({IsArabic() ? -1.0f : 1.0f, 1, 1});
    DailyChallengeAnalytics::DailyChallengeToastShow(ToastScreen::cup, type);
    // Wording follows the connection at this moment, while the analytics call above reports the
    // type that was requested.
    const bool online = CupNetworkReachable();
    uielements::ToastControllerSettings settings(
        Shaped(Raw(online ? "dc_toast_title" : "dc_toast_offline_title"), false),
        Shaped(Raw(online ? "dc_win_toast_description" : "dc_win_toast_offline_description"), false),
        [this] {
            if (sound_) sound_->PlayClick();
            CloseToast();
        },
        CommonColor("toast_background"), DailyColor(DailyThemeColorKey::dc_toast_offline_icon_background),
        DailyColor(DailyThemeColorKey::dc_toast_offline_icon), CommonColor("toast_title_text"),
        CommonColor("toast_description_text"), CommonColor("toast_cross_icon_background"),
        CommonColor("toast_cross_icon"));
    toast->OnInit(std::move(settings));
    toast->PlayShow(
        [weak = toast_] {
            // The toast takes input once its show has finished; it is looked up through the Ref
            // because it may be gone by then.
            if (auto* t = weak.Get()) t->OnSubscribe();
        },
        true);
    // A repeated request restarts the countdown, so the toast stays its full time from the latest
    // showing.
    DailyChallengeUtils::SafeKill(_hideToastTween, false);
    _hideToastTween = engine::Tweens::DelayedCall(
                          ToastShowingDuration,
                          [this] {
                              _hideToastTween = {};
                              uielements::ToastController* shown = toast_.Get();
                              // The toast may have been closed by hand meanwhile, as CloseToast
                              // leaves this countdown running. One that is sliding out or already
                              // inactive is left alone.
                              if (!shown || _toastHideAnimationInProgress || !shown->gameObject()->activeInHierarchy())
                                  return;
                              CloseToast();
                          },
                          true)
                          .SetLink(gameObject());
}

void DailyChallengeCupWindow::CloseToast() {
    uielements::ToastController* toast = toast_.Get();
    if (!toast) return;
    // Unsubscribed before the slide, so that a second tap on the cross cannot close it again.
    toast->OnUnsubscribe();
    _toastHideAnimationInProgress = true;
    toast->PlayHide([this] { _toastHideAnimationInProgress = false; }, true);
}

void DailyChallengeCupWindow::ApplyLocalization(const std::string& languageCode) {
    ui::AbstractWindowViewController::ApplyLocalization(languageCode);
    ApplyToastTexts();
}

// ---- hide -------------------------------------------------------------------------------------

void DailyChallengeCupWindow::HideLogic(ui::Action onComplete) {
    // Cut first, so that a late answer for the cup cannot start flares or a toast in a closing
    // window.
    cupConnections_.clear();
    if (auto* cup = _cupImage.Get()) cup->ClearCupSprite();
    if (settings_ && settings_->OnCloseWindow) settings_->OnCloseWindow();
    DailyChallengeUtils::SafeKill(_hideToastTween, false);
    _hideToastTween = {};
    ui::AbstractWindowViewController::HideLogic(std::move(onComplete));
    if (auto* particles = particles_.Get()) engine::Destroy(particles);
    particles_ = nullptr;
    const engine::Color rays = DailyColor(DailyThemeColorKey::win_screen_rays_color, engine::Color::White());
    for (auto& ray : rays_)
        if (auto* r = ray.Get()) r->SetColor(rays.WithAlpha(0));
    // Brings the cup back from the target's parent, where WinAnimation put it, so the next show
    // again places it relative to the window.
    if (auto* cup = _cupGraphic.Get()) cup->rectTransform()->SetParent(transform(), false);
    if (auto* image = _cupImage.Get()) image->SetCupObjectActive(false);
}

void DailyChallengeCupWindow::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    ui::AbstractWindowViewController::OnOrientationChanged(orientation);
    // The particles were made for the earlier orientation; they are switched off here and not
    // rebuilt until the next show.
    if (auto* particles = particles_.Get()) particles->SetActive(false);
    if (auto* toast = toast_.Get()) toast->OnOrientationChanged();
}

void DailyChallengeCupWindow::OnDestroy() {
    // Both sequences are stopped without completing, as callbacks of the cup sequence use this
    // window.
    DailyChallengeUtils::SafeKill(cupSequence_, false);
    DailyChallengeUtils::SafeKill(flareSequence_, false);
    // A window destroyed without having been hidden still owns its particles.
    if (auto* particles = particles_.Get()) engine::Destroy(particles);
    particles_ = nullptr;
    ui::AbstractWindowViewController::OnDestroy();
}

}  // namespace dailychallenge
