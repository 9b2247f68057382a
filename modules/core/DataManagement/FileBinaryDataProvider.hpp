#pragma once

#include <string>

#include "modules/core/DataManagement/FileDataType.hpp"
#include "modules/core/DataManagement/IBinaryDataProvider.hpp"

namespace core {

// Byte files in one folder: the root folder of a FileDataType joined with a subfolder. I/O errors
// become false results; keys that would reach outside the folder are refused the same way.
class FileBinaryDataProvider final : public IBinaryDataProvider {
public:
    // A type outside the enumeration raises "There is no save path for type: <value>".
    FileBinaryDataProvider(FileDataType dataType, const std::string& subfolder);

    [[nodiscard]] bool GetData(std::string_view key, std::optional<Bytes>& data) override;
    // Creates the folder when missing. A path without a folder part writes nothing and fails.
    [[nodiscard]] bool SaveData(std::string_view key, std::span<const std::uint8_t> data) override;
    // A missing file in an existing folder is no error; a missing folder is.
    [[nodiscard]] bool RemoveData(std::string_view key) override;
    std::filesystem::path GetSaveKey(std::string_view key) const override;

    const std::filesystem::path& Folder() const noexcept { return folder_; }

private:
    std::filesystem::path folder_;
};

// gzip of whole byte arrays.
class GZipCompressDataProvider final : public ICompressDataProvider {
public:
    std::optional<Bytes> Compress(std::span<const std::uint8_t> data) const override;
    std::optional<Bytes> Decompress(std::span<const std::uint8_t> data) const override;
};

}  // namespace core
