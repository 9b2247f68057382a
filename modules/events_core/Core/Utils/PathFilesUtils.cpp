/*
 * Reads, saves, moves and removes event files under two roots: the syncable one in the ops save
 * directory and the downloadable one in the ops resources. The public methods resolve their path,
 * mostly through Full, and pass it to the shared internal helpers, which do the disk work. A
 * downloadable file is first checked with ExistsDownloadable, which may delete a damaged entry,
 * while syncable entries are only reported. Failure is told by a false result with error set;
 * success resets error.
 */
#include "modules/events_core/Core/Utils/PathFilesUtils.hpp"

#include <unistd.h>

#include <system_error>

#include "base/File.hpp"
#include "base/RegularFile.hpp"
#include "engine/core/Debug.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/events_core/Core/Utils/EventsCoreConstants.hpp"

namespace events_core {

namespace fs = std::filesystem;

namespace {

// Covers both an absent path and an empty one; the callers dereference only after this test.
bool Empty(const PathFilesUtils::Path& path) { return !path || path->empty(); }

// The full path of a two-argument operation, or the error that stops it.
std::optional<fs::path> Full(const fs::path& opsRoot, const PathFilesUtils::Path& submodule,
                             const PathFilesUtils::Path& file, PathFilesUtils::Error& error) {
    // The submodule is tested first, so its error is the one given when both are absent.
    if (!submodule) {
        error = PathFilesUtils::SubmodulePathIsNull;
        return std::nullopt;
    }
    if (!file) {
        error = PathFilesUtils::FilePathIsNull;
        return std::nullopt;
    }
    return opsRoot / *submodule / *file;
}

// The single-path form: the caller has already chosen the root, so only the file can be absent.
std::optional<fs::path> Full(const fs::path& root, const PathFilesUtils::Path& file, PathFilesUtils::Error& error) {
    if (!file) {
        error = PathFilesUtils::FilePathIsNull;
        return std::nullopt;
    }
    return root / *file;
}

// A folder, FIFO or unreadable entry in a file's place reads as missing, so the next save
// replaces it; it is named once, not at every look.
bool Exists(const fs::path& path) {
    return base::IsRegularFileElseReportOnce(path, [](const fs::path& damaged) {
        engine::Debug::LogError("events: " + damaged.string() + " is not a readable file; it is treated as missing");
    });
}

// A downloaded file's place holding what can't be read (a folder, a FIFO, a file over the read
// limit) would never be read nor replaced: it is taken out of the way and reads as missing, so
// the download that follows fetches the file again and can write it.
bool ExistsDownloadable(const fs::path& path) {
    const auto state = base::ClearDamagedCacheEntry(path, base::File::kDefaultReadLimit, [](const fs::path& damaged) {
        engine::Debug::LogError("events: " + damaged.string() +
                                " is not a readable file; it is taken away and downloaded again");
    });
    // Only a readable entry counts as existing; every other state reads as missing.
    return state == base::CacheEntryState::Readable;
}

}  // namespace

fs::path PathFilesUtils::GetRootDirectorySyncable() {
    return core::ApplicationUtils::OpsSaveDirectory() / Constants::Path::ModuleDirectory;
}
// The submodule takes the place of the module directory instead of being nested inside it, so the
// two overloads name sibling folders.
fs::path PathFilesUtils::GetRootDirectorySyncable(const std::string& submodulePath) {
    return core::ApplicationUtils::OpsSaveDirectory() / submodulePath;
}
fs::path PathFilesUtils::GetRootDirectoryDownloadable() {
    return core::ApplicationUtils::OpsResources() / Constants::Path::ModuleDirectory;
}
fs::path PathFilesUtils::GetRootDirectoryDownloadable(const std::string& submodulePath) {
    return core::ApplicationUtils::OpsResources() / submodulePath;
}

bool PathFilesUtils::IsFileExistsSyncable(const Path& filePath) {
    // An absent or empty path answers false without touching the disk.
    return !Empty(filePath) && Exists(GetRootDirectorySyncable() / *filePath);
}
bool PathFilesUtils::IsFileExistsSyncable(const Path& submodulePath, const Path& filePath) {
    return !Empty(submodulePath) && !Empty(filePath) && Exists(GetRootDirectorySyncable(*submodulePath) / *filePath);
}
bool PathFilesUtils::IsFileExistsDownloadable(const Path& filePath) {
    // More than a query: a damaged entry at this path is removed from disk while it is being
    // checked.
    return !Empty(filePath) && ExistsDownloadable(GetRootDirectoryDownloadable() / *filePath);
}
bool PathFilesUtils::IsFileExistsDownloadable(const Path& submodulePath, const Path& filePath) {
    return !Empty(submodulePath) && !Empty(filePath) &&
           ExistsDownloadable(GetRootDirectoryDownloadable(*submodulePath) / *filePath);
}

bool PathFilesUtils::TryGetFileBytesSyncable(const Path& filePath, Bytes& bytes, Error& error) {
    const auto full = Full(GetRootDirectorySyncable(), filePath, error);
    // When Full fails it has already set error, so the short circuit only has to return false.
    return full && TryGetFileBytesInternal(*full, bytes, error);
}
bool PathFilesUtils::TryGetFileBytesSyncable(const Path& submodulePath, const Path& filePath, Bytes& bytes,
                                             Error& error) {
    // Starts from the ops directory itself because Full adds the submodule; this gives the same
    // folder as GetRootDirectorySyncable(submodulePath).
    const auto full = Full(core::ApplicationUtils::OpsSaveDirectory(), submodulePath, filePath, error);
    return full && TryGetFileBytesInternal(*full, bytes, error);
}
bool PathFilesUtils::TryGetFileBytesDownloadable(const Path& filePath, Bytes& bytes, Error& error) {
    const auto full = Full(GetRootDirectoryDownloadable(), filePath, error);
    if (!full) return false;
    // Runs before the shared read so that a damaged entry is cleared here. The check inside
    // TryGetFileBytesInternal would only report it and leave it in place, blocking the next
    // download.
    if (!ExistsDownloadable(*full)) {
        error = FileNotExists;
        return false;
    }
    return TryGetFileBytesInternal(*full, bytes, error);
}
bool PathFilesUtils::TryGetFileBytesDownloadable(const Path& submodulePath, const Path& filePath, Bytes& bytes,
                                                 Error& error) {
    const auto full = Full(core::ApplicationUtils::OpsResources(), submodulePath, filePath, error);
    if (!full) return false;
    if (!ExistsDownloadable(*full)) {
        error = FileNotExists;
        return false;
    }
    return TryGetFileBytesInternal(*full, bytes, error);
}

bool PathFilesUtils::TrySaveFileSyncable(const Path& filePath, const Bytes& bytes, Error& error) {
    const auto full = Full(GetRootDirectorySyncable(), filePath, error);
    return full && TrySaveFileInternal(*full, bytes, error);
}
bool PathFilesUtils::TrySaveFileSyncable(const Path& submodulePath, const Path& filePath, const Bytes& bytes,
                                         Error& error) {
    const auto full = Full(core::ApplicationUtils::OpsSaveDirectory(), submodulePath, filePath, error);
    return full && TrySaveFileInternal(*full, bytes, error);
}
// A download replaces whatever damage stands in its file's place.
bool PathFilesUtils::TrySaveFileDownloadable(const Path& filePath, const Bytes& bytes, Error& error) {
    const auto full = Full(GetRootDirectoryDownloadable(), filePath, error);
    // Called for its clearing effect; the result does not matter, since a missing file is about to
    // be written anyway. It has to come before the save, because a file cannot be renamed over a
    // folder.
    if (full) ExistsDownloadable(*full);
    return full && TrySaveFileInternal(*full, bytes, error);
}
bool PathFilesUtils::TrySaveFileDownloadable(const Path& submodulePath, const Path& filePath, const Bytes& bytes,
                                             Error& error) {
    const auto full = Full(core::ApplicationUtils::OpsResources(), submodulePath, filePath, error);
    if (full) ExistsDownloadable(*full);
    return full && TrySaveFileInternal(*full, bytes, error);
}

bool PathFilesUtils::TryRemoveFileSyncable(const Path& filePath, Error& error) {
    const auto full = Full(GetRootDirectorySyncable(), filePath, error);
    // Removal does not check for the file first, as a missing one is no error for
    // TryRemoveFileInternal.
    return full && TryRemoveFileInternal(*full, error);
}
bool PathFilesUtils::TryRemoveFileSyncable(const Path& submodulePath, const Path& filePath, Error& error) {
    const auto full = Full(core::ApplicationUtils::OpsSaveDirectory(), submodulePath, filePath, error);
    return full && TryRemoveFileInternal(*full, error);
}
bool PathFilesUtils::TryRemoveFileDownloadable(const Path& filePath, Error& error) {
    const auto full = Full(GetRootDirectoryDownloadable(), filePath, error);
    return full && TryRemoveFileInternal(*full, error);
}
bool PathFilesUtils::TryRemoveFileDownloadable(const Path& submodulePath, const Path& filePath, Error& error) {
    const auto full = Full(core::ApplicationUtils::OpsResources(), submodulePath, filePath, error);
    return full && TryRemoveFileInternal(*full, error);
}

// Moves a file within the module's own downloadable root by copying it and then deleting the
// source. An existing destination is overwritten.
bool PathFilesUtils::TryMoveDownloadable(const Path& subPathFrom, const Path& subPathTo, Error& error) {
    if (!subPathFrom || !subPathTo) {
        error = FilePathIsNull;
        return false;
    }
    const fs::path from = GetRootDirectoryDownloadable() / *subPathFrom;
    const fs::path to = GetRootDirectoryDownloadable() / *subPathTo;
    // Uses the check that only reports, so a damaged source stays where it is and the move fails
    // with its path in the error.
    if (!Exists(from)) {
        error = "from file not exists. path: '" + from.string() + "'";
        return false;
    }
    // Makes the destination's parent folder, which the copy does not create by itself.
    if (!CreateDirectory(to, error)) return false;
    // Clears a folder or other damage from the destination, which the copy could not overwrite.
    ExistsDownloadable(to);
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    // The source goes only after a complete copy, so a failed copy loses nothing. If the removal
    // fails, the move reports failure although both files exist. The same ec serves both steps and
    // carries the error of the one that failed.
    if (!ec) fs::remove(from, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    error.reset();
    return true;
}

bool PathFilesUtils::TryRemoveDirectoryDownloadable(const Path& path, Error& error) {
    // An empty path would name the whole downloadable root: refused.
    if (Empty(path)) {
        error = DirectoryIsNullOrEmpty;
        return false;
    }
    const fs::path full = GetRootDirectoryDownloadable() / *path;
    std::error_code ec;
    // A folder that does not exist counts as removed. After an error, part of the content may
    // already be gone.
    fs::remove_all(full, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    error.reset();
    return true;
}

// Creates the folder that will hold fullPath, not fullPath itself: for "a/b/c.bin" it makes "a/b".
// A bare "c.bin" has no parent and is refused.
bool PathFilesUtils::CreateDirectory(const fs::path& fullPath, Error& error) {
    const fs::path directory = fullPath.parent_path();
    if (directory.empty()) {
        error = DirectoryIsNullOrEmpty;
        return false;
    }
    std::error_code ec;
    // Folders that already exist are no error, so this can run before each save.
    fs::create_directories(directory, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    error.reset();
    return true;
}

// Callers must go by the result: bytes is cleared when the read fails but keeps its earlier
// content when the file is missing.
bool PathFilesUtils::TryGetFileBytesInternal(const fs::path& path, Bytes& bytes, Error& error) {
    if (!Exists(path)) {
        error = FileNotExists;
        return false;
    }
    // A FIFO or a device in the file's place is refused at once, never waited on.
    auto read = base::File::Read(path);
    if (!read) {
        bytes.clear();
        error = read.error().message;
        return false;
    }
    bytes = std::move(*read);
    error.reset();
    return true;
}

bool PathFilesUtils::TrySaveFileInternal(const fs::path& path, const Bytes& bytes, Error& error) {
    // The folder has to exist before the write, since the temporary file is placed in it too.
    if (!CreateDirectory(path, error)) return false;
    // Written beside the target and renamed over it, so a failed write never leaves half a file.
    if (auto written = base::File::WriteAtomically(path, bytes); !written) {
        error = written.error().message;
        return false;
    }
    error.reset();
    return true;
}

bool PathFilesUtils::TryRemoveFileInternal(const fs::path& path, Error& error) {
    std::error_code ec;
    // Removing a file that is not there sets no error and so succeeds, which makes repeated calls
    // harmless. A folder that still has content does set one.
    fs::remove(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    error.reset();
    return true;
}

}  // namespace events_core
