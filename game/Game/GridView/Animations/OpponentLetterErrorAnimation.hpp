/*
 * Declares a component that pops a number up on a cell, holds it, then fades number and back away
 * on separate timings. Bind supplies the two render objects, Init sizes and fills them, and
 * PlayAnimation runs the flash, in that order.
 */
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/WorldLabel.hpp"
#include "engine/tween/Sequence.hpp"

namespace game {

// The flash of a wrong number played by the opponent: it pops up on the cell and fades away.
class OpponentLetterErrorAnimation final : public engine::Component {
public:
    // Callers that wait for the flash wait this long.
    static constexpr float AnimationDuration = 1.6f;
    static constexpr float MinNumberScale_ = 0.4f;
    static constexpr float NumberScaleDuration_ = 0.5f;
    // Growth and fade-in start together, so the number is opaque at 0.3 s but still changes scale
    // until 0.5 s.
    static constexpr float NumberFadeDuration_ = 0.3f;
    static constexpr float ShowDuration_ = 0.5f;
    static constexpr float LetterHideDuration_ = 0.5f;
    // Fade delays count from the start of hiding at 1.0 s: the number fades from 1.2 to 1.5 s and
    // the back from 1.1 to 1.4 s, within AnimationDuration.
    static constexpr float LetterFadeDelay_ = 0.2f;
    static constexpr float LetterFadeDuration_ = 0.3f;
    static constexpr float BackgroundFadeDuration_ = 0.3f;
    static constexpr float BackgroundFadeDelay_ = 0.1f;

    void Bind(engine::SpriteRenderer* back, engine::WorldLabel* letterText) {
        _back = back;
        _letterText = letterText;
    }

    void Init(engine::Vector2 size, std::uint8_t number);
    void PlayAnimation(std::function<void()> onComplete);

    engine::SpriteRenderer* Back() const { return _back.Get(); }
    engine::WorldLabel* LetterText() const { return _letterText.Get(); }
    const engine::Sequence& AnimationSequence() const noexcept { return _animationSequence; }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::SpriteRenderer> _back;
    engine::Ref<engine::WorldLabel> _letterText;
    engine::Sequence _animationSequence;
};

}  // namespace game
