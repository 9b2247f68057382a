#include "modules/core/DataManagement/FileBinaryDataProvider.hpp"

#include "base/Exceptions.hpp"
#include "modules/core/DataManagement/FileBytes.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/core/Utils/GZipUtils.hpp"

namespace core {

namespace {
std::filesystem::path RootOf(FileDataType type) {
    switch (type) {
        case FileDataType::GameSave: return ApplicationUtils::SaveDirectory();
        case FileDataType::GameContent: return ApplicationUtils::GameResources();
        case FileDataType::OpsSave: return ApplicationUtils::OpsSaveDirectory();
        case FileDataType::OpsContent: return ApplicationUtils::OpsResources();
    }
    throw base::ArgumentOutOfRangeException(
        "dataType", "There is no save path for type: " + std::to_string(static_cast<std::int32_t>(type)));
}
}  // namespace

FileBinaryDataProvider::FileBinaryDataProvider(FileDataType dataType, const std::string& subfolder)
    : folder_(RootOf(dataType) / subfolder) {}

std::filesystem::path FileBinaryDataProvider::GetSaveKey(std::string_view key) const { return folder_ / key; }

bool FileBinaryDataProvider::GetData(std::string_view key, std::optional<Bytes>& data) {
    data.reset();
    if (!FileBytes::IsContainedKey(key)) return false;
    try {
        data = FileBytes::Read(GetSaveKey(key));
        return data.has_value();
    } catch (const std::exception&) {
        data.reset();
        return false;
    }
}

bool FileBinaryDataProvider::SaveData(std::string_view key, std::span<const std::uint8_t> data) {
    if (!FileBytes::IsContainedKey(key)) return false;
    const std::filesystem::path file = GetSaveKey(key);
    if (!file.has_parent_path()) return false;
    try {
        std::filesystem::create_directories(file.parent_path());
        FileBytes::Write(file, data);
        return true;
    } catch (const std::exception&) { return false; }
}

bool FileBinaryDataProvider::RemoveData(std::string_view key) {
    if (!FileBytes::IsContainedKey(key)) return false;
    const std::filesystem::path file = GetSaveKey(key);
    std::error_code ec;
    if (!std::filesystem::is_directory(file.parent_path(), ec)) return false;
    std::filesystem::remove(file, ec);
    return !ec;
}

std::optional<ICompressDataProvider::Bytes> GZipCompressDataProvider::Compress(
    std::span<const std::uint8_t> data) const {
    return GZipUtils::Compress(data);
}

std::optional<ICompressDataProvider::Bytes> GZipCompressDataProvider::Decompress(
    std::span<const std::uint8_t> data) const {
    auto result = GZipUtils::DecompressFile(data);
    if (!result) {
        if (result.error().exception) std::rethrow_exception(result.error().exception);
        throw base::FormatException(result.error().message);
    }
    return std::move(*result);
}

}  // namespace core
