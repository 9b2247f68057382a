#include "base/File.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ext/stdio_filebuf.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

namespace base {
namespace {

std::string Named(const std::filesystem::path& file) { return "'" + file.string() + "'"; }

std::string ErrnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

std::unexpected<Error> Failed(std::string_view what, const std::filesystem::path& file, int code) {
    auto failed = Fail("cannot " + std::string(what) + " " + Named(file) + ": " + ErrnoText(code));
    failed.error().code = std::error_code(code, std::generic_category());
    return failed;
}

std::unexpected<Error> NotRegular(std::string_view what, const std::filesystem::path& file) {
    return Fail("cannot " + std::string(what) + " " + Named(file) + ": not a regular file");
}

// Why an open failed: a FIFO without a peer, a folder or a link refused reads as what it is. An
// entry that cannot even be looked at keeps the system's reason.
std::unexpected<Error> OpenFailed(std::string_view what, const std::filesystem::path& file, File::Links links,
                                  int code) {
    std::error_code unseen;
    const File::EntryKind kind = File::KindOf(file, links, unseen);
    if (unseen) return Failed("open", file, code);
    if (kind != File::EntryKind::Missing && kind != File::EntryKind::RegularFile) return NotRegular(what, file);
    if (code == ELOOP && links == File::Links::Refuse) return NotRegular(what, file);
    return Failed("open", file, code);
}

// Opened without waiting, then checked on the descriptor itself, so an entry swapped in between
// a look and the open is caught too. Never a controlling terminal, never inherited by children.
Result<FileHandle> Open(const std::filesystem::path& path, int flags, File::Links links, mode_t permissions,
                        std::string_view what) {
    flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (links == File::Links::Refuse) flags |= O_NOFOLLOW;
    int fd;
    do fd = ::open(path.c_str(), flags, permissions);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return OpenFailed(what, path, links, errno);
    FileHandle handle(fd, path);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Failed(what, path, errno);
    if (!S_ISREG(info.st_mode)) return NotRegular(what, path);
    // A regular file never blocks; its later reads and writes are ordinary ones.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return handle;
}

template <class Out>
Result<Out> ReadAll(const std::filesystem::path& path, std::size_t limit, File::Links links) {
    auto handle = File::OpenForReading(path, links);
    if (!handle) return std::unexpected(std::move(handle.error()));
    const auto tooLarge = [&] {
        return Fail("cannot read " + Named(path) + ": larger than " + std::to_string(limit) + " bytes");
    };
    struct stat info {};
    if (::fstat(handle->Descriptor(), &info) != 0) return Failed("read", path, errno);
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return tooLarge();
    // The size read is what the file holds now; one byte past the limit tells a file that grew.
    Out data(std::min(static_cast<std::size_t>(info.st_size), limit) + 1, {});
    std::size_t filled = 0;
    while (true) {
        if (filled == data.size()) {
            if (filled > limit) return tooLarge();
            data.resize(std::min(data.size() * 2, limit + 1));
        }
        const ssize_t got = ::read(handle->Descriptor(), data.data() + filled, data.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Failed("read", path, errno);
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > limit) return tooLarge();
    data.resize(filled);
    return data;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

Status FileHandle::Write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return Fail("cannot write " + Named(path_) + ": not open");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return Failed("write", path_, errno);
        }
        done += static_cast<std::size_t>(wrote);
    }
    return {};
}

Status FileHandle::Write(std::string_view text) { return Write(Bytes(text)); }

int FileHandle::Release() noexcept { return std::exchange(fd_, -1); }

Status FileHandle::Close() {
    if (fd_ < 0) return {};
    // The descriptor is gone whatever close answers; retrying could close another file's.
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) return Failed("close", path_, errno);
    return {};
}

File::EntryKind File::KindOf(const std::filesystem::path& path, Links links) {
    std::error_code unseen;
    return KindOf(path, links, unseen);
}

File::EntryKind File::KindOf(const std::filesystem::path& path, Links links, std::error_code& unseen) {
    unseen.clear();
    struct stat info {};
    const int result = links == Links::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (result != 0) {
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR) return EntryKind::Missing;
        unseen = std::error_code(code, std::generic_category());
        return EntryKind::Other;
    }
    if (S_ISREG(info.st_mode)) return EntryKind::RegularFile;
    if (S_ISDIR(info.st_mode)) return EntryKind::Directory;
    return EntryKind::Other;
}

Result<FileHandle> File::OpenForReading(const std::filesystem::path& path, Links links) {
    return Open(path, O_RDONLY, links, 0, "read");
}

Result<FileHandle> File::OpenForWriting(const std::filesystem::path& path, WriteMode mode, Links links,
                                        mode_t permissions) {
    // Truncated only once the descriptor is known to be a regular file's.
    const int flags = O_WRONLY | O_CREAT | (mode == WriteMode::Append ? O_APPEND : 0);
    auto handle = Open(path, flags, links, permissions, "write");
    if (handle && mode == WriteMode::Truncate && ::ftruncate(handle->Descriptor(), 0) != 0)
        return Failed("write", path, errno);
    return handle;
}

Result<std::vector<std::uint8_t>> File::Read(const std::filesystem::path& path, std::size_t limit, Links links) {
    return ReadAll<std::vector<std::uint8_t>>(path, limit, links);
}

Result<std::string> File::ReadText(const std::filesystem::path& path, std::size_t limit, Links links) {
    return ReadAll<std::string>(path, limit, links);
}

namespace {

// Owns its buffer, which owns the descriptor.
class DescriptorStream final : public std::istream {
public:
    explicit DescriptorStream(int fd) : std::istream(nullptr), buffer_(fd, std::ios::in | std::ios::binary) {
        rdbuf(&buffer_);
    }

private:
    __gnu_cxx::stdio_filebuf<char> buffer_;
};

}  // namespace

Result<std::unique_ptr<std::istream>> File::OpenStream(const std::filesystem::path& path) {
    auto handle = OpenForReading(path);
    if (!handle) return std::unexpected(std::move(handle.error()));
    return std::unique_ptr<std::istream>(std::make_unique<DescriptorStream>(handle->Release()));
}

Status File::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    auto handle = OpenForWriting(path, WriteMode::Truncate);
    if (!handle) return std::unexpected(std::move(handle.error()));
    if (auto wrote = handle->Write(bytes); !wrote) return wrote;
    return handle->Close();
}

Status File::Write(const std::filesystem::path& path, std::string_view text) { return Write(path, Bytes(text)); }

Status File::Append(const std::filesystem::path& path, std::string_view text) {
    auto handle = OpenForWriting(path, WriteMode::Append);
    if (!handle) return std::unexpected(std::move(handle.error()));
    if (auto wrote = handle->Write(text); !wrote) return wrote;
    return handle->Close();
}

Status File::WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    if (KindOf(path, Links::Refuse) == EntryKind::Directory) return NotRegular("replace", path);
    // A name of this process and write alone: two writers never share a temporary, and one left
    // by a crash is never written through (it might be a link or a FIFO by now).
    static std::atomic<std::uint64_t> counter{0};
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    auto written = [&]() -> Status {
        auto handle = Open(temporary, O_WRONLY | O_CREAT | O_EXCL, Links::Refuse, 0644, "write");
        if (!handle && ::unlink(temporary.c_str()) == 0) {
            // Left by an earlier run that had this process id (ids repeat in containers).
            handle = Open(temporary, O_WRONLY | O_CREAT | O_EXCL, Links::Refuse, 0644, "write");
        }
        if (!handle) return std::unexpected(std::move(handle.error()));
        if (auto wrote = handle->Write(bytes); !wrote) return wrote;
        return handle->Close();
    }();
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) written = Failed("replace", path, errno);
    if (!written) ::unlink(temporary.c_str());
    return written;
}

Status File::WriteAtomically(const std::filesystem::path& path, std::string_view text) {
    return WriteAtomically(path, Bytes(text));
}

Result<std::filesystem::path> File::MoveAside(const std::filesystem::path& path) {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::filesystem::path aside = path;
        aside += attempt == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(attempt);
        // Never over an earlier one: it holds what an earlier start moved aside.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return Failed("move aside", path, errno);
        // A file system without the flag: looked at first, which only another writer can race.
        if (KindOf(aside, Links::Refuse) != EntryKind::Missing) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return Failed("move aside", path, errno);
    }
    return Fail("cannot move aside " + Named(path) + ": every name for it is taken");
}

}  // namespace base
