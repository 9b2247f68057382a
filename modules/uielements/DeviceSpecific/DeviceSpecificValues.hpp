/*
 * Holds layout values in three variants, for phone, upright tablet and sideways tablet, along with
 * the components that apply them. The settings structs are plain data, DeviceSpecificValue picks a
 * variant, and its subclasses add an Apply that writes the pick to an engine object. The
 * components own no choice logic: they keep a shared value and call its Apply on waking and on
 * each turn. Apply writes all the fields, so defaults left in a struct overwrite what the target
 * had.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace ui {
class WindowsManager;
}

namespace uielements {

// Integer insets, as a layout group's padding is authored.
struct RectOffset {
    // Kept as integers here and converted to float when applied to a group.
    int left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

struct GridSettings {
    RectOffset padding;
    engine::Vector2 cellSize{100, 100};
    engine::Vector2 spacing{};
    engine::GridLayoutGroup::Corner startCorner = engine::GridLayoutGroup::Corner::UpperLeft;
    engine::GridLayoutGroup::StartAxis startAxis = engine::GridLayoutGroup::StartAxis::Horizontal;
    engine::ChildAlignment childAlignment = engine::ChildAlignment::UpperLeft;
    engine::GridLayoutGroup::Constraint constraint = engine::GridLayoutGroup::Constraint::Flexible;
    int constraintCount = 2;
};

// Sizes left at -1 are passed to the element as they are, replacing its own values.
struct LayoutElementSettings {
    float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
    float minHeight = -1, preferredHeight = -1, flexibleHeight = -1;
    int layoutPriority = 0;
};

// The four switches start off, so applying an untouched struct turns child control and forced
// expansion off.
struct LayoutGroupSettings {
    float spacing = 0;
    RectOffset padding;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
};

// The defaults put an element of zero size at the centre of its parent.
struct RectTransformSettings {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 sizeDelta{};
    engine::Vector2 anchoredPosition{};
};

// One value for phones, one for tablets held upright and one for tablets held sideways, picked at
// every read.
template <class T>
class DeviceSpecificValue {
public:
    // Each variant starts value-initialised, so one that is never filled in applies its type's
    // defaults.
    T _phoneValue{};
    T _tabletPortraitValue{};
    T _tabletLandscapeValue{};

    DeviceSpecificValue() = default;
    DeviceSpecificValue(T phone, T tabletPortrait, T tabletLandscape)
        : _phoneValue(std::move(phone)),
          _tabletPortraitValue(std::move(tabletPortrait)),
          _tabletLandscapeValue(std::move(tabletLandscape)) {}
    virtual ~DeviceSpecificValue() = default;

    // Phones ignore orientation. With the values 1, 2 and 3, a phone reads 1 either way up, an
    // upright tablet 2 and a sideways tablet 3. The reference points into this object and does not
    // switch variants after a turn, so call again instead of keeping it.
    const T& Value() const {
        if (!core::ScreenUtils::IsTablet()) return _phoneValue;
        return core::ScreenUtils::IsLandscape() ? _tabletLandscapeValue : _tabletPortraitValue;
    }
};

// This and the next two types fix the value type and inherit the constructors; they have no Apply,
// so the reader uses Value() directly.
class DeviceSpecificFloat : public DeviceSpecificValue<float> {
    using DeviceSpecificValue::DeviceSpecificValue;
};
class DeviceSpecificInt : public DeviceSpecificValue<std::int32_t> {
    using DeviceSpecificValue::DeviceSpecificValue;
};
class DeviceSpecificVector2 : public DeviceSpecificValue<engine::Vector2> {
    using DeviceSpecificValue::DeviceSpecificValue;
};

class DeviceSpecificGridLayoutSettings : public DeviceSpecificValue<GridSettings> {
public:
    using DeviceSpecificValue::DeviceSpecificValue;
    // Does nothing for null, like the Apply methods of the types below.
    void Apply(engine::GridLayoutGroup* gridLayoutGroup) const;
};

class DeviceSpecificLayoutElementSettings : public DeviceSpecificValue<LayoutElementSettings> {
public:
    using DeviceSpecificValue::DeviceSpecificValue;
    void Apply(engine::LayoutElement* layoutElement) const;
};

class DeviceSpecificLayoutGroupSettings : public DeviceSpecificValue<LayoutGroupSettings> {
public:
    using DeviceSpecificValue::DeviceSpecificValue;
    void Apply(engine::HorizontalOrVerticalLayoutGroup* layoutGroup) const;
};

class DeviceSpecificRectTransform : public DeviceSpecificValue<RectTransformSettings> {
public:
    using DeviceSpecificValue::DeviceSpecificValue;
    void Apply(engine::RectTransform* rect) const;
};

// Applies a device-specific value when it wakes and again on every turn the window manager reports.
class DeviceSpecificComponent : public engine::Component {
public:
    // Null when no manager was found, so callers have to check it.
    ui::WindowsManager* Manager() const { return _manager.Get(); }

protected:
    // Runs after the manager lookup and the subscription, so an override can already use
    // Manager().
    virtual void OnAwake() {}
    // The project context's window manager, or none without a project context.
    virtual void SetupWindowManager();
    virtual void OnOrientationChanged(ui::ZellScreenOrientation) {}

    // Final so that a subclass cannot drop the subscription; subclasses do their own setup in
    // OnAwake.
    void Awake() final;
    // An override has to call this one to end the subscription at that point.
    void OnDestroy() override;

    // Awake subscribes to whatever is stored here, so an override of SetupWindowManager can supply
    // another manager.
    engine::Ref<ui::WindowsManager> _manager;

private:
    base::ScopedConnection orientation_;
};

class DeviceSpecificLayoutElementComponent : public DeviceSpecificComponent {
public:
    // May be null, in which case the element is left alone. Several components can share one
    // value.
    std::shared_ptr<DeviceSpecificLayoutElementSettings> Value;

protected:
    void OnAwake() override;
    void OnOrientationChanged(ui::ZellScreenOrientation) override;

private:
    // Found once on waking; a layout element added to the object later is not picked up.
    engine::Ref<engine::LayoutElement> _layoutElement;
};

class DeviceSpecificLayoutGroupComponent : public DeviceSpecificComponent {
public:
    std::shared_ptr<DeviceSpecificLayoutGroupSettings> Value;

protected:
    void OnAwake() override;
    void OnOrientationChanged(ui::ZellScreenOrientation) override;

private:
    // Looked up on waking and reused for each turn.
    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> _group;
};

class DeviceSpecificRectTransformComponent : public DeviceSpecificComponent {
public:
    // Null leaves the transform as it is.
    std::shared_ptr<DeviceSpecificRectTransform> Value;

protected:
    void OnAwake() override;
    void OnOrientationChanged(ui::ZellScreenOrientation) override;

private:
    // The object's own transform, so the component moves and sizes the element it sits on.
    engine::Ref<engine::RectTransform> _rect;
};

}  // namespace uielements
