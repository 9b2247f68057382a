#pragma once

#include <cstdint>
#include <string_view>

namespace qvr {

struct Constants {
    Constants() = delete;
    // Magic and format version at the start of every package.
    static constexpr std::uint16_t QvrResourceDefinition = 2020;
    static constexpr std::uint16_t QvrFormatVersion = 1000;
    // The resource under which a packed folder lists its own contents.
    static constexpr std::string_view QvrContentName = "qvr_content";
    // The most categories or resources a header may count: the format's counts are signed.
    static constexpr std::uint32_t MaxCount = 0x7FFFFFFF;
};

// Only the numeric value is stored, in one byte of the header; readers test for 2 alone.
enum class QVRDataType : std::int32_t { TYPE_UNCOMPRESSED = 1, TYPE_COMPRESSED = 2 };

}  // namespace qvr
