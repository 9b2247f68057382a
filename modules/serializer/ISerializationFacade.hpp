#pragma once

#include "base/Object.hpp"

namespace serializer {

// Marks a module's serializer facade.
class ISerializationFacade : public virtual base::Object {};

}  // namespace serializer
