#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Windows/Swap/SwapLabelResizers.hpp"

namespace game {

// Fits the swap popup's two action buttons to their captions, once per popup: first the free
// room of their row, then the buttons' inner margins, then the gap between them; only when all of
// that is not enough do the captions shrink their font.
class SwapButtonsResizer : public engine::Component {
public:
    static constexpr float _ButtonPaddingMinWidth = 16;
    static constexpr float _MinLayoutPadding = 16;
    static constexpr float _LayoutMinSpace = 8;

    engine::Ref<SwapLabelResizerBase> _swapButtonWithAdsResizer;
    engine::Ref<SwapLabelResizerBase> _swapButtonWithoutAdsResizer;
    engine::Ref<SwapLabelResizerBase> _swapAndPassButtonResizer;
    engine::Ref<engine::HorizontalLayoutGroup> _buttonsLayout;
    engine::Ref<engine::RectTransform> _buttonsLayoutRectTransform;

    void ResizeButtons();
    bool HasPerformedResizing() const { return _hasPerformedResizing; }

    static bool AreButtonsFitting(float swapButtonAdditionalRequiredWidth,
                                  float swapAndPassButtonAdditionalRequiredWidth);
    float GetAvailableSpaceInLayout(const SwapLabelResizerBase& swapButtonResizer) const;

private:
    void EnlargeButtonsToRequiredWidth(SwapLabelResizerBase& swap, float s, float p);
    void EnlargeButtonsUsingAllAvailableSpace(SwapLabelResizerBase& swap, float available, float& s, float& p);
    void EnlargeButtonsUsingAvailableWidth(SwapLabelResizerBase& swap, float& available, float& s, float& p);
    void AlignRequiredWidthBetweenButtons(SwapLabelResizerBase& swap, float& available, float& s, float& p);
    void EvenlyEnlargeButtons(SwapLabelResizerBase& swap, float& available, float& s, float& p);
    static void ShrinkButtonPaddings(SwapLabelResizerBase& buttonResizer, float& additionalRequiredWidth);

    bool _hasPerformedResizing = false;
};

}  // namespace game
