#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Object.hpp"

namespace localdatastorage {

using Bytes = std::vector<std::uint8_t>;

// One entry of a folder, typed by itself: a link is not the file it points to.
struct DirectoryEntry {
    std::string name;
    // Only regular files are ever the storage's own; anything else is left as it is.
    bool isRegularFile = false;
};

// The file operations the storage is built on. Failures raise base::IOException (or
// base::OperationCanceledException where a token is given). Every member may be called from any
// thread.
class IFileSystem : public virtual base::Object {
public:
    // The entries directly in `directory`; empty when it does not exist.
    virtual std::vector<DirectoryEntry> ListEntries(const std::string& directory) = 0;
    virtual bool DirectoryExists(const std::string& directory) = 0;
    virtual void CreateDirectories(const std::string& directory) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // The whole of a regular file of at most `maxBytes`. A missing file, a link, a folder, a FIFO
    // or any other entry that is not a regular file, and a bigger file, are errors.
    virtual Bytes ReadFile(const std::string& path, std::size_t maxBytes) = 0;
    // Creates or truncates the regular file `path` (never through a link) and writes `bytes`; not
    // yet durable.
    virtual void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
    // Makes a file's contents, or a folder's entries, durable.
    virtual void SyncFile(const std::string& path) = 0;
    virtual void SyncDirectory(const std::string& directory) = 0;
    // A second name for the file `from`; `to` must not exist.
    virtual void Link(const std::string& from, const std::string& to) = 0;
    // Replaces `to` when it exists.
    virtual void Rename(const std::string& from, const std::string& to) = 0;
    // A missing file is not an error.
    virtual void Remove(const std::string& path) = 0;
};

// The machine's own file system.
class RealFileSystem final : public IFileSystem {
public:
    std::vector<DirectoryEntry> ListEntries(const std::string& directory) override;
    bool DirectoryExists(const std::string& directory) override;
    void CreateDirectories(const std::string& directory) override;
    bool FileExists(const std::string& path) override;
    Bytes ReadFile(const std::string& path, std::size_t maxBytes) override;
    void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
    void SyncFile(const std::string& path) override;
    void SyncDirectory(const std::string& directory) override;
    void Link(const std::string& from, const std::string& to) override;
    void Rename(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;
};

}  // namespace localdatastorage
