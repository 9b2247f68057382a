#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Result.hpp"

namespace localization {

// Whole-file reads of settings assets and language files, refusing anything above `limit`.
[[nodiscard]] base::Result<std::string> ReadSettingsFile(const std::filesystem::path& path,
                                                         std::size_t limit = 16u << 20);
[[nodiscard]] base::Result<std::vector<std::uint8_t>> ReadBinaryFile(const std::filesystem::path& path,
                                                                     std::size_t limit = 16u << 20);

// The shipped settings folder of this module: <content>/localization.
std::filesystem::path ContentFolder();

}  // namespace localization
