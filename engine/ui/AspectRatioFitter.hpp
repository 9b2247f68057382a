#pragma once

#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {

// Keeps its own rectangle at a width-to-height ratio: one side follows the other.
class AspectRatioFitter : public UIBehaviour, public ILayoutController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth };

    AspectMode aspectMode() const noexcept { return mode_; }
    void SetAspectMode(AspectMode mode);
    // Width over height; values at or below zero leave the rectangle alone.
    float aspectRatio() const noexcept { return ratio_; }
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }

private:
    void SetDirty();
    AspectMode mode_ = AspectMode::None;
    float ratio_ = 1;
};

}  // namespace engine
