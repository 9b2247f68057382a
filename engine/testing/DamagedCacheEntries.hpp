#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/testing/DamagedEntries.hpp"

namespace engine::testing {

// What a damaged device leaves at a download cache's entry: a folder that holds a file, a FIFO,
// or a file over the size a cache reads.
enum class CacheDamage { Folder, Fifo, Oversized };

inline constexpr CacheDamage kCacheDamages[] = {CacheDamage::Folder, CacheDamage::Fifo, CacheDamage::Oversized};

inline std::string_view NameOf(CacheDamage damage) {
    switch (damage) {
        case CacheDamage::Folder: return "folder";
        case CacheDamage::Fifo: return "FIFO";
        case CacheDamage::Oversized: return "oversized file";
    }
    return "";
}

// Puts `damage` at `path`, replacing what is there. The oversized file is sparse (`limit` + 1
// bytes that take no room on the disk).
inline bool MakeDamaged(const std::filesystem::path& path, CacheDamage damage, std::uintmax_t limit) {
    switch (damage) {
        case CacheDamage::Folder: return MakeDamaged(path, Damage::Folder);
        case CacheDamage::Fifo: return MakeDamaged(path, Damage::Fifo);
        case CacheDamage::Oversized: {
            std::error_code error;
            std::filesystem::remove_all(path, error);
            std::filesystem::create_directories(path.parent_path(), error);
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) return false;
            const bool sized = ::ftruncate(fd, static_cast<off_t>(limit + 1)) == 0;
            ::close(fd);
            return sized;
        }
    }
    return false;
}

}  // namespace engine::testing
