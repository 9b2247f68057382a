#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/Schema.hpp"

// The client's wire and disk records. Header-only and free of the rest of the module, so the
// loopback back-end can answer with the very same containers.
namespace qgas {

// The meta record kept beside each cached resource (".qvm").
struct CachedResourceMetaV2 {
    std::optional<std::string> ETag;
    // Seconds after the last access the resource may stay; 0 or less: no expiry.
    std::int32_t ExpirationSeconds = 0;
    // "MM/dd/yyyy HH:mm:ss", UTC.
    std::optional<std::string> LastAccessTimeUtc;
    // CRC-32 of the bytes; 0: not checked.
    std::uint32_t Crc = 0;

    friend bool operator==(const CachedResourceMetaV2&, const CachedResourceMetaV2&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{1, 1};
    static constexpr auto SerializerSchema() {
        using T = CachedResourceMetaV2;
        return serializer::Class("CachedResourceMetaV2", 1, serializer::Field<1>(&T::ETag),
                                 serializer::Field<2>(&T::ExpirationSeconds),
                                 serializer::Field<3>(&T::LastAccessTimeUtc), serializer::Field<4>(&T::Crc));
    }
};

// The CDN list: the content of the coordinator's answer and of the "coord" cache file.
struct CoordContentResponseModelV2 {
    std::optional<std::vector<std::string>> Cdns;

    friend bool operator==(const CoordContentResponseModelV2&, const CoordContentResponseModelV2&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{3, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("CoordContentResponseModelV2", 3,
                                 serializer::Field<1>(&CoordContentResponseModelV2::Cdns));
    }
};

// The answer to GET "coord".
struct CoordResponseModelV2 {
    std::optional<std::vector<std::string>> Errors;
    bool Success = false;
    CoordContentResponseModelV2 Content;

    friend bool operator==(const CoordResponseModelV2&, const CoordResponseModelV2&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{2, 1};
    static constexpr auto SerializerSchema() {
        using T = CoordResponseModelV2;
        return serializer::Class("CoordResponseModelV2", 2, serializer::Field<1>(&T::Errors),
                                 serializer::Field<2>(&T::Success), serializer::Field<3>(&T::Content));
    }
};

// One changed resource of a content answer.
struct ResourceResponseModel {
    std::optional<std::string> ResourceId;
    std::optional<std::string> Etag;
    // Relative to a CDN host.
    std::optional<std::string> Url;
    std::int32_t ExpirationTime = 0;
    std::uint32_t Crc = 0;

    friend bool operator==(const ResourceResponseModel&, const ResourceResponseModel&) = default;

    static constexpr auto SerializerSchema() {
        using T = ResourceResponseModel;
        return serializer::Class("ResourceResponseModel", 5, serializer::Field<1>(&T::ResourceId),
                                 serializer::Field<2>(&T::Etag), serializer::Field<3>(&T::Url),
                                 serializer::Field<4>(&T::ExpirationTime), serializer::Field<5>(&T::Crc));
    }
};

// The answer to POST "content": only the resources whose ETag changed.
struct ResourcesResponseModelV2 {
    std::optional<std::vector<ResourceResponseModel>> Value;

    friend bool operator==(const ResourcesResponseModelV2&, const ResourcesResponseModelV2&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{4, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("ResourcesResponseModelV2", 4, serializer::Field<1>(&ResourcesResponseModelV2::Value));
    }
};

// The body of POST "content": resource id -> cached ETag, or "" when not cached.
struct ResourcesRequest {
    std::optional<std::map<std::string, std::string>> Resources;

    friend bool operator==(const ResourcesRequest&, const ResourcesRequest&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{5, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("ResourcesRequest", 6, serializer::Field<1>(&ResourcesRequest::Resources));
    }
};

using CachedResourceMetaV2GeneratedClass = serializer::GeneratedClassV2<CachedResourceMetaV2>;
using CoordResponseModelV2GeneratedClass = serializer::GeneratedClassV2<CoordResponseModelV2>;
using CoordContentResponseModelV2GeneratedClass = serializer::GeneratedClassV2<CoordContentResponseModelV2>;
using ResourcesResponseModelV2GeneratedClass = serializer::GeneratedClassV2<ResourcesResponseModelV2>;
using ResourceResponseModelGeneratedClass = serializer::GeneratedClassV2<ResourceResponseModel>;
using ResourcesRequestGeneratedClass = serializer::GeneratedClassV2<ResourcesRequest>;

using CachedResourceMetaV2GeneratedContainer = serializer::GeneratedContainerV2<CachedResourceMetaV2>;
using CoordResponseModelV2GeneratedContainer = serializer::GeneratedContainerV2<CoordResponseModelV2>;
using CoordContentResponseModelV2GeneratedContainer = serializer::GeneratedContainerV2<CoordContentResponseModelV2>;
using ResourcesResponseModelV2GeneratedContainer = serializer::GeneratedContainerV2<ResourcesResponseModelV2>;
using ResourcesRequestGeneratedContainer = serializer::GeneratedContainerV2<ResourcesRequest>;

// The module's record types, in their generated order.
struct CodeGen {
    CodeGen() = delete;
    using Classes = std::tuple<CachedResourceMetaV2, CoordResponseModelV2, CoordContentResponseModelV2,
                               ResourcesResponseModelV2, ResourceResponseModel, ResourcesRequest>;
    using Containers = std::tuple<CachedResourceMetaV2, CoordResponseModelV2, CoordContentResponseModelV2,
                                  ResourcesResponseModelV2, ResourcesRequest>;
    static std::vector<std::type_index> GetClasses() { return TypesOf(Classes{}); }
    static std::vector<std::type_index> GetContainers() { return TypesOf(Containers{}); }

private:
    template <class... T>
    static std::vector<std::type_index> TypesOf(std::tuple<T...>) {
        return {std::type_index(typeid(T))...};
    }
};

}  // namespace qgas
