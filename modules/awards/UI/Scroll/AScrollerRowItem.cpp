/*
 * Keeps a row's rectangle and its recorded height in step, using the component's own rectangle
 * when none is set.
 */
#include "modules/awards/UI/Scroll/AScrollerRowItem.hpp"

namespace awards {

void AScrollerRowItem::SetRt(engine::RectTransform* rt) { Rt = rt ? rt : rectTransform(); }

void AScrollerRowItem::SetHeight(float height) {
    if (!Rt) SetRt(nullptr);
    if (engine::RectTransform* rect = Rt.Get()) rect->SetSizeDelta({rect->sizeDelta().x, height});
    Height = height;
}

}  // namespace awards
