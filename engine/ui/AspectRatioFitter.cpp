/*
 * Marks the rectangle for a layout rebuild when mode or ratio changes, then derives one side from
 * the other in the pass for that side's axis.
 */
#include "engine/ui/AspectRatioFitter.hpp"

#include "engine/ui/UiSystem.hpp"

namespace engine {

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    mode_ = mode;
    SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    ratio_ = ratio;
    SetDirty();
}

void AspectRatioFitter::SetDirty() {
    if (RectTransform* rt = rectTransform(); rt && isActiveAndEnabled()) {
        UiSystem::EnsureInstalled();
        LayoutRebuilder::MarkLayoutForRebuild(rt);
    }
}

void AspectRatioFitter::SetLayoutHorizontal() {
    RectTransform* rt = rectTransform();
    // The negated comparison also turns away a NaN ratio. With height 100 and ratio 1.5, the width
    // becomes 150.
    if (!rt || mode_ != AspectMode::HeightControlsWidth || !(ratio_ > 0)) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt->rect().height * ratio_);
}

void AspectRatioFitter::SetLayoutVertical() {
    RectTransform* rt = rectTransform();
    if (!rt || mode_ != AspectMode::WidthControlsHeight || !(ratio_ > 0)) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->rect().width / ratio_);
}

}  // namespace engine
