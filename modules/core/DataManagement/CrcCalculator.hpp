#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "base/Task.hpp"

namespace core {

// CRC-32 as zip, gzip and PNG use it (reflected 0xEDB88320, preset and final xor 0xFFFFFFFF);
// the CRC of no bytes is 0. Downloaded and cached content is accepted or refused by comparing it
// with the value its server announced.
class CrcCalculator {
public:
    CrcCalculator() = delete;

    using Input = std::optional<std::span<const std::uint8_t>>;

    // Files go through one buffer of this size, so a file is never held whole.
    static constexpr std::size_t kFileChunkBytes = 524'288;

    // An absent array is an argument error.
    static std::uint32_t GetCrc(Input data);
    // Continues a CRC: Append(GetCrc(A), B) is the CRC of A followed by B; Append(0, B) = GetCrc(B).
    static std::uint32_t Append(std::uint32_t initial, std::span<const std::uint8_t> bytes);

    // The CRC of the file's whole contents, read on a worker. A missing or unreadable file faults
    // the task with an I/O error; cancellation is checked before every chunk.
    static base::Task<std::uint32_t> GetCrcAsync(const std::filesystem::path& filePath,
                                                 base::CancellationToken cancellationToken = {});
    // The blocking form: waits for GetCrcAsync and raises its error.
    static std::uint32_t GetCrc(const std::filesystem::path& filePath);
};

}  // namespace core
