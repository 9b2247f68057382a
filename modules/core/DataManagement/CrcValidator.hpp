#pragma once

#include <cstdint>
#include <filesystem>

#include "base/Task.hpp"

namespace core {

// Checks a file against the CRC-32 its source announced. 0 is an ordinary value: it is the CRC
// of an empty file.
class CrcValidator {
public:
    CrcValidator() = delete;

    // A read failure faults the task rather than answering false.
    static base::Task<bool> IsFileValidAsync(const std::filesystem::path& filePath, std::uint32_t validCrc);
    static bool IsFileValid(const std::filesystem::path& filePath, std::uint32_t validCrc);
};

}  // namespace core
