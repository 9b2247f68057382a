#pragma once

#include <optional>
#include <string>

#include "base/Object.hpp"
#include "modules/events_core/Core/Utils/PathFilesUtils.hpp"

namespace events_core {

// One event type's files: its own folder under the syncable root and under the downloadable
// root. Before Initialize every operation fails with "Submodule path is null".
class CommonEventBinaryFilesProvider : public virtual base::Object {
public:
    using Path = PathFilesUtils::Path;
    using Bytes = PathFilesUtils::Bytes;
    using Error = PathFilesUtils::Error;

    // An empty folder name counts as none: the files would otherwise land in the shared root.
    virtual void Initialize(const std::optional<std::string>& moduleDirectory) {
        ModuleDirectory_ = moduleDirectory && !moduleDirectory->empty() ? moduleDirectory : std::nullopt;
    }
    virtual bool IsFileExistsSyncable(const Path& filePath);
    virtual bool IsFileExistsDownloadable(const Path& filePath);
    virtual bool TryGetFileBytesSyncable(const Path& filePath, Bytes& bytes, Error& error);
    virtual bool TryGetFileBytesDownloadable(const Path& filePath, Bytes& bytes, Error& error);
    virtual bool TryRemoveFileSyncable(const Path& filePath, Error& error);
    virtual bool TryRemoveFileDownloadable(const Path& filePath, Error& error);
    virtual bool TrySaveFileSyncable(const Path& filePath, const Bytes& bytes, Error& error);
    virtual bool TrySaveFileDownloadable(const Path& filePath, const Bytes& bytes, Error& error);

    // None before Initialize.
    const std::optional<std::string>& ModuleDirectory() const { return ModuleDirectory_; }

private:
    std::optional<std::string> ModuleDirectory_;
};

}  // namespace events_core
