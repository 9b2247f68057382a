/*
 * Holds the module name used in error reports and two separate numberings for its serialized
 * records, one for payload types and one for classes.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace qgas {

// The module's identity and the numbers of its containers.
struct Constants {
    Constants() = delete;

    static constexpr std::string_view ModuleName = "QGAS";
    static constexpr std::string_view PackageVersion = "1.7.0";

    // Payload types.
    struct SerializerContainer {
        static constexpr std::uint16_t CachedResourceMeta = 1;
        static constexpr std::uint16_t CoordResponseModel = 2;
        static constexpr std::uint16_t CoordContentResponseModel = 3;
        static constexpr std::uint16_t ResourcesResponseModel = 4;
        static constexpr std::uint16_t ResourcesRequest = 5;
    };
    // Class ids.
    struct SerializerClass {
        static constexpr std::uint8_t CachedResourceMeta = 1;
        static constexpr std::uint8_t CoordResponseModel = 2;
        static constexpr std::uint8_t CoordContentResponseModel = 3;
        static constexpr std::uint8_t ResourcesResponseModel = 4;
        // Has a class id but no payload type of its own, which shifts the next entry:
        // ResourcesRequest is class 6 but payload type 5, so the two sets are not interchangeable.
        static constexpr std::uint8_t ResourceResponseModel = 5;
        static constexpr std::uint8_t ResourcesRequest = 6;
    };
};

}  // namespace qgas
