#pragma once

#include <type_traits>

#include "base/Object.hpp"
#include "base/TypeKey.hpp"

namespace core {

// Marks, in editor data, a string field as the path of an asset of class T. Only classes of the
// object hierarchy can be assets; anything else is refused when the mark is written.
template <class T>
class AssetPathAttribute {
    static_assert(std::is_base_of_v<base::Object, T>, "an asset path must name a class derived from base::Object");

public:
    static base::TypeKey TargetType() { return base::TypeKey::Of<T>(); }
};

}  // namespace core
