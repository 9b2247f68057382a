#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

// Measures one action button's caption and widens the button or its caption for it.
class SwapLabelResizerBase : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _buttonRectTransform;
    engine::Ref<engine::Label> _label;

    // How much wider the caption wants to be than the room it has.
    virtual float AdditionalRequiredWidth() const = 0;
    // The inner margin on each side of the caption.
    virtual float PaddingWidth() const = 0;
    virtual void IncreaseButtonWidth(float width);
    // Gives `totalWidthDecrease` of the two margins to the caption.
    virtual void DecreasePaddingsWidth(float totalWidthDecrease) = 0;

    float ButtonWidth() const;
    void EnableAutoSizing();
};

// A caption stretched over the button with fixed insets on both sides.
class DefaultSwapLabelResizer : public SwapLabelResizerBase {
public:
    engine::Ref<engine::RectTransform> _labelRectTransform;

    float AdditionalRequiredWidth() const override;
    float PaddingWidth() const override;
    void DecreasePaddingsWidth(float totalWidthDecrease) override;
};

// A caption between two flexible spacers of a horizontal layout (beside an icon).
class SwapLabelWithLayoutResizer : public SwapLabelResizerBase {
public:
    engine::Ref<engine::LayoutElement> _labelLayoutElement;
    engine::Ref<engine::LayoutElement> _leftSpace;
    engine::Ref<engine::LayoutElement> _rightSpace;

    float AdditionalRequiredWidth() const override;
    float PaddingWidth() const override;
    void IncreaseButtonWidth(float width) override;
    void DecreasePaddingsWidth(float totalWidthDecrease) override;
};

}  // namespace game
