#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/Result.hpp"

namespace core {

// gzip (RFC 1952, deflate) on byte arrays. An absent array (`std::nullopt`) stands for no data.
class GZipUtils {
public:
    GZipUtils() = delete;

    using Bytes = std::vector<std::uint8_t>;
    using Input = std::optional<std::span<const std::uint8_t>>;

    static constexpr std::size_t kDefaultMaxDecompressedBytes = std::size_t{64} * 1024 * 1024;

    // One gzip member at the library's default level; nothing in, nothing out. Raises only what
    // the library raises (out of memory).
    static std::optional<Bytes> Compress(Input data);

    // The bytes of every gzip member in `data`, or nothing for absent or empty input. Corrupt or
    // truncated data, and output past `MaxDecompressedBytes`, give a failed result.
    [[nodiscard]] static base::Result<std::optional<Bytes>> DecompressFile(Input data);
    [[nodiscard]] static base::Result<std::optional<Bytes>> DecompressWeb(Input data);

    // The most bytes a decompression may produce, so a small hostile input cannot exhaust
    // memory. Thread-safe.
    static std::size_t MaxDecompressedBytes();
    static void SetMaxDecompressedBytes(std::size_t limit);
};

}  // namespace core
