#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "base/testing/FileSizeLimit.hpp"

namespace engine::testing {

using FileSizeLimit = base::testing::FileSizeLimit;

// What a damaged profile holds in a file's place.
enum class Damage { Folder, Fifo, Unreadable };

inline std::string_view NameOf(Damage damage) {
    switch (damage) {
        case Damage::Folder: return "folder";
        case Damage::Fifo: return "FIFO";
        case Damage::Unreadable: return "unreadable";
    }
    return "";
}

// Puts `damage` at `path`, replacing what is there. A folder holds a file, so that nothing may
// delete it as an empty one. An unreadable entry is a file nobody may read; root reads such a
// file anyway, so for root it is a link to itself, which no one can open.
inline bool MakeDamaged(const std::filesystem::path& path, Damage damage) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    std::filesystem::create_directories(path.parent_path(), error);
    switch (damage) {
        case Damage::Folder: std::filesystem::create_directories(path / "kept", error); return !error;
        case Damage::Fifo: return ::mkfifo(path.c_str(), 0600) == 0;
        case Damage::Unreadable:
            if (::geteuid() == 0) return ::symlink(path.filename().c_str(), path.c_str()) == 0;
            {
                const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0000);
                if (fd < 0) return false;
                ::close(fd);
            }
            return ::chmod(path.c_str(), 0000) == 0;
    }
    return false;
}

}  // namespace engine::testing
