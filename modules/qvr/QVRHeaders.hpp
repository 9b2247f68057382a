#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace qvr {

// The fixed records of a package, decoded from their exact little-endian byte images.

struct QVRFileHeader {
    static constexpr std::size_t Size = 13;
    std::uint16_t resource_definition = 0;
    std::uint16_t format_verison = 0;
    std::uint8_t data_type = 0;
    std::uint32_t categories_count = 0;
    std::uint32_t resources_count = 0;

    // Null when fewer than 13 bytes are given.
    static std::optional<QVRFileHeader> Decode(std::span<const std::uint8_t> bytes) noexcept;
};

struct QVRHeaderBase {
    std::uint32_t hash_name = 0;
};

struct QVRCategoryHeader : QVRHeaderBase {
    static constexpr std::size_t Size = 6;
    std::uint16_t count = 0;

    static std::optional<QVRCategoryHeader> Decode(std::span<const std::uint8_t> bytes) noexcept;
};

struct QVRResourceHeader : QVRHeaderBase {
    static constexpr std::size_t Size = 12;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;

    static std::optional<QVRResourceHeader> Decode(std::span<const std::uint8_t> bytes) noexcept;
};

}  // namespace qvr
