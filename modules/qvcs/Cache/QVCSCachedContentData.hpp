/*
 * Defines the serializable list of cached relative paths, together with the container type that
 * reads and writes it.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/Schema.hpp"

namespace qvcs {

// The index record: the relative paths that are cached.
struct QVCSCachedContentData {
    // Being optional, it can tell a record that carries no list from one whose list is empty.
    std::optional<std::vector<std::string>> CachedData;

    static constexpr serializer::ContainerAttribute SerializerContainer{1, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("QVCSCachedContentData", 1, serializer::Field<1>(&QVCSCachedContentData::CachedData));
    }
};

using QVCSCachedContentDataGeneratedContainer = serializer::GeneratedContainerV2<QVCSCachedContentData>;

}  // namespace qvcs
