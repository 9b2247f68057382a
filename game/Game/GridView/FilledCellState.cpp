/*
 * Draws a number on its cell's back and animates its coming and its last-move colour. Awake
 * remembers the label's colour, Init fits the parts to the cell, ApplyInternal shows a number at
 * once or with tweens, and DisableInternal puts label and back in the invisible state the
 * animation starts from. SetIsLastMove later moves the label between two colours. A missing label
 * or back is skipped.
 */
#include "game/Game/GridView/FilledCellState.hpp"

#include <string>

#include "engine/tween/TweenShortcuts.hpp"
#include "game/UI/DesignConstants.hpp"

namespace game {

namespace {
constexpr float kScaleDuration = 0.25f;
// The fade waits 0.15 s and lasts 0.1 s, so it ends at 0.25 s, together with the scaling.
constexpr float kFadeDelay = 0.15f;
constexpr float kFadeDuration = 0.1f;
constexpr float kLastMoveSetDuration = 0.1f;
constexpr float kLastMoveClearDuration = 0.5f;
// The number fills most of its cell, so it reads at a glance.
constexpr float kNumberToCell = 0.62f;

float SquaredDistance(engine::Color a, engine::Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

template <class T>
void SetAlpha(T* target, float alpha) {
    if (target) target->SetColor(target->color().WithAlpha(alpha));
}
}  // namespace

void FilledCellState::Awake() {
    // Must run before any last-move tween, since the colour read here is what SetIsLastMove(false)
    // returns to.
    if (auto* label = _letterText.Get()) _defaultColor = label->color();
}

void FilledCellState::Init(engine::Vector2 size, const GameInstance*) {
    if (auto* back = _back.Get()) back->SetSize(size);
    if (auto* label = _letterText.Get()) {
        label->SetSize(size);
        label->SetFontSize(size.y * kNumberToCell);
    }
}

void FilledCellState::ApplyInternal(const std::uint8_t& number, bool animated) {
    auto* label = _letterText.Get();
    auto* back = _back.Get();
    // std::to_string promotes the byte to int, so 7 shows as the digit 7 and not as a character
    // code.
    if (label) label->SetText(std::to_string(number));
    if (!animated) {
        if (label) {
            label->transform()->SetLocalScale({1, 1, 1});
            SetAlpha(label, 1);
        }
        SetAlpha(back, 1);
        return;
    }
    if (label) {
        label->transform()->SetLocalScale({0, 0, 1});
        engine::DOScale(label->transform(), 1.0f, kScaleDuration)
            .SetEase(DesignConstants::MainCurve_42_0_58_1())
            .SetLink(gameObject());
        SetAlpha(label, 0);
        engine::DOFade(label, 1.0f, kFadeDuration)
            .SetDelay(kFadeDelay)
            .SetEase(DesignConstants::MainCurve_25_01_25_1())
            .SetLink(gameObject());
    }
    if (back) {
        SetAlpha(back, 0);
        engine::DOFade(back, 1.0f, kFadeDuration)
            .SetDelay(kFadeDelay)
            .SetEase(DesignConstants::MainCurve_25_01_25_1())
            .SetLink(gameObject());
    }
}

void FilledCellState::DisableInternal() {
    if (auto* label = _letterText.Get()) {
        label->transform()->SetLocalScale({0, 0, 1});
        SetAlpha(label, 0);
    }
    SetAlpha(_back.Get(), 0);
}

void FilledCellState::SetIsLastMove(bool value) {
    auto* label = _letterText.Get();
    if (label == nullptr) return;
    const engine::Color target = value ? _lastBotMoveColor : _defaultColor;
    // The threshold is on the squared distance, so colours closer than 0.00001 count as equal and
    // start no tween.
    if (SquaredDistance(label->color(), target) < 1e-10f) return;
    engine::DOColor(label, target, value ? kLastMoveSetDuration : kLastMoveClearDuration)
        .SetEase(DesignConstants::MainCurve_25_01_25_1())
        .SetLink(gameObject());
}

}  // namespace game
