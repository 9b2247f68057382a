/*
 * Forwards each file operation to PathFilesUtils with the event type's own folder added, so
 * callers give only paths inside it. The folder is passed on even when it is none, and nothing is
 * checked or cached here.
 */
#include "modules/events_core/Core/_Event/CommonEventBinaryFilesProvider.hpp"

namespace events_core {

// There is no error to fill, so false alone can't tell a missing file from a folder that was never
// set.
bool CommonEventBinaryFilesProvider::IsFileExistsSyncable(const Path& filePath) {
    return PathFilesUtils::IsFileExistsSyncable(ModuleDirectory_, filePath);
}
bool CommonEventBinaryFilesProvider::IsFileExistsDownloadable(const Path& filePath) {
    return PathFilesUtils::IsFileExistsDownloadable(ModuleDirectory_, filePath);
}
bool CommonEventBinaryFilesProvider::TryGetFileBytesSyncable(const Path& filePath, Bytes& bytes, Error& error) {
    return PathFilesUtils::TryGetFileBytesSyncable(ModuleDirectory_, filePath, bytes, error);
}
bool CommonEventBinaryFilesProvider::TryGetFileBytesDownloadable(const Path& filePath, Bytes& bytes, Error& error) {
    return PathFilesUtils::TryGetFileBytesDownloadable(ModuleDirectory_, filePath, bytes, error);
}
bool CommonEventBinaryFilesProvider::TryRemoveFileSyncable(const Path& filePath, Error& error) {
    return PathFilesUtils::TryRemoveFileSyncable(ModuleDirectory_, filePath, error);
}
bool CommonEventBinaryFilesProvider::TryRemoveFileDownloadable(const Path& filePath, Error& error) {
    return PathFilesUtils::TryRemoveFileDownloadable(ModuleDirectory_, filePath, error);
}
// CommonEventDataProviderBase::Save reports a false from here with this error and keeps its record
// in memory.
bool CommonEventBinaryFilesProvider::TrySaveFileSyncable(const Path& filePath, const Bytes& bytes, Error& error) {
    return PathFilesUtils::TrySaveFileSyncable(ModuleDirectory_, filePath, bytes, error);
}
bool CommonEventBinaryFilesProvider::TrySaveFileDownloadable(const Path& filePath, const Bytes& bytes, Error& error) {
    return PathFilesUtils::TrySaveFileDownloadable(ModuleDirectory_, filePath, bytes, error);
}

}  // namespace events_core
