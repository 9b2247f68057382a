/*
 * Names the serializer types for the configuration records and groups the three root records
 * behind one facade. Each of the ten records has a generated class, while only the roots, which
 * declare a SerializerContainer, also have a generated container. The facade lists those same
 * roots as template arguments, so a new root record needs both aliases here and a place in that
 * list. The facade passes itself to its base as the first argument, which lets the base refer to
 * the derived type at compile time.
 */
#pragma once

#include <string_view>

#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/SerializationFacade.hpp"

namespace events_core {

using MasterConfigGeneratedClass = serializer::GeneratedClassV2<MasterConfig>;
using MasterConfigEventGeneratedClass = serializer::GeneratedClassV2<MasterConfigEvent>;
using MasterConfigEventMetaGeneratedClass = serializer::GeneratedClassV2<MasterConfigEventMeta>;
using MasterConfigEventPackageGeneratedClass = serializer::GeneratedClassV2<MasterConfigEventPackage>;
using MasterConfigEventAwardGeneratedClass = serializer::GeneratedClassV2<MasterConfigEventAward>;
using MasterConfigEventAvatarGeneratedClass = serializer::GeneratedClassV2<MasterConfigEventAvatar>;
using CdnResponseGeneratedClass = serializer::GeneratedClassV2<CdnResponse>;
using CdnContentGeneratedClass = serializer::GeneratedClassV2<CdnContent>;
using PackagesCachingControllerDataGeneratedClass = serializer::GeneratedClassV2<PackagesCachingControllerData>;
using CachedPackageMetaGeneratedClass = serializer::GeneratedClassV2<CachedPackageMeta>;

using MasterConfigGeneratedContainer = serializer::GeneratedContainerV2<MasterConfig>;
using CdnResponseGeneratedContainer = serializer::GeneratedContainerV2<CdnResponse>;
using PackagesCachingControllerDataGeneratedContainer = serializer::GeneratedContainerV2<PackagesCachingControllerData>;

// The module's serializer facade over its three containers.
class EventsCoreSerializer : public serializer::SerializationFacade<EventsCoreSerializer, MasterConfig, CdnResponse,
                                                                    PackagesCachingControllerData> {
public:
    // Static and constexpr, so the name can be read from the type without creating an object.
    static constexpr std::string_view FacadeName = "EventsCoreSerializer";
};

}  // namespace events_core
