#include "modules/qvr/QVRHeaders.hpp"

#include <cstring>

namespace qvr {

namespace {
template <class T>
T Read(std::span<const std::uint8_t> bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}
}  // namespace

std::optional<QVRFileHeader> QVRFileHeader::Decode(std::span<const std::uint8_t> bytes) noexcept {
    if (bytes.size() < Size) return std::nullopt;
    QVRFileHeader h;
    h.resource_definition = Read<std::uint16_t>(bytes, 0);
    h.format_verison = Read<std::uint16_t>(bytes, 2);
    h.data_type = bytes[4];
    h.categories_count = Read<std::uint32_t>(bytes, 5);
    h.resources_count = Read<std::uint32_t>(bytes, 9);
    return h;
}

std::optional<QVRCategoryHeader> QVRCategoryHeader::Decode(std::span<const std::uint8_t> bytes) noexcept {
    if (bytes.size() < Size) return std::nullopt;
    QVRCategoryHeader h;
    h.hash_name = Read<std::uint32_t>(bytes, 0);
    h.count = Read<std::uint16_t>(bytes, 4);
    return h;
}

std::optional<QVRResourceHeader> QVRResourceHeader::Decode(std::span<const std::uint8_t> bytes) noexcept {
    if (bytes.size() < Size) return std::nullopt;
    QVRResourceHeader h;
    h.hash_name = Read<std::uint32_t>(bytes, 0);
    h.offset = Read<std::uint32_t>(bytes, 4);
    h.length = Read<std::uint32_t>(bytes, 8);
    return h;
}

}  // namespace qvr
