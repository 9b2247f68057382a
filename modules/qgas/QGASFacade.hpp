#pragma once

#include <string_view>

#include "modules/qgas/Data/QGASData.hpp"
#include "modules/serializer/SerializationFacade.hpp"

namespace qgas {

// The module's serializer facade over its five containers.
class QGASFacade final
    : public serializer::SerializationFacade<QGASFacade, CachedResourceMetaV2, CoordResponseModelV2,
                                             CoordContentResponseModelV2, ResourcesResponseModelV2, ResourcesRequest> {
public:
    static constexpr std::string_view FacadeName = "QGASFacade";
};

}  // namespace qgas
