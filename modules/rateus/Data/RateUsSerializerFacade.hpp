#pragma once

#include <string_view>

#include "modules/rateus/Data/RateUsData.hpp"
#include "modules/serializer/SerializationFacade.hpp"

namespace rateus {

// The module's serializer facade: containers of the rate-us record only.
class RateUsSerializerFacade final : public serializer::SerializationFacade<RateUsSerializerFacade, RateUsData> {
public:
    static constexpr std::string_view FacadeName = "RateUsSerializerFacade";
};

}  // namespace rateus
