#include "modules/core/DataManagement/CrcValidator.hpp"

#include "modules/core/DataManagement/CrcCalculator.hpp"

namespace core {

base::Task<bool> CrcValidator::IsFileValidAsync(const std::filesystem::path& filePath, std::uint32_t validCrc) {
    return CrcCalculator::GetCrcAsync(filePath).ContinueWith(
        [validCrc](base::Task<std::uint32_t> crc) { return crc.Result() == validCrc; });
}

bool CrcValidator::IsFileValid(const std::filesystem::path& filePath, std::uint32_t validCrc) {
    return IsFileValidAsync(filePath, validCrc).Result();
}

}  // namespace core
