/*
 * Declares the interface for finding, replacing and listing window templates by type key and
 * device class, with two implementations. UiSceneSettings holds one DeviceTemplates for phones and
 * one for tablets, and picks between them by the isTablet flag. UiSceneSettingsAggregate puts
 * several registries behind the same interface, and since it is such a registry itself, aggregates
 * can be nested. Templates are handed out by value, so a later replacement does not alter a copy a
 * caller already has.
 */
#pragma once

#include <vector>

#include "base/Object.hpp"
#include "modules/ui/Implementation/SceneSettings/WindowTemplate.hpp"

namespace ui {

// A registry of window templates per device class. An empty template answers "nothing".
class UiSceneSettingsBase : public virtual base::Object {
public:
    virtual WindowTemplate GetViewController(base::TypeKey type, bool isTablet) const = 0;
    virtual WindowTemplate GetTemplate(base::TypeKey type, bool isTablet) const = 0;
    // The orientation is a preference, not a filter: the implementations here may return a view of
    // the type that does not serve it.
    virtual WindowTemplate GetView(base::TypeKey type, bool isTablet, ZellScreenOrientation orientation) const = 0;
    // The three replacing calls overwrite an existing entry and never add one; false means there
    // was nothing to overwrite, and the result must not be ignored.
    [[nodiscard]] virtual bool ReplaceTemplate(base::TypeKey type, const WindowTemplate& replacement,
                                               bool isTablet) = 0;
    [[nodiscard]] virtual bool ReplaceViewController(base::TypeKey type, const WindowTemplate& replacement,
                                                     bool isTablet) = 0;
    [[nodiscard]] virtual bool ReplaceView(base::TypeKey type, const WindowTemplate& replacement, bool isTablet) = 0;
    // The implementations here list the requested device class without falling back to the other,
    // so a listing can lack a type that the matching single lookup still finds.
    virtual std::vector<WindowTemplate> GetAllVc(bool isTablet) const = 0;
    virtual std::vector<WindowTemplate> GetAllView(bool isTablet) const = 0;
    virtual std::vector<WindowTemplate> GetAllTemplates(bool isTablet) const = 0;

    // The typed overloads turn T into its key with WindowTypes::Register and then call the virtual
    // one. An override in a derived class hides them by name, which is why both implementations
    // need using-declarations.
    template <class T>
    WindowTemplate GetTemplate(bool isTablet) const {
        return GetTemplate(WindowTypes::Register<T>(), isTablet);
    }
    template <class T>
    [[nodiscard]] bool ReplaceTemplate(const WindowTemplate& replacement, bool isTablet) {
        return ReplaceTemplate(WindowTypes::Register<T>(), replacement, isTablet);
    }
    template <class T>
    [[nodiscard]] bool ReplaceViewController(const WindowTemplate& replacement, bool isTablet) {
        return ReplaceViewController(WindowTypes::Register<T>(), replacement, isTablet);
    }
    template <class T>
    [[nodiscard]] bool ReplaceView(const WindowTemplate& replacement, bool isTablet) {
        return ReplaceView(WindowTypes::Register<T>(), replacement, isTablet);
    }
};

// One device class's lists.
struct DeviceTemplates {
    // Order matters in these lists, as lookups take the first match. A type may occur more than
    // once in Windows, with a view per orientation.
    std::vector<WindowTemplate> Windows;
    std::vector<WindowTemplate> ViewControllers;
    std::vector<WindowTemplate> UiTemplates;

    // The first view of the type serving the orientation, else the first of the type.
    WindowTemplate GetView(base::TypeKey type, ZellScreenOrientation orientation) const;
    WindowTemplate GetViewController(base::TypeKey type) const;
    // Both index lookups give -1 when the type is absent; test for that before using the result as
    // a subscript. An index goes stale once entries are inserted or removed before it.
    int FindViewIndex(base::TypeKey type) const;
    int FindViewControllerIndex(base::TypeKey type) const;
};

// Holds its templates directly.
class UiSceneSettings : public UiSceneSettingsBase {
public:
    UiSceneSettings() = default;
    // Takes both sets by value and moves them in, so a caller that passes temporaries pays for no
    // copy.
    UiSceneSettings(DeviceTemplates phone, DeviceTemplates tablet)
        : phone_(std::move(phone)), tablet_(std::move(tablet)) {}

    // Gives direct write access to the stored lists, which RegisterWindow uses to add its entries.
    // The reference is valid as long as this object lives.
    DeviceTemplates& Phone() noexcept { return phone_; }
    DeviceTemplates& Tablet() noexcept { return tablet_; }

    WindowTemplate GetViewController(base::TypeKey type, bool isTablet) const override;
    WindowTemplate GetTemplate(base::TypeKey type, bool isTablet) const override;
    WindowTemplate GetView(base::TypeKey type, bool isTablet, ZellScreenOrientation orientation) const override;
    [[nodiscard]] bool ReplaceTemplate(base::TypeKey type, const WindowTemplate& replacement, bool isTablet) override;
    [[nodiscard]] bool ReplaceViewController(base::TypeKey type, const WindowTemplate& replacement,
                                             bool isTablet) override;
    [[nodiscard]] bool ReplaceView(base::TypeKey type, const WindowTemplate& replacement, bool isTablet) override;
    std::vector<WindowTemplate> GetAllVc(bool isTablet) const override;
    std::vector<WindowTemplate> GetAllView(bool isTablet) const override;
    std::vector<WindowTemplate> GetAllTemplates(bool isTablet) const override;

    using UiSceneSettingsBase::GetTemplate;
    using UiSceneSettingsBase::ReplaceTemplate;
    using UiSceneSettingsBase::ReplaceView;
    using UiSceneSettingsBase::ReplaceViewController;

private:
    // Own is the requested device's set and Other the opposite one: with isTablet true, Own is
    // tablet_ and Other is phone_. Reads go through Own first, then Other.
    const DeviceTemplates& Own(bool isTablet) const { return isTablet ? tablet_ : phone_; }
    const DeviceTemplates& Other(bool isTablet) const { return isTablet ? phone_ : tablet_; }
    // The writable overload exists for Own alone, which keeps replacements from reaching the other
    // device's set.
    DeviceTemplates& Own(bool isTablet) { return isTablet ? tablet_ : phone_; }

    DeviceTemplates phone_;
    DeviceTemplates tablet_;
};

// Answers from the first of its members that can. Members are not owned.
class UiSceneSettingsAggregate : public UiSceneSettingsBase {
public:
    UiSceneSettingsAggregate() = default;
    // Copies pointers, not registries: each member must outlive the aggregate or be taken out
    // through Members() first.
    explicit UiSceneSettingsAggregate(std::vector<UiSceneSettingsBase*> members) : members_(std::move(members)) {}

    // The list can be changed in place, and its order sets the priority: a registry put at the
    // front overrides the later ones for the types it can answer.
    std::vector<UiSceneSettingsBase*>& Members() noexcept { return members_; }

    WindowTemplate GetViewController(base::TypeKey type, bool isTablet) const override;
    WindowTemplate GetTemplate(base::TypeKey type, bool isTablet) const override;
    WindowTemplate GetView(base::TypeKey type, bool isTablet, ZellScreenOrientation orientation) const override;
    [[nodiscard]] bool ReplaceTemplate(base::TypeKey type, const WindowTemplate& replacement, bool isTablet) override;
    [[nodiscard]] bool ReplaceViewController(base::TypeKey type, const WindowTemplate& replacement,
                                             bool isTablet) override;
    [[nodiscard]] bool ReplaceView(base::TypeKey type, const WindowTemplate& replacement, bool isTablet) override;
    std::vector<WindowTemplate> GetAllVc(bool isTablet) const override;
    std::vector<WindowTemplate> GetAllView(bool isTablet) const override;
    std::vector<WindowTemplate> GetAllTemplates(bool isTablet) const override;

    using UiSceneSettingsBase::GetTemplate;
    using UiSceneSettingsBase::ReplaceTemplate;
    using UiSceneSettingsBase::ReplaceView;
    using UiSceneSettingsBase::ReplaceViewController;

private:
    // Null entries are allowed and skipped by every call. With no members, lookups give an empty
    // template, replacements false and listings an empty vector.
    std::vector<UiSceneSettingsBase*> members_;
};

}  // namespace ui
