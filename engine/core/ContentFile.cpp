#include "engine/core/ContentFile.hpp"

#include "base/File.hpp"
#include "engine/core/Application.hpp"

namespace engine {

// Content goes through the same opening as every other outside file: a FIFO or a device in a
// content file's place must not block start-up.
base::Result<std::vector<std::uint8_t>> ContentFile::Read(const std::filesystem::path& file, std::size_t limit) {
    return base::File::Read(file, limit);
}

base::Result<std::string> ContentFile::ReadText(const std::filesystem::path& file, std::size_t limit) {
    return base::File::ReadText(file, limit);
}

std::optional<std::filesystem::path> ContentFile::Inside(const std::filesystem::path& root, std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    const std::filesystem::path path(relative);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return std::nullopt;
    for (const auto& step : path)
        if (step == "..") return std::nullopt;
    return root / path;
}

std::filesystem::path ContentFile::StreamingAssetsPath() { return Application::ContentPath() / "streaming"; }

base::Result<std::vector<std::uint8_t>> ContentFile::ReadStreamingAsset(std::string_view relative, std::size_t limit) {
    // Backslashes would be plain characters here but separators where the packs were authored.
    if (relative.find('\\') != std::string_view::npos) return base::Fail("refused streaming asset path");
    const auto path = Inside(StreamingAssetsPath(), relative);
    if (!path) return base::Fail("refused streaming asset path");
    return Read(*path, limit);
}

}  // namespace engine
