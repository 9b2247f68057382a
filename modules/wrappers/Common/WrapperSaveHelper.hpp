#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "modules/core/Time/DateTime.hpp"

namespace wrappers {

// A tiny store of byte values by key: under the game save folder, in "com.quorvanta.wrappers",
// one folder per key holding at most two copies ("0.bytes", "1.bytes"); each write replaces the
// older copy, and a read takes the newest copy that can be read. Failures are reported as
// handled exceptions (source "WrapperSaveHelper") and never raised. Synchronous, no lock: its
// callers use it from the main thread.
class WrapperSaveHelper {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::string_view FolderName = "com.quorvanta.wrappers";

    // The folder of every key.
    static std::filesystem::path SaveFolder();

    // Absent or empty bytes delete the key.
    void Save(std::string_view key, const std::optional<Bytes>& value);
    // The date's packed 64-bit form, little-endian.
    void Save(std::string_view key, const core::DateTime& dateTime);

    // True with no bytes when the key was never saved; true with the newest readable copy;
    // false when no copy could be read.
    [[nodiscard]] bool TryToRead(std::string_view key, std::optional<Bytes>& bytes);
    // True with the zero date when nothing is stored, true with the date of an 8-byte value,
    // false with the zero date otherwise.
    [[nodiscard]] bool TryToRead(std::string_view key, core::DateTime& value);

    // Deletes the key's copies; the folder stays.
    void Delete(std::string_view key);

    // A key names a folder, so an empty key, ".", ".." and keys with a path separator or a NUL
    // are refused ("invalid_value"; reads answer false).
    static bool IsValidKey(std::string_view key);

private:
    static std::filesystem::path GetFileNameToSave(std::string_view key);
};

}  // namespace wrappers
