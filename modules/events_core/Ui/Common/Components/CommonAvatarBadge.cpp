/*
 * Fills the badge's progress ring, turns its dots to match and plays the badge's two animations.
 * Init lets the ring read its fill direction and origin from the bar image; the progress given to
 * Show then becomes a fill amount and a dot angle based on those values. The click bounce and the
 * arrival animation share one sequence, so each ends whatever is running before it builds its own.
 */
#include "modules/events_core/Ui/Common/Components/CommonAvatarBadge.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace events_core {

void BadgeProgressBar::SetActive(bool isActive) { gameObject()->SetActive(isActive); }

// Must run before SetProgress, whose dot angles rest on the direction and origin read here.
// Without a bar image the defaults stay: clockwise from 180 degrees. Each origin step adds 90, so
// origin 1 starts at 270.
void BadgeProgressBar::Initialize() {
    if (auto* bar = _loadingBar.Get()) {
        _isClockwise = bar->fillClockwise();
        _origin = bar->fillOrigin();
    }
    _startAngle = static_cast<float>(_origin) * 90 + 180;
    for (auto* dot : {_dotStatic.Get(), _dotDynamic.Get()})
        if (dot) dot->transform()->SetLocalRotationZ(_startAngle);
}

// Clockwise is a falling Z angle: from a start of 180, an amount of 0.25 gives 90 clockwise and
// 270 the other way.
float BadgeProgressBar::GetAngle(float amount) const {
    return _startAngle + (_isClockwise ? -360 * amount : 360 * amount);
}

void BadgeProgressBar::SetProgress(float value) {
    // An almost full bar keeps a visible gap, so it never reads as complete.
    float shown = value;
    // A value of 0.99 is shown as 0.975, while 1 itself, or anything within 0.0001 of it, is
    // passed on as given.
    if (std::abs(value - 1) > _VisualProgressDownLimit && value > _VisualProgressLimit) shown = _VisualProgressLimit;
    if (auto* bar = _loadingBar.Get()) bar->SetFillAmount(shown);
    if (auto* dot = _dotDynamic.Get()) dot->transform()->SetLocalRotationZ(GetAngle(shown));
    // At zero both dots would lie on top of each other at the start, so they are hidden along with
    // the empty bar.
    const bool dots = std::abs(shown) > _VisualProgressDownLimit;
    for (auto* dot : {_dotStatic.Get(), _dotDynamic.Get()})
        if (dot) dot->gameObject()->SetActive(dots);
}

void BadgeProgressBar::SetColor(engine::Color color, bool isFront) {
    if (!isFront) {
        if (auto* background = _background.Get()) background->SetColor(color);
        return;
    }
    for (auto* image : {_loadingBar.Get(), _dotDynamic.Get(), _dotStatic.Get()})
        if (image) image->SetColor(color);
}

void CommonAvatarBadge::Init() {
    if (auto* bar = _progressBar.Get()) bar->Initialize();
}

void CommonAvatarBadge::Show(std::uint32_t, float avatarProgress) {
    if (auto* bar = _progressBar.Get()) bar->SetProgress(avatarProgress);
    if (auto* canvas = _canvas.Get()) canvas->SetOverrideSorting(false);
}

// Tokens add up over repeated calls; Unsubscribe removes just these and leaves other listeners on
// the button alone.
void CommonAvatarBadge::Subscribe(std::function<void()> onClick) {
    if (auto* button = _button.Get()) clicks_.push_back(button->onClick.Add(std::move(onClick)));
}

void CommonAvatarBadge::Unsubscribe() {
    if (auto* button = _button.Get())
        for (const auto& token : clicks_) button->onClick.Remove(token);
    clicks_.clear();
}

bool CommonAvatarBadge::Interactable() const {
    auto* button = _button.Get();
    return button && button->interactable();
}

void CommonAvatarBadge::SetInteractable(bool value) {
    if (auto* button = _button.Get()) button->SetInteractable(value);
}

// `onComplete` runs at the top of the bounce, after 0.1 s, with 0.2 s of shrinking still to come.
// Without a root to scale it runs at once, so the caller's action is not lost.
void CommonAvatarBadge::DoAnimateClick(std::function<void()> onComplete) {
    auto* root = _animationRootRt.Get();
    if (!root) {
        if (onComplete) onComplete();
        return;
    }
    DoFinalize();
    const auto curve = ui::AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 1);
    _sequence = engine::Tweens::Sequence();
    _sequence.Append(engine::DOScale(root, 1.2f, 0.1f).SetEase(curve));
    _sequence.AppendCallback([onComplete] {
        if (onComplete) onComplete();
    });
    _sequence.Append(engine::DOScale(root, 1.0f, 0.2f).SetEase(curve));
    _sequence.SetLink(gameObject());
}

void CommonAvatarBadge::DoPromoAnimation(int sortingIndex) {
    auto* root = _animationRootRt.Get();
    if (!root) return;
    DoFinalize();
    const auto a = ui::AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 1);
    // The control points rise above 1, so the parts eased with it grow past full size before they
    // settle.
    const auto b = ui::AnimationUtils::CreateCurve(0.01f, 1.48f, 0.4f, 1.1f);
    // Read before the root is shifted by its own width: resting at x 100 with a width of 80, it
    // starts at 180 and slides back to 100.
    const engine::Vector2 end = root->anchoredPosition();
    gameObject()->SetActive(true);
    for (auto* group : {_avatarCg.Get(), _noInternetCg.Get()})
        if (group) group->SetAlpha(0);
    root->SetAnchoredPosition({end.x + root->rect().width, end.y});
    if (auto* shine = _shineRt.Get()) shine->SetAnchoredPosition({-20, 25});
    for (auto* scaled : {_avatarRootRt.Get(), _lockerRt.Get()})
        if (scaled) scaled->SetLocalScale({0, 0, 1});
    if (auto* shadow = _avatarShadow.Get()) {
        auto color = shadow->color();
        color.a = 0;
        shadow->SetColor(color);
    }
    if (auto* canvas = _canvas.Get()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(sortingIndex);
    }
    // In seconds from the start: the slide lasts until 0.5, avatar and locker grow until 0.85, the
    // shadow fades in from 0.65, both groups appear at 0.85 and the shine sweeps from 1.05 to
    // 2.05.
    _sequence = engine::Tweens::Sequence();
    _sequence.Insert(0, engine::DOAnchorPos(root, end, 0.5f).SetEase(a));
    for (auto* scaled : {_lockerRt.Get(), _avatarRootRt.Get()})
        if (scaled) _sequence.Insert(0.5f, engine::DOScale(scaled, 1.0f, 0.35f).SetEase(b));
    if (auto* shadow = _avatarShadow.Get()) _sequence.Insert(0.65f, engine::DOFade(shadow, 1.0f, 0.2f).SetEase(a));
    engine::Ref<engine::CanvasGroup> avatar = _avatarCg, noInternet = _noInternetCg;
    _sequence.InsertCallback(0.85f, [avatar, noInternet] {
        for (auto* group : {avatar.Get(), noInternet.Get()})
            if (group) group->SetAlpha(1);
    });
    if (auto* shine = _shineRt.Get()) _sequence.Insert(1.05f, engine::DOAnchorPos(shine, {20, -27}, 1.0f).SetEase(a));
    engine::Ref<engine::Canvas> canvas = _canvas;
    _sequence.OnComplete([canvas] {
        if (auto* c = canvas.Get()) c->SetOverrideSorting(false);
    });
    _sequence.SetLink(gameObject());
}

void CommonAvatarBadge::DoFinalize() {
    if (_sequence.IsActive()) _sequence.Kill(false);
    _sequence = {};
}

}  // namespace events_core
