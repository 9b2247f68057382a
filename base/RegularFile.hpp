#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <system_error>

#include "base/File.hpp"

namespace base {

namespace detail {

// True the first time this process hands `path` over, so a caller that looks often reports once.
inline bool FirstReportOf(const std::filesystem::path& path) {
    static std::mutex mutex;
    static std::set<std::filesystem::path> reported;
    std::lock_guard lock(mutex);
    return reported.insert(path).second;
}

}  // namespace detail

// Whether a regular file stands at `path`. Anything else (a folder, a FIFO, an entry that cannot
// be looked at) reads as missing and is handed to `damaged` the first time this process meets
// that path, so a caller that looks often reports it once.
inline bool IsRegularFileElseReportOnce(const std::filesystem::path& path,
                                        const std::function<void(const std::filesystem::path&)>& damaged) {
    switch (File::KindOf(path)) {
        case File::EntryKind::RegularFile: return true;
        case File::EntryKind::Missing: return false;
        case File::EntryKind::Directory:
        case File::EntryKind::Other: break;
    }
    if (detail::FirstReportOf(path) && damaged) damaged(path);
    return false;
}

enum class CacheEntryState { Missing, Readable, Damaged };

// What stands at a download cache's entry. Only a regular file of at most `limit` bytes can be
// read; anything else there (a folder, a FIFO, a file over the limit, an entry that cannot be
// looked at) would never be read nor replaced by a download. It is taken out of the way where the
// file system allows: a folder is moved aside beside it (what it holds is kept, nothing in it is
// followed), anything else is removed (a link itself, never what it names). It is handed to
// `damaged` when taken away, else once per path. A cache that meets damage forgets what it
// recorded of the entry (its ETag, version or CRC), so that the next request fetches it again.
inline CacheEntryState ClearDamagedCacheEntry(const std::filesystem::path& path, std::size_t limit,
                                              const std::function<void(const std::filesystem::path&)>& damaged) {
    std::error_code error;
    bool folder = false;
    switch (File::KindOf(path)) {
        case File::EntryKind::Missing: return CacheEntryState::Missing;
        case File::EntryKind::RegularFile: {
            const auto size = std::filesystem::file_size(path, error);
            if (!error && size <= limit) return CacheEntryState::Readable;
            break;
        }
        case File::EntryKind::Directory:
            folder = File::KindOf(path, File::Links::Refuse) == File::EntryKind::Directory;
            break;
        case File::EntryKind::Other: break;
    }
    bool away = false;
    if (folder) away = File::MoveAside(path).has_value();
    else away = std::filesystem::remove(path, error) && !error;
    // Damage that stays is met again at every look.
    if ((away || detail::FirstReportOf(path)) && damaged) damaged(path);
    return CacheEntryState::Damaged;
}

}  // namespace base
