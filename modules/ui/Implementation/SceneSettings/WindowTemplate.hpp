#pragma once

#include <string>

#include "base/TypeKey.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"
#include "modules/ui/ZellUI/WindowTypes.hpp"

namespace engine {
class GameObject;
}

namespace ui {

// A template of the registries: the name of a registered template builder, the class of the
// component on the root it builds, and for window views the orientations the view serves.
struct WindowTemplate {
    std::string name;
    base::TypeKey type;
    ZellScreenOrientation orientation = ZellScreenOrientation::Everything;

    template <class T>
    static WindowTemplate Of(std::string name, ZellScreenOrientation orientation = ZellScreenOrientation::Everything) {
        return WindowTemplate{std::move(name), WindowTypes::Register<T>(), orientation};
    }

    // Absent: no name, no type, or a builder that is no longer registered.
    bool IsSet() const;
    explicit operator bool() const { return IsSet(); }
    // Its class is `of` or derives from it.
    bool Matches(base::TypeKey of) const { return IsSet() && WindowTypes::IsA(type, of); }

    // Builds a copy under `parent` and returns the root's component of the template's class, or
    // null (the copy is then destroyed) when the builder made something else.
    engine::GameObject* Instantiate(engine::GameObject* parent) const;

    friend bool operator==(const WindowTemplate&, const WindowTemplate&) = default;
};

}  // namespace ui
