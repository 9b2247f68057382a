#include "game/Game/Tutorial/Elements/TutorialTooltip.hpp"

#include <algorithm>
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
    return "Unknown";
}

engine::RectTransform* TutorialTooltip::RectTransform() const {
    return engine::RectTransform::Of(const_cast<engine::Transform*>(transform()));
}

std::string TutorialTooltip::Text() const { return _label ? _label->text() : std::string(); }

bool TutorialTooltip::TryGetState(TutorialTooltipType type, TutorialTooltipState& state) const {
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
    Fill(state, localization ? localization->GetValueByKey(state.Text) : std::string());
}

void TutorialTooltip::Save(TutorialTooltipType type) {
    auto found =
        std::find_if(_states.begin(), _states.end(), [type](const TutorialTooltipState& s) { return s.Type == type; });
    if (found == _states.end()) {
        _states.push_back({});
        found = std::prev(_states.end());
    }
    found->Type = type;
    if (_contentRectTransform) found->Offset = _contentRectTransform->anchoredPosition();
    if (_bubbleRectTransform) {
        found->Width = _bubbleRectTransform->rect().width;
        found->BubbleShift = _bubbleRectTransform->anchoredPosition().x;
    }
}

void TutorialTooltip::Fill(const TutorialTooltipState& state, const std::string& text) {
    if (_label) _label->SetText(text);
    if (engine::RectTransform* bubble = _bubbleRectTransform.Get()) {
        bubble->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, state.Width);
        if (_label) {
            const float height = _label->preferredHeight() + 2 * kVerticalPadding;
            bubble->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
        }
        bubble->SetAnchoredPosition({state.BubbleShift, bubble->anchoredPosition().y});
    }
    if (_contentRectTransform) _contentRectTransform->SetAnchoredPosition(state.Offset);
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
    if (left < area.x + ScreenMargin) shift = area.x + ScreenMargin - left;
    else if (right > area.x + area.width - ScreenMargin) shift = -(right - (area.x + area.width - ScreenMargin));
    if (shift == 0) return;
    // The shift is measured in the parent's units; the bubble moves in its own parent's.
    const engine::Vector3 from = parentTransform->TransformPoint({0, 0, 0});
    const engine::Vector3 to = parentTransform->TransformPoint({shift, 0, 0});
    const engine::Transform* bubbleParent = bubble->parent();
    const float local =
        bubbleParent ? bubbleParent->InverseTransformPoint(to).x - bubbleParent->InverseTransformPoint(from).x : shift;
    bubble->SetAnchoredPosition({bubble->anchoredPosition().x + local, bubble->anchoredPosition().y});
}

TutorialTooltip::Bounds TutorialTooltip::CalculateRelativeRectTransformBounds(const engine::RectTransform& root,
                                                                              const engine::RectTransform& child) {
    engine::Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    engine::Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const engine::Vector3& corner : child.GetWorldCorners()) {
        const engine::Vector3 local = root.InverseTransformPoint(corner);
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    return {{(min.x + max.x) / 2, (min.y + max.y) / 2}, {(max.x - min.x) / 2, (max.y - min.y) / 2}};
}

}  // namespace game
