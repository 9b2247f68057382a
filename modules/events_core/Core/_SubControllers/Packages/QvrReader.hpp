#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace events_core {

// Reads packages stored as resource packages: one resource by name hash, streamed from the save
// file without building the package's tables.
class QvrReader {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The resource decoded as UTF-8; empty when there is none.
    std::string GetString(std::uint32_t packageType, std::uint32_t packageId, std::uint32_t hash);
    std::optional<Bytes> GetBytes(std::uint32_t packageType, std::uint32_t packageId, std::uint32_t hash);
    // None for a package not on disk or a resource it lacks; a damaged package is also reported.
    std::optional<Bytes> GetBytesReal(std::uint32_t packageType, std::uint32_t packageId, std::uint32_t hash);
};

}  // namespace events_core
