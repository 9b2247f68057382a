#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <set>

#include "base/File.hpp"

namespace base {

// Whether a regular file stands at `path`. Anything else there (a folder, a FIFO, an entry that
// cannot be looked at) reads as missing and is handed to `damaged` the first time this process
// meets that path, so a caller that looks often reports it once.
inline bool IsRegularFileElseReportOnce(const std::filesystem::path& path,
                                        const std::function<void(const std::filesystem::path&)>& damaged) {
    switch (File::KindOf(path)) {
        case File::EntryKind::RegularFile: return true;
        case File::EntryKind::Missing: return false;
        case File::EntryKind::Directory:
        case File::EntryKind::Other: break;
    }
    static std::mutex mutex;
    static std::set<std::filesystem::path> reported;
    bool first = false;
    {
        std::lock_guard lock(mutex);
        first = reported.insert(path).second;
    }
    if (first && damaged) damaged(path);
    return false;
}

}  // namespace base
