#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace core {

// Whole-file reads and writes for the file-backed providers.
class FileBytes {
public:
    FileBytes() = delete;

    // Nothing when the file does not exist; an I/O error when it exists but cannot be read.
    static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& file);
    // Replaces the file; an I/O error when it cannot be written. The folder must exist.
    static void Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

    // Whether `key` names a file inside a folder: relative, not empty, no ".." step. Keys can
    // come from a server, and one must not reach outside its store's folder.
    static bool IsContainedKey(std::string_view key);
};

}  // namespace core
