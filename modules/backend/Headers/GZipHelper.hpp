#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace backend {

// gzip (RFC 1952) of request and response bodies.
class GZipHelper {
public:
    GZipHelper() = delete;

    using Bytes = std::vector<std::uint8_t>;
    // A decompressed body never grows past this: a small hostile answer cannot fill memory.
    static constexpr std::size_t kMaxDecompressedBytes = std::size_t{64} << 20;

    // Nothing in, nothing out; an empty input gives the gzip stream of an empty payload.
    static std::optional<Bytes> Compress(const std::optional<Bytes>& data);
    // Absent or empty input gives nothing. Input that is no valid gzip stream, or that inflates
    // past `maxBytes` (at most kMaxDecompressedBytes), raises an invalid-operation error.
    static std::optional<Bytes> Decompress(const std::optional<Bytes>& data,
                                           std::size_t maxBytes = kMaxDecompressedBytes);
};

}  // namespace backend
