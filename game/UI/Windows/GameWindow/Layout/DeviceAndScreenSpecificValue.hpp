#pragma once

#include <memory>
#include <utility>

#include "engine/core/Ref.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/uielements/DeviceSpecific/DeviceSpecificValues.hpp"

namespace game {

// A value per device class and, on phones, per screen width: narrow phones below the threshold,
// wide ones from it on; tablets by orientation whatever their width.
template <class T>
class DeviceAndScreenSpecificValue {
public:
    float _widthThreshold = 360;
    T _phoneNarrowValue{};
    T _phoneWideValue{};
    T _tabletPortraitValue{};
    T _tabletLandscapeValue{};

    DeviceAndScreenSpecificValue() = default;
    DeviceAndScreenSpecificValue(T phoneNarrow, T phoneWide, T tabletPortrait, T tabletLandscape,
                                 float widthThreshold = 360)
        : _widthThreshold(widthThreshold),
          _phoneNarrowValue(std::move(phoneNarrow)),
          _phoneWideValue(std::move(phoneWide)),
          _tabletPortraitValue(std::move(tabletPortrait)),
          _tabletLandscapeValue(std::move(tabletLandscape)) {}
    virtual ~DeviceAndScreenSpecificValue() = default;

    const T& GetValue(float screenWidth) const {
        if (core::ScreenUtils::IsTablet())
            return core::ScreenUtils::IsLandscape() ? _tabletLandscapeValue : _tabletPortraitValue;
        return screenWidth < _widthThreshold ? _phoneNarrowValue : _phoneWideValue;
    }
};

class DeviceAndScreenSpecificLayoutElementSettings
    : public DeviceAndScreenSpecificValue<uielements::LayoutElementSettings> {
public:
    using DeviceAndScreenSpecificValue::DeviceAndScreenSpecificValue;

    // A missing layout element is ignored.
    void Apply(float screenWidth, engine::LayoutElement* layoutElement) const;
};

// Sizes the layout element on its own object by the width of `_root`, when it wakes and on every
// turn of the device.
class DeviceAndScreenSpecificLayoutElementComponent : public uielements::DeviceSpecificComponent {
public:
    void SetSettings(std::shared_ptr<DeviceAndScreenSpecificLayoutElementSettings> settings) {
        _settings = std::move(settings);
    }
    void SetRoot(engine::RectTransform* root) { _root = root; }
    // Applies the settings for the root's current width; nothing without a root or element.
    void Apply();

protected:
    void OnAwake() override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;

private:
    std::shared_ptr<DeviceAndScreenSpecificLayoutElementSettings> _settings;
    engine::Ref<engine::RectTransform> _root;
    engine::Ref<engine::LayoutElement> _layoutElement;
};

}  // namespace game
