/*
 * Keeps a tile's picked state, its raised or resting position and its letter in step. Taps and
 * swipes both end in ToggleSelected, which moves the tile and then reports the new state;
 * SetIsSelected called directly moves it silently. Replacing the letter of a picked tile runs a
 * longer sequence that shrinks the tile, swaps the text while it is invisible and grows it back in
 * place. SetDefaultPosition has to run while the tile is at rest, since later moves are measured
 * from it.
 */
#include "game/UI/Windows/Swap/SwapPopupLetterButton.hpp"

#include <cctype>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/UI/DesignConstants.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace game {

namespace {

const engine::AnimationCurve& AnimationCurve1() { return DesignConstants::MainCurve_42_0_58_1(); }
const engine::AnimationCurve& AnimationCurve2() {
    // Static, so the curve is built on first use and then shared by the tiles.
    static const engine::AnimationCurve curve = ui::AnimationUtils::CreateCurve(0.36f, 0, 0.66f, -0.9f);
    return curve;
}
const engine::AnimationCurve& AnimationCurve3() {
    static const engine::AnimationCurve curve = ui::AnimationUtils::CreateCurve(0.34f, 1.8f, 0.64f, 1);
    return curve;
}

std::string Upper(std::string text) {
    // The cast to unsigned char is required: toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void SwapPopupLetterButton::Awake() {
    // The token doubles as a guard: a second subscription would toggle twice per tap and so undo
    // it.
    if (auto* button = _button.Get(); button && !clickToken_)
        clickToken_ = button->onClick.Add([this] { ToggleSelected(); });
}

void SwapPopupLetterButton::OnDestroy() {
    // The change sequence's callbacks capture this object and must not run after it is gone.
    if (moveTween_.IsActive()) moveTween_.Kill();
    if (changeSequence_.IsActive()) changeSequence_.Kill();
}

void SwapPopupLetterButton::SetIsSelected(bool value) {
    _isSelected = value;
    engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    if (moveTween_.IsActive()) moveTween_.Kill();
    // The target comes from the resting position, not the current one, so quick toggling doesn't
    // add up: with rest at y 0 the tile heads for 64 or 0 from wherever it is.
    const engine::Vector2 target{_defaultPosition.x, _defaultPosition.y + (value ? _MoveOffset : 0)};
    moveTween_ = engine::DOAnchorPos(rect, target, _MoveDuration).SetEase(AnimationCurve1()).SetLink(gameObject());
}

std::string SwapPopupLetterButton::Text() const {
    const auto* label = _text.Get();
    return label ? label->text() : std::string();
}

void SwapPopupLetterButton::SetText(const std::string& value) {
    if (_isSelected) AnimateLetterChange(value);
    else if (auto* label = _text.Get()) label->SetText(Upper(value));
}

void SwapPopupLetterButton::SetDefaultPosition() {
    if (const auto* rect = _rectTransform.Get()) {
        const engine::Vector2 at = rect->anchoredPosition();
        // Taken from a raised tile, at 64, this would make the next pick rise to 128.
        _defaultPosition = {at.x, at.y, 0};
    }
}

void SwapPopupLetterButton::Reset() {
    SetIsSelected(false);
    SetInteractable(true);
}

void SwapPopupLetterButton::ToggleSelected() {
    // The state changes before the event, so a listener that asks IsSelected gets the new value.
    SetIsSelected(!_isSelected);
    OnStateChanged(_index, _isSelected);
}

void SwapPopupLetterButton::SetInteractable(bool interactable) {
    if (auto* button = _button.Get()) button->SetInteractable(interactable);
}

bool SwapPopupLetterButton::Interactable() const {
    const auto* button = _button.Get();
    return button && button->IsInteractable();
}

void SwapPopupLetterButton::AnimateLetterChange(const std::string& letterText) {
    SetInteractable(false);
    // Cleared directly, because SetIsSelected would start lowering the tile. It has to stay raised
    // while it shrinks.
    _isSelected = false;
    if (moveTween_.IsActive()) moveTween_.Kill();
    if (changeSequence_.IsActive()) changeSequence_.Kill();
    engine::CanvasGroup* group = _canvasGroup.Get();
    engine::Transform* shape = transform();
    changeSequence_ = engine::Tweens::Sequence();
    if (group) changeSequence_.Append(engine::DOFade(group, 0.5f, _ChangeDuration).SetEase(AnimationCurve2()));
    changeSequence_.Join(engine::DOScale(shape, 0.0f, _ChangeDuration).SetEase(AnimationCurve2()));
    // Runs 0.6 s in, when the scale has reached 0. Growing back takes another 0.6 s, and the tile
    // accepts input again after about 1.2 s.
    changeSequence_.AppendCallback([this, letterText] { UpdateLetter(letterText); });
    if (group) changeSequence_.Append(engine::DOFade(group, 1.0f, _ChangeDuration).SetEase(AnimationCurve3()));
    changeSequence_.Join(engine::DOScale(shape, 1.0f, _ChangeDuration).SetEase(AnimationCurve3()));
    changeSequence_.AppendCallback([this] { SetInteractable(true); });
    changeSequence_.SetLink(gameObject());
}

void SwapPopupLetterButton::UpdateLetter(const std::string& letterText) {
    if (auto* label = _text.Get()) label->SetText(Upper(letterText));
    // Drops the tile to its slot without a tween; within the change sequence its scale is 0 here,
    // so the jump isn't seen.
    if (auto* rect = _rectTransform.Get()) rect->SetAnchoredPosition({_defaultPosition.x, _defaultPosition.y});
}

void SwapPopupLetterButton::OnBeginDrag(engine::PointerEventData& data) {
    _isDragCompleted = false;
    // Measured from where the finger went down: the event system only starts a drag some pixels
    // later, and those pixels belong to the swipe.
    _startDragPosition = data.pressPosition;
}

void SwapPopupLetterButton::OnDrag(engine::PointerEventData& data) {
    // One drag toggles at most once. Without the flag, a finger that goes up and then far down
    // would pick the tile and put it back in the same gesture.
    if (_isDragCompleted || !Interactable()) return;
    const float dy = data.position.y - _startDragPosition.y;
    // The threshold itself doesn't count: from a start at y 100, a resting tile is picked above
    // 115 and a picked one put back below 85.
    if ((!_isSelected && dy > _SwipeThreshold) || (_isSelected && dy < -_SwipeThreshold)) {
        _isDragCompleted = true;
        ToggleSelected();
    }
}

}  // namespace game
