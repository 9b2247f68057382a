/*
 * Fills a tooltip bubble from a state stored for each type, then pushes it back inside the
 * parent's rectangle. Both Set overloads look the state up and end in Fill, which remembers its
 * input so that Refill can repeat the layout. KeepBubbleClearOf is a separate step to run after
 * filling, because Fill puts the content back at the state's offset. Positions are measured in the
 * space of this object's parent and converted before a rectangle is moved.
 */
#include "game/Game/Tutorial/Elements/TutorialTooltip.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace game {

namespace {

// The bubble's height grows with its text; the padding is above and below the lines.
constexpr float kVerticalPadding = 28;

}  // namespace

std::string_view ToString(TutorialTooltipType type) {
    switch (type) {
        case TutorialTooltipType::None: return "None";
        case TutorialTooltipType::GameplayStep1: return "GameplayStep1";
        case TutorialTooltipType::GameplayStep2: return "GameplayStep2";
        case TutorialTooltipType::GameplayStep3: return "GameplayStep3";
        case TutorialTooltipType::GameplayStepSubmit: return "GameplayStepSubmit";
        case TutorialTooltipType::HintButton: return "HintButton";
        case TutorialTooltipType::HintMove: return "HintMove";
    }
    // Reached only by a value outside the enumerators above.
    return "Unknown";
}

engine::RectTransform* TutorialTooltip::RectTransform() const {
    return engine::RectTransform::Of(const_cast<engine::Transform*>(transform()));
}

std::string TutorialTooltip::Text() const { return _label ? _label->text() : std::string(); }

bool TutorialTooltip::TryGetState(TutorialTooltipType type, TutorialTooltipState& state) const {
    // The first state of a type wins if there are duplicates. The caller's state is written only
    // on success.
    const auto found =
        std::find_if(_states.begin(), _states.end(), [type](const TutorialTooltipState& s) { return s.Type == type; });
    if (found == _states.end()) {
        engine::Debug::LogError(std::string("Tooltip state not found for type: ") + std::string(ToString(type)));
        return false;
    }
    state = *found;
    return true;
}

void TutorialTooltip::Set(TutorialTooltipType type, const std::string& tooltipText) {
    TutorialTooltipState state;
    if (TryGetState(type, state)) Fill(state, tooltipText);
}

void TutorialTooltip::Set(TutorialTooltipType type) {
    TutorialTooltipState state;
    if (!TryGetState(type, state)) return;
    auto* localization = localization::LocalizationControllerBase::Instance();
    // The state's Text is a localization key, not the text shown. Without a controller the bubble
    // is filled with an empty string.
    Fill(state, localization ? localization->GetValueByKey(state.Text) : std::string());
}

// Stores the layout as it stands now, including any shift made by KeepBubbleOnScreen or
// KeepBubbleClearOf. The state's Text is left alone.
void TutorialTooltip::Save(TutorialTooltipType type) {
    auto found =
        std::find_if(_states.begin(), _states.end(), [type](const TutorialTooltipState& s) { return s.Type == type; });
    if (found == _states.end()) {
        _states.push_back({});
        // push_back may move the vector's storage, so the iterator is taken afresh.
        found = std::prev(_states.end());
    }
    found->Type = type;
    if (_contentRectTransform) found->Offset = _contentRectTransform->anchoredPosition();
    if (_bubbleRectTransform) {
        found->Width = _bubbleRectTransform->rect().width;
        found->BubbleShift = _bubbleRectTransform->anchoredPosition().x;
    }
}

void TutorialTooltip::Refill() {
    // Fill receives its own members here and assigns them to themselves, so it must not clear them
    // before copying.
    if (_isFilled) Fill(_filledState, _filledText);
}

void TutorialTooltip::Fill(const TutorialTooltipState& state, const std::string& text) {
    _isFilled = true;
    _filledState = state;
    _filledText = text;
    if (_label) _label->SetText(text);
    if (engine::RectTransform* bubble = _bubbleRectTransform.Get()) {
        // The width is set before the height is asked for, because wrapped text gets taller as its
        // box narrows.
        bubble->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, state.Width);
        if (_label) {
            // A preferred height of 64 gives a bubble of 64 + 2 * 28 = 120.
            const float height = _label->preferredHeight() + 2 * kVerticalPadding;
            bubble->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
        }
        // x is set from the state each time, so shifts from earlier fills do not add up.
        bubble->SetAnchoredPosition({state.BubbleShift, bubble->anchoredPosition().y});
    }
    if (_contentRectTransform) _contentRectTransform->SetAnchoredPosition(state.Offset);
    // Comes last, since it measures the bubble at its final size and place.
    KeepBubbleOnScreen();
}

void TutorialTooltip::KeepBubbleOnScreen() {
    engine::RectTransform* bubble = _bubbleRectTransform.Get();
    const engine::Transform* parentTransform = transform()->parent();
    const engine::RectTransform* parent = parentTransform ? engine::RectTransform::Of(parentTransform) : nullptr;
    if (!bubble || !parent) return;
    const Bounds bounds = CalculateRelativeRectTransformBounds(*parent, *bubble);
    const engine::Rect area = parent->rect();
    const float left = bounds.Center.x - bounds.Extents.x;
    const float right = bounds.Center.x + bounds.Extents.x;
    float shift = 0;
    // With a margin of 20 and area.x at -540, a left edge at -530 gives a shift of -520 + 530 =
    // 10. If both sides stick out, the left one decides.
    if (left < area.x + ScreenMargin) shift = area.x + ScreenMargin - left;
    else if (right > area.x + area.width - ScreenMargin) shift = -(right - (area.x + area.width - ScreenMargin));
    if (shift == 0) return;
    // The shift is measured in the parent's units; the bubble moves in its own parent's.
    const engine::Vector3 from = parentTransform->TransformPoint({0, 0, 0});
    const engine::Vector3 to = parentTransform->TransformPoint({shift, 0, 0});
    const engine::Transform* bubbleParent = bubble->parent();
    // Subtracting two converted points cancels the offset between the two spaces and leaves only
    // the distance.
    const float local =
        bubbleParent ? bubbleParent->InverseTransformPoint(to).x - bubbleParent->InverseTransformPoint(from).x : shift;
    bubble->SetAnchoredPosition({bubble->anchoredPosition().x + local, bubble->anchoredPosition().y});
}

engine::Rect TutorialTooltip::BubbleLayoutRect() const {
    const engine::RectTransform* bubble = _bubbleRectTransform.Get();
    const engine::Transform* parentTransform = transform()->parent();
    const engine::RectTransform* parent = parentTransform ? engine::RectTransform::Of(parentTransform) : nullptr;
    if (!bubble || !parent) return {};
    const Bounds bounds = CalculateRelativeRectTransformBounds(*parent, *bubble);
    const engine::Rect area = parent->rect();
    // Subtracting the area's corner moves the origin to the parent's bottom-left, and y is the top
    // edge. With the area at (-540, -960), a centre of (0, 100) and extents of (200, 60) give x
    // 340, top 1120, width 400 and height 120.
    return {bounds.Center.x - bounds.Extents.x - area.x, bounds.Center.y + bounds.Extents.y - area.y,
            2 * bounds.Extents.x, 2 * bounds.Extents.y};
}

void TutorialTooltip::KeepBubbleClearOf(std::span<const engine::Rect> keepClear) {
    engine::RectTransform* content = _contentRectTransform.Get();
    const engine::Transform* parentTransform = transform()->parent();
    const engine::RectTransform* parent = parentTransform ? engine::RectTransform::Of(parentTransform) : nullptr;
    if (!content || !_bubbleRectTransform || !parent) return;
    const engine::Rect area = parent->rect();
    const engine::Rect box = BubbleLayoutRect();
    // The bubble's left edge and top edge may range over these; a bubble larger than the area
    // keeps its left and its top margin.
    const float minX = ScreenMargin;
    // The max keeps the range from turning inside out, which std::clamp below does not allow: an
    // area 400 wide, a margin of 20 and a bubble 390 wide would give -10, so maxX becomes 20.
    const float maxX = std::max(minX, area.width - ScreenMargin - box.width);
    const float maxTop = area.height - ScreenMargin;
    const float minTop = std::min(maxTop, box.height + ScreenMargin);
    // The area of the bubble, placed at x and top, that lies over the given rectangles. An overlap
    // of 20 by 50 adds 1000, and overlaps of half a unit or less on either axis are ignored, so
    // touching edges do not count. Where the rectangles overlap each other, the shared part counts
    // twice.
    const auto covered = [&](float x, float top) {
        float sum = 0;
        for (const engine::Rect& r : keepClear) {
            const float w = std::min(x + box.width, r.x + r.width) - std::max(x, r.x);
            const float h = std::min(top, r.y) - std::max(top - box.height, r.y - r.height);
            if (w > 0.5f && h > 0.5f) sum += w * h;
        }
        return sum;
    };
    constexpr float tolerance = 0.5f;
    // The tolerance stops rounding errors from moving a bubble that already stands at a limit.
    const bool inside = box.x >= minX - tolerance && box.x <= maxX + tolerance && box.y >= minTop - tolerance &&
                        box.y <= maxTop + tolerance;
    if (inside && covered(box.x, box.y) <= 0) return;

    // The free spot nearest to what the tooltip points at (its own rectangle), and of spots as
    // near the one nearest to where the state puts the bubble: a scan of the area in steps fine
    // enough to find a gap between two rectangles.
    const float step = std::max(ScreenMargin, std::max(area.width, area.height) / 240);
    const Bounds own = CalculateRelativeRectTransformBounds(*parent, *RectTransform());
    const float anchorLeft = own.Center.x - own.Extents.x - area.x, anchorRight = own.Center.x + own.Extents.x - area.x;
    const float anchorBottom = own.Center.y - own.Extents.y - area.y, anchorTop = own.Center.y + own.Extents.y - area.y;
    // Compared field by field: less covered area beats any nearness, so if no spot is free the
    // least covered one is taken.
    struct Rank {
        float covered;
        float gap;
        float moved;
        bool operator<(const Rank& other) const {
            if (covered != other.covered) return covered < other.covered;
            if (gap != other.gap) return gap < other.gap;
            return moved < other.moved;
        }
    };
    const auto rank = [&](float x, float top) {
        // The distance between the two ranges on this axis, or 0 where they overlap: a bubble
        // ending at 400 beside an anchor starting at 500 gives 100.
        const float dx = std::max({0.0f, anchorLeft - (x + box.width), x - anchorRight});
        const float dy = std::max({0.0f, anchorBottom - top, (top - box.height) - anchorTop});
        const float mx = x - box.x, my = top - box.y;
        // Gaps within a step of each other are as near: then the smaller move wins.
        return Rank{covered(x, top), std::round(std::sqrt(dx * dx + dy * dy) / step), mx * mx + my * my};
    };
    // The scan starts from the present place brought within the limits. Only a strictly better
    // rank replaces it, so ties leave the bubble there.
    float bestX = std::clamp(box.x, minX, maxX), bestTop = std::clamp(box.y, minTop, maxTop);
    Rank best = rank(bestX, bestTop);
    for (float top = maxTop;; top = std::max(minTop, top - step)) {
        // The last step is cut to land exactly on the limit, which is tried before the loop ends:
        // from 20 to 50 in steps of 8 the positions are 20, 28, 36, 44 and 50.
        for (float x = minX;; x = std::min(maxX, x + step)) {
            if (const Rank r = rank(x, top); r < best) {
                bestX = x;
                bestTop = top;
                best = r;
            }
            if (x >= maxX) break;
        }
        if (top <= minTop) break;
    }

    // The move is measured in the parent's units; the content moves in its own parent's.
    const engine::Vector3 from = parentTransform->TransformPoint({0, 0, 0});
    const engine::Vector3 to = parentTransform->TransformPoint({bestX - box.x, bestTop - box.y, 0});
    // This unconverted move is used only if the content has no parent.
    engine::Vector2 move{bestX - box.x, bestTop - box.y};
    if (const engine::Transform* contentParent = content->parent()) {
        const engine::Vector3 a = contentParent->InverseTransformPoint(from);
        const engine::Vector3 b = contentParent->InverseTransformPoint(to);
        move = {b.x - a.x, b.y - a.y};
    }
    content->SetAnchoredPosition({content->anchoredPosition().x + move.x, content->anchoredPosition().y + move.y});
}

TutorialTooltip::Bounds TutorialTooltip::CalculateRelativeRectTransformBounds(const engine::RectTransform& root,
                                                                              const engine::RectTransform& child) {
    engine::Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // lowest() is the most negative float, whereas min() is the smallest positive one and would be
    // wrong for corners at negative coordinates.
    engine::Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // All four corners are converted, so the box encloses the child even when it is rotated or
    // scaled against the root.
    for (const engine::Vector3& corner : child.GetWorldCorners()) {
        const engine::Vector3 local = root.InverseTransformPoint(corner);
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    return {{(min.x + max.x) / 2, (min.y + max.y) / 2}, {(max.x - min.x) / 2, (max.y - min.y) / 2}};
}

}  // namespace game
