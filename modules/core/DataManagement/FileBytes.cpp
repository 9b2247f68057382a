#include "modules/core/DataManagement/FileBytes.hpp"

#include <fstream>

#include "base/Exceptions.hpp"

namespace core {

std::optional<std::vector<std::uint8_t>> FileBytes::Read(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw base::IOException("Could not open file '" + file.string() + "'.");
    std::vector<std::uint8_t> bytes;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    if (in.bad()) throw base::IOException("Could not read file '" + file.string() + "'.");
    return bytes;
}

void FileBytes::Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw base::IOException("Could not open file '" + file.string() + "' for writing.");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw base::IOException("Could not write file '" + file.string() + "'.");
}

bool FileBytes::IsContainedKey(std::string_view key) {
    if (key.empty() || key.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path path(key);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& step : path)
        if (step == "..") return false;
    return true;
}

}  // namespace core
