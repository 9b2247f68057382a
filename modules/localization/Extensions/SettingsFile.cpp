/*
 * Passes the module's text and binary reads on to engine::ContentFile with path, limit and result
 * unchanged. The path is not joined to ContentFolder here.
 */
#include "modules/localization/Extensions/SettingsFile.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"

namespace localization {

base::Result<std::string> ReadSettingsFile(const std::filesystem::path& path, std::size_t limit) {
    return engine::ContentFile::ReadText(path, limit);
}
base::Result<std::vector<std::uint8_t>> ReadBinaryFile(const std::filesystem::path& path, std::size_t limit) {
    return engine::ContentFile::Read(path, limit);
}

std::filesystem::path ContentFolder() { return engine::Application::ContentPath() / "localization"; }

}  // namespace localization
