#pragma once

#include <cstdint>

namespace serializer {

// The 18 header bytes that follow the format version byte, in wire order. Readers use only
// `DescriptionLength`; the other fields are written for tools and ignored on reading.
struct SerializationHeader {
    std::uint16_t PayloadType = 0;
    std::uint16_t PayloadVersion = 0;
    std::uint32_t DescriptionPointer = 0;
    std::uint16_t DescriptionLength = 0;
    std::uint32_t ContentPointer = 0;
    std::uint32_t ContentLength = 0;

    friend bool operator==(const SerializationHeader&, const SerializationHeader&) = default;
};

// The same fields as a plain value, for the second generation of record codecs.
struct SerializationHeaderV2 {
    std::uint16_t PayloadType = 0;
    std::uint16_t PayloadVersion = 0;
    std::uint32_t DescriptionPointer = 0;
    std::uint16_t DescriptionLength = 0;
    std::uint32_t ContentPointer = 0;
    std::uint32_t ContentLength = 0;

    friend bool operator==(const SerializationHeaderV2&, const SerializationHeaderV2&) = default;
};

// Size of the header without the version byte, and the offset at which descriptions start.
inline constexpr std::uint32_t kHeaderSize = 18;
inline constexpr std::uint32_t kDescriptionOffset = 19;
inline constexpr std::uint8_t kFormatVersion = 1;

}  // namespace serializer
