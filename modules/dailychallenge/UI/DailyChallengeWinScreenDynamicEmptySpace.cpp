/*
 * Sizes a spacer from the safe area's height on tablets and applies one of two layouts to an
 * element according to a flag.
 */
#include "modules/dailychallenge/UI/DailyChallengeWinScreenDynamicEmptySpace.hpp"

#include "engine/core/GameObject.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace dailychallenge {

void DailyChallengeWinScreenDynamicEmptySpace::UpdateHeight() {
    if (!core::ScreenUtils::IsTablet() || !(_hasWidgets || _useDynamicForNoWidgetsLayout)) return;
    engine::LayoutElement* element = _layoutElement.Get();
    const engine::RectTransform* safeArea = _safeArea.Get();
    if (!element || !safeArea) return;
    // A safe area 2000 high with a factor of 0.1 gives 200.
    element->SetPreferredHeight(safeArea->rect().height * _factor.Value());
}

void DailyChallengeWinScreenWidgetsDependentLayoutElement::OnAwake() {
    // Looked up before UpdateLayout, which passes the element on; one already assigned is kept.
    if (!_layoutElement) _layoutElement = GetComponent<engine::LayoutElement>();
    UpdateLayout();
}

void DailyChallengeWinScreenWidgetsDependentLayoutElement::SetHasWidgets(bool hasWidgets) {
    _hasWidgets = hasWidgets;
    UpdateLayout();
}

void DailyChallengeWinScreenWidgetsDependentLayoutElement::UpdateLayout() {
    (_hasWidgets ? _hasWidgetsLayout : _noWidgetsLayout).Apply(_layoutElement.Get());
}

}  // namespace dailychallenge
