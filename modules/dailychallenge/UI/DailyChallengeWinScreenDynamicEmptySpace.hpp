#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/uielements/DeviceSpecific/DeviceSpecificValues.hpp"

namespace dailychallenge {

// A spacer of a result screen that grows with the safe area on tablets, so the screen's parts
// spread over a tall tablet instead of bunching at its top. On phones it keeps its height.
class DailyChallengeWinScreenDynamicEmptySpace : public engine::Component {
public:
    engine::Ref<engine::LayoutElement> _layoutElement;
    uielements::DeviceSpecificFloat _factor;
    engine::Ref<engine::RectTransform> _safeArea;
    // Also grows when the screen has no cards.
    bool _useDynamicForNoWidgetsLayout = false;

    void Init(bool hasWidgets) { _hasWidgets = hasWidgets; }
    bool HasWidgets() const noexcept { return _hasWidgets; }
    void UpdateHeight();

private:
    bool _hasWidgets = false;
};

// A layout element whose settings depend on whether the screen shows cards: the cards' list
// takes the free height when there are cards and none when there are not. Applied when made,
// on every turn of the device and whenever the flag changes.
class DailyChallengeWinScreenWidgetsDependentLayoutElement : public uielements::DeviceSpecificComponent {
public:
    uielements::DeviceSpecificLayoutElementSettings _hasWidgetsLayout;
    uielements::DeviceSpecificLayoutElementSettings _noWidgetsLayout;
    // By default the element on the same object.
    engine::Ref<engine::LayoutElement> _layoutElement;

    void SetHasWidgets(bool hasWidgets);
    bool HasWidgets() const noexcept { return _hasWidgets; }
    void UpdateLayout();

protected:
    void OnAwake() override;
    void OnOrientationChanged(ui::ZellScreenOrientation) override { UpdateLayout(); }

private:
    bool _hasWidgets = false;
};

}  // namespace dailychallenge
