#include "modules/core/DataManagement/FileBytes.hpp"

#include "base/Exceptions.hpp"
#include "base/File.hpp"

namespace core {

std::optional<std::vector<std::uint8_t>> FileBytes::Read(const std::filesystem::path& file) {
    if (base::File::KindOf(file) == base::File::EntryKind::Missing) return std::nullopt;
    // A folder or a FIFO in the file's place is an error to report, not a missing file.
    auto bytes = base::File::Read(file);
    if (!bytes) throw base::IOException(bytes.error().message);
    return std::move(*bytes);
}

void FileBytes::Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    if (auto written = base::File::WriteAtomically(file, bytes); !written)
        throw base::IOException(written.error().message);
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
