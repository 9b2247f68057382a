#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace events_core {

// The framework's file operations on its two roots: the syncable one (player data, under the
// operations save folder) and the downloadable one (configuration and packages, under the
// operations content folder). They never raise: a failure is false with one of the fixed texts
// below or the caught error's message.
class PathFilesUtils {
public:
    PathFilesUtils() = delete;

    using Path = std::optional<std::string>;
    using Bytes = std::vector<std::uint8_t>;
    using Error = std::optional<std::string>;

    static constexpr const char* SubmodulePathIsNull = "Submodule path is null";
    static constexpr const char* FilePathIsNull = "File path is null";
    static constexpr const char* FileNotExists = "File not exists";
    static constexpr const char* DirectoryIsNullOrEmpty = "Directory is null or empty";
    static constexpr const char* FileForMoveNotExists = "file for move not exists";

    static std::filesystem::path GetRootDirectorySyncable();
    static std::filesystem::path GetRootDirectorySyncable(const std::string& submodulePath);
    static std::filesystem::path GetRootDirectoryDownloadable();
    static std::filesystem::path GetRootDirectoryDownloadable(const std::string& submodulePath);

    static bool IsFileExistsSyncable(const Path& filePath);
    static bool IsFileExistsSyncable(const Path& submodulePath, const Path& filePath);
    static bool IsFileExistsDownloadable(const Path& filePath);
    static bool IsFileExistsDownloadable(const Path& submodulePath, const Path& filePath);

    static bool TryGetFileBytesSyncable(const Path& filePath, Bytes& bytes, Error& error);
    static bool TryGetFileBytesSyncable(const Path& submodulePath, const Path& filePath, Bytes& bytes, Error& error);
    static bool TryGetFileBytesDownloadable(const Path& filePath, Bytes& bytes, Error& error);
    static bool TryGetFileBytesDownloadable(const Path& submodulePath, const Path& filePath, Bytes& bytes,
                                            Error& error);

    static bool TrySaveFileSyncable(const Path& filePath, const Bytes& bytes, Error& error);
    static bool TrySaveFileSyncable(const Path& submodulePath, const Path& filePath, const Bytes& bytes, Error& error);
    static bool TrySaveFileDownloadable(const Path& filePath, const Bytes& bytes, Error& error);
    static bool TrySaveFileDownloadable(const Path& submodulePath, const Path& filePath, const Bytes& bytes,
                                        Error& error);

    static bool TryRemoveFileSyncable(const Path& filePath, Error& error);
    static bool TryRemoveFileSyncable(const Path& submodulePath, const Path& filePath, Error& error);
    static bool TryRemoveFileDownloadable(const Path& filePath, Error& error);
    static bool TryRemoveFileDownloadable(const Path& submodulePath, const Path& filePath, Error& error);

    static bool TryMoveDownloadable(const Path& subPathFrom, const Path& subPathTo, Error& error);
    // A null or empty path is refused ("Directory is null or empty"); a missing folder counts as
    // removed.
    static bool TryRemoveDirectoryDownloadable(const Path& path, Error& error);
    // Creates the folder that holds `fullPath`.
    static bool CreateDirectory(const std::filesystem::path& fullPath, Error& error);

    static bool TryGetFileBytesInternal(const std::filesystem::path& path, Bytes& bytes, Error& error);
    static bool TrySaveFileInternal(const std::filesystem::path& path, const Bytes& bytes, Error& error);
    static bool TryRemoveFileInternal(const std::filesystem::path& path, Error& error);
};

}  // namespace events_core
