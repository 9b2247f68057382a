#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/TypeKey.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace ui {

// The closed set of window, view and template types the app is built with. Types join it by being
// named in code (opened, registered in a template registry, or registered here); a type name
// arriving from outside (a deep link) can only pick one of them. A type may list the registered
// types it derives from as `using WindowBases = base::TypeList<...>`, so lookups by a base type
// find it.
class WindowTypes {
public:
    struct Info {
        base::TypeKey type;
        bool isWindowController = false;
        bool isViewController = false;
        std::vector<base::TypeKey> bases;
    };

    template <class T>
    static base::TypeKey Register();

    // The registered type of this full name, or an empty key.
    static base::TypeKey Find(std::string_view fullName);
    static const Info* Describe(base::TypeKey type);
    // Whether `type` is `of` or derives from it through declared bases.
    static bool IsA(base::TypeKey type, base::TypeKey of);

private:
    static void Add(Info info);

    template <class... B>
    static std::vector<base::TypeKey> KeysOf(base::TypeList<B...>*) {
        return {Register<B>()...};
    }
};

template <class T>
base::TypeKey WindowTypes::Register() {
    static const base::TypeKey key = [] {
        Info info;
        info.type = base::TypeKey::Of<T>();
        info.isWindowController = std::is_base_of_v<IWindowController, T>;
        info.isViewController = std::is_base_of_v<IWindowViewController, T>;
        if constexpr (requires { typename T::WindowBases; }) {
            info.bases = KeysOf(static_cast<typename T::WindowBases*>(nullptr));
        }
        Add(info);
        return info.type;
    }();
    return key;
}

}  // namespace ui
