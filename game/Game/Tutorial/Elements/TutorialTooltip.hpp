#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

enum class TutorialTooltipType : std::int32_t {
    None = 0,
    GameplayStep1 = 1,
    GameplayStep2 = 2,
    GameplayStep3 = 3,
    GameplayStepSubmit = 4,
    HintButton = 5,
    HintMove = 6,
};

std::string_view ToString(TutorialTooltipType type);

// How the bubble looks for one kind of tooltip.
struct TutorialTooltipState {
    TutorialTooltipType Type = TutorialTooltipType::None;
    // The localization key of the text shown when no text is given.
    std::string Text;
    float Width = 0;
    engine::Vector2 Offset;
    float BubbleShift = 0;
};

// The tutorials' text bubble. The root stands on the rectangle the tooltip points at; the content
// (moved by the show and hide animations) holds the bubble, sized and shifted per state.
class TutorialTooltip final : public engine::Component {
public:
    // The margin the bubble keeps from the sides of the tutorial view.
    static constexpr float ScreenMargin = 8;

    engine::Ref<engine::Label> _label;
    engine::Ref<engine::RectTransform> _contentRectTransform;
    engine::Ref<engine::RectTransform> _bubbleRectTransform;
    std::vector<TutorialTooltipState> _states;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    struct Bounds {
        engine::Vector2 Center;
        engine::Vector2 Extents;
    };

    // With a state for the type, shows `tooltipText` in its bubble; else logs and changes nothing.
    void Set(TutorialTooltipType type, const std::string& tooltipText);
    // The same with the state's own localized text.
    void Set(TutorialTooltipType type);
    // The first state of the type.
    bool TryGetState(TutorialTooltipType type, TutorialTooltipState& state) const;
    // Authoring: records the current content offset and bubble size and shift as the type's state.
    void Save(TutorialTooltipType type);
    // Moves the content, when it must, so that the bubble lies inside the parent (the tutorial
    // view, which spans the safe area) and over none of `keepClear` (rectangles of the parent's
    // layout space: origin at its bottom-left, (x, y) the top-left corner): to the nearest spot
    // that is free, or that covers the least of them when none is.
    void KeepBubbleClearOf(std::span<const engine::Rect> keepClear);
    // The bubble's box in the parent's layout space, (x, y) its top-left corner.
    engine::Rect BubbleLayoutRect() const;
    // Fills the tooltip again from the state and text it shows, as after a new layout.
    void Refill();

    // The box around `child`'s world corners in `root`'s local space.
    static Bounds CalculateRelativeRectTransformBounds(const engine::RectTransform& root,
                                                       const engine::RectTransform& child);

    engine::RectTransform* RectTransform() const;
    engine::RectTransform* ContentRectTransform() const { return _contentRectTransform.Get(); }
    engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    std::string Text() const;

private:
    void Fill(const TutorialTooltipState& state, const std::string& text);
    void KeepBubbleOnScreen();

    // What the tooltip was last filled from.
    bool _isFilled = false;
    TutorialTooltipState _filledState;
    std::string _filledText;
};

}  // namespace game
