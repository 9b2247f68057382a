#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace game {

// A reference to a shipped binary file, read on first use and kept. Main thread only.
class RawDataAsset {
public:
    RawDataAsset() = default;
    explicit RawDataAsset(std::filesystem::path path) : _path(std::move(path)) {}
    // Already in memory (tests, generated content).
    explicit RawDataAsset(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}

    // Null when the file cannot be read, is not a regular file or is larger than a package may be.
    const std::vector<std::uint8_t>* Bytes();
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    std::optional<std::vector<std::uint8_t>> _bytes;
    bool _failed = false;
};

}  // namespace game
