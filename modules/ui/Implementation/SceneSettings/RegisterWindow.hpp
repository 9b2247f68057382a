#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/Resources.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace ui {

// The two device classes' builders of one window template.
struct WindowBuilders {
    engine::Resources::TemplateBuilder phone{};
    engine::Resources::TemplateBuilder tablet{};
    // The names the builders are registered under; empty: the class's short name, and that name
    // with "-tablet". A class with one view per orientation names each pair.
    std::string phoneName{};
    std::string tabletName{};
    // For views: the orientations this template serves.
    ZellScreenOrientation orientation = ZellScreenOrientation::Everything;
};

namespace detail {
// Replaces the entry of the same name, so registering again does not add a second copy.
inline void PutEntry(std::vector<WindowTemplate>& list, WindowTemplate entry) {
    for (auto& existing : list)
        if (existing.name == entry.name) {
            existing = std::move(entry);
            return;
        }
    list.push_back(std::move(entry));
}
}  // namespace detail

// Registers a window's phone and tablet builders with the engine's templates and adds them to
// `settings` in one step, so the two cannot disagree. `T` is the component on the template's
// root: a view (`AbstractWindowView`) goes to the window list, a window that is its own view
// (`AbstractWindowViewController`) to the view-controller list, anything else to the UI
// templates. A missing builder is an argument error naming the class.
template <class T>
void RegisterWindow(UiSceneSettings& settings, WindowBuilders builders) {
    const base::TypeKey type = WindowTypes::Register<T>();
    if (!builders.phone || !builders.tablet)
        throw base::ArgumentException("window " + type.ShortName() + " has no " +
                                          (builders.phone ? "tablet" : "phone") + " template",
                                      "builders");
    std::string phoneName = builders.phoneName.empty() ? type.ShortName() : std::move(builders.phoneName);
    std::string tabletName = builders.tabletName.empty() ? phoneName + "-tablet" : std::move(builders.tabletName);
    if (phoneName == tabletName)
        throw base::ArgumentException("window " + type.ShortName() + " names its phone and tablet templates alike",
                                      "builders");
    engine::Resources::RegisterTemplate(phoneName, std::move(builders.phone));
    engine::Resources::RegisterTemplate(tabletName, std::move(builders.tablet));

    auto listOf = [](DeviceTemplates& device) -> std::vector<WindowTemplate>& {
        if constexpr (std::is_base_of_v<AbstractWindowViewController, T>) return device.ViewControllers;
        else if constexpr (std::is_base_of_v<AbstractWindowView, T>) return device.Windows;
        else return device.UiTemplates;
    };
    detail::PutEntry(listOf(settings.Phone()), WindowTemplate{std::move(phoneName), type, builders.orientation});
    detail::PutEntry(listOf(settings.Tablet()), WindowTemplate{std::move(tabletName), type, builders.orientation});
}

}  // namespace ui
