/*
 * Sizes the title and the cards for the device and reacts to scrolling by fading the title and
 * updating the preview. Widths derive from the root's current width, so UpdatePaddings has to run
 * again after that width changes. Cards enter through AddWidget, which sizes them at once and
 * keeps them for those later passes.
 */
#include "game/UI/Windows/WinScreen/View/Parts/WinScreenLayout.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "game/UI/Windows/WinScreen/View/Utils/WinScreenScrollUtils.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace game {

float WinScreenLayout::GetTitleWidth(bool isTablet, float rootWidth) {
    if (isTablet) return TabletTitleWidth;
    // For example, a root 350 wide gives 334, and one exactly 360 wide already takes the larger
    // margin and gives 328.
    return rootWidth - (rootWidth < NarrowPhoneWidth ? NarrowPhoneMargin : PhoneMargin);
}

float WinScreenLayout::GetWidgetWidth(bool isTablet, float rootWidth) {
    if (isTablet) return MaxWidgetWidth;
    // For example, a phone root of 375 gives min(343, 343) = 343, while 414 gives min(382, 343) =
    // 343.
    return std::min(GetTitleWidth(false, rootWidth), MaxWidgetWidth);
}

float WinScreenLayout::RootWidth() const {
    const engine::RectTransform* root = _root.Get();
    return root ? root->rect().width : 0;
}

void WinScreenLayout::SetActive(bool active) {
    engine::RectTransform* root = _root.Get();
    if (!root) return;
    root->gameObject()->SetActive(active);
    // Runs when hiding as well, so if several layouts share a scroll view, the last call decides
    // its content.
    if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetContent(root);
}

void WinScreenLayout::OnScrollValueChanged(const engine::ScrollRect* scrollRect) {
    const float offset = WinScreenScrollUtils::GetScrollOffset(scrollRect);
    if (engine::Label* title = _titleCongratulations.Get()) {
        // With a fade offset of 50, an offset of 20 gives 1 - 0.4 = 0.6. A fade offset of zero or
        // less would break the division, so the title then switches off at the first positive
        // offset.
        const float alpha =
            _titleFadeOffset > 0 ? std::clamp(1 - offset / _titleFadeOffset, 0.0f, 1.0f) : (offset > 0 ? 0.0f : 1.0f);
        title->SetColor(title->color().WithAlpha(alpha));
    }
    if (_levelPreview) _levelPreview->UpdateView(offset);
}

void WinScreenLayout::UpdateScrollAvailability(bool isLocked) {
    engine::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) return;
    // Worked out from the content's present height, so call it again after the content or the lock
    // changes.
    scroll->SetEnabled(!isLocked && WinScreenScrollUtils::IsContentTallerThanViewport(scroll));
}

void WinScreenLayout::UpdatePaddings() {
    const bool tablet = core::ScreenUtils::IsTablet();
    const float rootWidth = RootWidth();
    if (engine::Label* title = _titleCongratulations.Get())
        ObjectSizeController(engine::RectTransform::Of(title->transform())).SetWidth(GetTitleWidth(tablet, rootWidth));
    const float widgetWidth = GetWidgetWidth(tablet, rootWidth);
    for (auto& widget : _widgets) widget.SetWidth(widgetWidth);
}

void WinScreenLayout::AddWidget(uielements::AbstractWidgetController* widget) {
    if (!widget) return;
    ObjectSizeController controller(engine::RectTransform::Of(widget->transform()));
    controller.SetWidth(GetWidgetWidth(core::ScreenUtils::IsTablet(), RootWidth()));
    // The controller is kept so that UpdatePaddings can resize the card later.
    _widgets.push_back(controller);
}

void WinScreenLayout::UpdateLayoutComponents() {
    for (const auto& component : _layoutSizeComponents)
        if (DeviceSpecificLayoutSizeComponent* c = component.Get()) c->Apply();
}

}  // namespace game
