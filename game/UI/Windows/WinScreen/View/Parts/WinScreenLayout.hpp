#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/UI/Windows/WinScreen/View/Parts/ObjectSizeController.hpp"
#include "game/UI/Windows/WinScreen/View/Parts/WinScreenLevelPreview.hpp"
#include "game/UI/Windows/WinScreen/View/Utils/DeviceSpecificLayoutSizeComponent.hpp"
#include "modules/uielements/UI/Widget/AbstractWidgetController.hpp"

namespace game {

// The column of a configured result screen: its title, the grid preview and the cards, sized for
// the device, in a scroll view whose scrolling fades the title and shrinks the preview.
class WinScreenLayout {
public:
    static constexpr float TabletTitleWidth = 512;
    static constexpr float MaxWidgetWidth = 343;
    static constexpr float NarrowPhoneWidth = 360;
    static constexpr float NarrowPhoneMargin = 16;
    static constexpr float PhoneMargin = 32;

    engine::Ref<engine::RectTransform> _root;
    std::shared_ptr<WinScreenLevelPreview> _levelPreview;
    engine::Ref<engine::ScrollRect> _scrollRect;
    float _titleFadeOffset = 50;
    engine::Ref<engine::Label> _titleCongratulations;
    float _backGradientPosition = 0.5f;
    engine::Ref<engine::RectTransform> _widgetsSpace;
    std::vector<ObjectSizeController> _widgets;
    std::vector<engine::Ref<DeviceSpecificLayoutSizeComponent>> _layoutSizeComponents;

    engine::RectTransform* Root() const { return _root.Get(); }
    engine::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
    WinScreenLevelPreview* LevelPreview() const { return _levelPreview.get(); }
    engine::Label* TitleCongratulations() const { return _titleCongratulations.Get(); }
    float BackGradientPosition() const { return _backGradientPosition; }
    engine::RectTransform* WidgetsSpace() const { return _widgetsSpace.Get(); }

    // Shows or hides the column and makes it the scroll view's content.
    void SetActive(bool active);
    // The title fades out over the first units scrolled; the preview follows the offset.
    void OnScrollValueChanged(const engine::ScrollRect* scrollRect);
    // Scrolling only when not locked and the content is taller than the viewport.
    void UpdateScrollAvailability(bool isLocked);
    void UpdatePaddings();
    void AddWidget(uielements::AbstractWidgetController* widget);
    void UpdateLayoutComponents();

    // On a tablet the title is 512 wide; on a phone the root's width less a margin (16 below 360
    // units, else 32).
    static float GetTitleWidth(bool isTablet, float rootWidth);
    // A card is 343 wide on a tablet; on a phone the title's width, at most 343.
    static float GetWidgetWidth(bool isTablet, float rootWidth);

private:
    float RootWidth() const;
};

}  // namespace game
