/*
 * Drives one reusable border frame around a single cell or around the box enclosing several cells,
 * the latter with a pooled background behind each cell. HighlightCells picks the variant from the
 * settings' runtime type, and the variant places the frame, reports the counter position at once
 * and returns a sequence. That sequence is kept in one field, so a frame plays one highlight at a
 * time.
 */
#include "game/Game/GridView/Animations/HighlightAnimation.hpp"

#include <algorithm>
#include <limits>
#include <memory>

#include "base/Exceptions.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/Game/GridView/CellHighlightView.hpp"
#include "game/Game/GridView/GameViewPoolsContainer.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/UI/DesignConstants.hpp"

namespace game {

namespace {
constexpr float kSinglePause = 0.1f;
}  // namespace

void HighlightAnimation::HighlightCells(const GameInstance*, const IHighlightAnimationSettings& settings,
                                        std::function<void()> onComplete, engine::Vector2& counterPosition) {
    // A reused frame may still be animating; two sequences would both fade the same border.
    if (_animationTween.IsActive()) _animationTween.Kill(false);
    if (const auto* single = dynamic_cast<const SingleCellHighlightSettings*>(&settings))
        _animationTween = SingleCell(*single, counterPosition);
    else if (const auto* multiple = dynamic_cast<const MultipleCellsHighlightSettings*>(&settings))
        _animationTween = MultipleCells(*multiple, counterPosition);
    else throw base::InvalidCastException("unknown highlight settings");
    // The field is cleared before the callback runs, since the callback may release this frame and
    // a highlight started from there must not have its new sequence wiped.
    _animationTween.SetLink(gameObject()).OnComplete([this, onComplete = std::move(onComplete)] {
        _animationTween = {};
        if (onComplete) onComplete();
    });
}

engine::Sequence HighlightAnimation::SingleCell(const SingleCellHighlightSettings& settings,
                                                engine::Vector2& counterPosition) {
    engine::SpriteRenderer* border = _borderSpriteRenderer.Get();
    NumberSlot* cell = settings.Cell;
    if (cell == nullptr) throw base::ArgumentNullException("settings.Cell");
    // Alpha starts at 0 so that the frame is invisible until its fade-in.
    border->SetColor((settings.IsPositiveScore ? _positiveScoreColor : _negativeScoreColor).WithAlpha(0));
    transform()->SetPosition(cell->transform()->position());
    border->SetSize(cell->Size());
    // The frame must already be at the cell, because the local point above its top edge is
    // converted through the frame's own transform.
    const engine::Vector3 counter = transform()->TransformPoint({0, cell->Size().y / 2 + AdditionalCounterOffset_, 0});
    counterPosition = {counter.x, counter.y};

    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.Insert(
        0,
        engine::DOFade(border, 1.0f, SingleCellBorderShowDuration_).SetEase(DesignConstants::MainCurve_25_01_25_1()));
    // The hide starts after the show plus the pause: a show duration of 0.2 would start it at 0.3.
    sequence.Insert(SingleCellBorderShowDuration_ + kSinglePause,
                    engine::DOFade(border, 0.0f, BorderHideDuration_).SetEase(DesignConstants::MainCurve_25_01_25_1()));
    return sequence;
}

engine::Sequence HighlightAnimation::MultipleCells(const MultipleCellsHighlightSettings& settings,
                                                   engine::Vector2& counterPosition) {
    engine::SpriteRenderer* border = _borderSpriteRenderer.Get();
    // The bounds start inverted so the first cell replaces all four; lowest() is used because
    // min() of a float is a small positive number.
    float left = std::numeric_limits<float>::max(), bottom = left;
    float right = std::numeric_limits<float>::lowest(), top = right;
    for (const NumberSlot* cell : settings.Cells) {
        const engine::Vector3 p = cell->transform()->position();
        const engine::Vector2 half = cell->Size() / 2;
        left = std::min(left, p.x - half.x);
        right = std::max(right, p.x + half.x);
        bottom = std::min(bottom, p.y - half.y);
        top = std::max(top, p.y + half.y);
    }
    // Without cells the inverted bounds would give a meaningless size, so the box collapses to a
    // point at the origin.
    if (settings.Cells.empty()) left = right = bottom = top = 0;
    const engine::Vector2 boxSize{right - left, top - bottom};
    border->SetColor(_positiveScoreColor.WithAlpha(0));
    // Two cells of size 1 centred at x 0 and 2 give left -0.5 and right 2.5, so the box is 3 wide
    // and centred at 1.
    transform()->SetPosition({(left + right) / 2, (bottom + top) / 2, 0});
    border->SetSize(boxSize);
    const engine::Vector3 counter = transform()->TransformPoint({0, boxSize.y / 2 + AdditionalCounterOffset_, 0});
    counterPosition = {counter.x, counter.y};

    auto* pools = GetComponentInParent<GameViewPoolsContainer>();
    game::CellHighlightPool* pool = pools ? pools->CellHighlightPool() : nullptr;
    // Shared with the final callback, which outlives this method and needs the views collected
    // here.
    auto backs = std::make_shared<std::vector<engine::Ref<CellHighlightView>>>();
    const float backDuration =
        settings.IsFastHighlight ? BackgroundHighlightDurationFast_ : BackgroundHighlightDurationSlow_;
    const float showAt = settings.HighlightDelay;
    // Hiding waits for the slower of the two fade-ins: with a start of 0.5, a background delay of
    // 0.1 plus 0.3 and a border show of 0.25, it begins at 0.9.
    const float hideAt = showAt + std::max(BackgroundHighlightDelay_ + backDuration, MultipleCellsBorderShowDuration_);

    engine::Sequence sequence = engine::Tweens::Sequence();
    for (NumberSlot* cell : settings.Cells) {
        // Without a pool the border still plays, only without backgrounds.
        if (pool == nullptr) break;
        CellHighlightView* back = pool->Get(transform());
        back->transform()->SetPosition(cell->transform()->position());
        back->Init(cell->Size(), _highlightBackgroundColor.WithAlpha(0), SortingElement::CellsComboHighlight);
        backs->emplace_back(back);
        sequence.Insert(showAt,
                        engine::DOFade(back->Renderer(), 1.0f, backDuration).SetDelay(BackgroundHighlightDelay_));
        sequence.Insert(hideAt, engine::DOFade(back->Renderer(), 0.0f, BackgroundHideDuration_));
    }
    sequence.Insert(showAt, engine::DOFade(border, 1.0f, MultipleCellsBorderShowDuration_)
                                .SetEase(DesignConstants::MainCurve_25_01_25_1()));
    sequence.Insert(hideAt,
                    engine::DOFade(border, 0.0f, BorderHideDuration_).SetEase(DesignConstants::MainCurve_25_01_25_1()));
    // Backgrounds go back to the pool only once their fade-out has ended, or they would vanish
    // early.
    sequence.InsertCallback(hideAt + BackgroundHideDuration_,
                            [backs, pool = engine::Ref<game::CellHighlightPool>(pool)] {
                                // The pool and each view are checked again, as either may have
                                // been destroyed while the sequence ran.
                                for (const auto& back : *backs)
                                    if (auto* live = pool.Get(); live && back) live->Release(back.Get());
                                backs->clear();
                            });
    return sequence;
}

// The sequence's completion callback uses this object, so it must not outlive it.
void HighlightAnimation::OnDestroy() {
    if (_animationTween.IsActive()) _animationTween.Kill(false);
}

}  // namespace game
