#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/Result.hpp"

namespace base {

// An open descriptor of a regular file, closed with the object. Its writes go straight to the
// descriptor: nothing is buffered, so a failure is seen by the call that caused it.
class FileHandle {
public:
    FileHandle() = default;
    FileHandle(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const noexcept { return fd_ >= 0; }
    int Descriptor() const noexcept { return fd_; }
    const std::filesystem::path& Path() const noexcept { return path_; }

    // Every byte, or an error naming the file.
    [[nodiscard]] Status Write(std::span<const std::uint8_t> bytes);
    [[nodiscard]] Status Write(std::string_view text);
    // Gives the descriptor up to the caller, who closes it.
    int Release() noexcept;
    // Closes the file; the close's own failure (where a file system reports a lost write) is an
    // error. Closing a closed handle does nothing.
    [[nodiscard]] Status Close();

private:
    int fd_ = -1;
    std::filesystem::path path_;
};

// The one way files that came from outside are opened: whatever is in the profile, a cache or the
// content folder may have been replaced by a folder, a FIFO or a device. Only regular files are
// read or written, and opening never waits (a FIFO would block until a peer opened it), so a
// damaged profile gives an error naming the file, never a hang or an exception.
class File {
public:
    File() = delete;

    // Well above any record or cached resource the game keeps.
    static constexpr std::size_t kDefaultReadLimit = std::size_t{256} << 20;

    enum class Links { Follow, Refuse };
    enum class WriteMode { Truncate, Append };

    enum class EntryKind { Missing, RegularFile, Directory, Other };
    // What stands at `path` (through a link unless `links` refuses them). An entry that cannot be
    // looked at (behind a folder that may not be searched, at the end of a loop of links) is Other:
    // it is there, or may be, so nobody takes it for missing and writes over it.
    static EntryKind KindOf(const std::filesystem::path& path, Links links = Links::Follow);
    // The same, with `unseen` set to the system's reason when the entry could not be looked at, and
    // cleared otherwise: such an Other is no proof that the entry is of the wrong kind.
    static EntryKind KindOf(const std::filesystem::path& path, Links links, std::error_code& unseen);

    [[nodiscard]] static Result<FileHandle> OpenForReading(const std::filesystem::path& path,
                                                           Links links = Links::Follow);
    // Creates the file (with `permissions`) when it is missing.
    [[nodiscard]] static Result<FileHandle> OpenForWriting(const std::filesystem::path& path, WriteMode mode,
                                                           Links links = Links::Follow, mode_t permissions = 0644);

    // The whole file. Fails, naming the file, when it is missing, not a regular file, larger than
    // `limit` or unreadable.
    [[nodiscard]] static Result<std::vector<std::uint8_t>> Read(const std::filesystem::path& path,
                                                                std::size_t limit = kDefaultReadLimit,
                                                                Links links = Links::Follow);
    [[nodiscard]] static Result<std::string> ReadText(const std::filesystem::path& path,
                                                      std::size_t limit = kDefaultReadLimit,
                                                      Links links = Links::Follow);

    // A read stream over the file, for readers that seek through large files (packages).
    [[nodiscard]] static Result<std::unique_ptr<std::istream>> OpenStream(const std::filesystem::path& path);

    // Replaces the file's contents in place: a failure may leave it cut short. For what can be
    // fetched again; records go through WriteAtomically.
    [[nodiscard]] static Status Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    [[nodiscard]] static Status Write(const std::filesystem::path& path, std::string_view text);
    [[nodiscard]] static Status Append(const std::filesystem::path& path, std::string_view text);

    // Writes a temporary file beside `path` and renames it over `path` only once every write and
    // the close succeeded: a failed write (a full disk) leaves the old file as it was and no
    // temporary behind. A folder at `path` is never replaced. Not synced: a rename after a
    // complete write keeps the old or the new file; the save stack syncs its own records.
    [[nodiscard]] static Status WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    [[nodiscard]] static Status WriteAtomically(const std::filesystem::path& path, std::string_view text);

    // Renames whatever stands at `path` (a folder where a record belongs, say) to the first free
    // name of "<path>.damaged", "<path>.damaged-2", ..., so that the record can be made again and
    // nothing that was there is lost. The new name, or an error.
    [[nodiscard]] static Result<std::filesystem::path> MoveAside(const std::filesystem::path& path);
};

}  // namespace base
