#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "base/Exceptions.hpp"
#include "base/File.hpp"
#include "modules/localdatastorage/FileSystem/IFileSystem.hpp"

namespace localdatastorage {
namespace {

[[noreturn]] void Fail(std::string_view what, const std::string& path, int error) {
    throw base::IOException(std::string(what) + " failed: " + std::strerror(error) + ": " + path);
}

[[noreturn]] void NotARegularFile(std::string_view what, const std::string& path) {
    throw base::IOException(std::string(what) + " failed: not a regular file: " + path);
}

// A failed call on an open file, with the system's reason ahead of the path: a report that cuts
// its message to a length keeps the reason, and names the path in its source anyway.
[[noreturn]] void Failed(std::string_view what, const std::string& path, const base::Error& error) {
    if (error.code) Fail(what, path, error.code.value());
    throw base::IOException(std::string(what) + " failed: " + error.message);
}

// A refused open: an entry that is not a regular file (a link included) says so; anything else,
// one that cannot even be looked at included, keeps the reason it was refused for.
[[noreturn]] void Refused(std::string_view what, const std::string& path, const base::Error& error) {
    std::error_code unseen;
    const auto kind = base::File::KindOf(path, base::File::Links::Refuse, unseen);
    if (!unseen && (kind == base::File::EntryKind::Directory || kind == base::File::EntryKind::Other))
        NotARegularFile(what, path);
    Failed(what, path, error);
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::vector<DirectoryEntry> RealFileSystem::ListEntries(const std::string& directory) {
    std::vector<DirectoryEntry> entries;
    DIR* listing = ::opendir(directory.c_str());
    if (!listing) {
        const int code = errno;
        if (code == ENOENT) return entries;
        throw base::IOException("listing failed: " + std::string(std::strerror(code)) + ": " + directory);
    }
    // Every record read and write lists its folder, which holds the files of many records: the
    // type the listing itself reports spares a status call per entry. Links are never regular.
    struct Closer {
        DIR* dir;
        ~Closer() { ::closedir(dir); }
    } closer{listing};
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (!entry) break;
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            const std::string path = directory + "/" + std::string(name);
            regular = ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        }
        entries.push_back({std::string(name), regular});
    }
    if (errno != 0) throw base::IOException("listing failed: " + std::string(std::strerror(errno)) + ": " + directory);
    return entries;
}

bool RealFileSystem::DirectoryExists(const std::string& directory) {
    struct stat info {};
    return ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void RealFileSystem::CreateDirectories(const std::string& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) throw base::IOException("creating the folder failed: " + error.message() + ": " + directory);
}

bool RealFileSystem::FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Bytes RealFileSystem::ReadFile(const std::string& path, std::size_t maxBytes) {
    // Never through a link, and never waiting for a FIFO's writer.
    auto file = base::File::OpenForReading(path, base::File::Links::Refuse);
    if (!file) Refused("read", path, file.error());
    struct stat info {};
    if (::fstat(file->Descriptor(), &info) != 0) Fail("read", path, errno);
    auto tooLarge = [&] {
        throw base::IOException("read failed: the file is larger than " + std::to_string(maxBytes) + " bytes: " + path);
    };
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) tooLarge();
    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t got = ::read(file->Descriptor(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("read", path, errno);
        }
        if (got == 0) break;
        // The file may have grown since it was measured.
        if (static_cast<std::size_t>(got) > maxBytes - bytes.size()) tooLarge();
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

void RealFileSystem::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    // Never through a link, and never waiting for a FIFO's reader.
    auto file = base::File::OpenForWriting(path, base::File::WriteMode::Truncate, base::File::Links::Refuse);
    if (!file) Refused("write", path, file.error());
    if (auto wrote = file->Write(bytes); !wrote) Failed("write", path, wrote.error());
    if (auto closed = file->Close(); !closed) Failed("close", path, closed.error());
}

void RealFileSystem::SyncFile(const std::string& path) {
    auto file = base::File::OpenForReading(path, base::File::Links::Refuse);
    if (!file) Refused("fsync", path, file.error());
    if (::fsync(file->Descriptor()) != 0) Fail("fsync", path, errno);
}

void RealFileSystem::SyncDirectory(const std::string& directory) {
    Fd folder{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0) Fail("open", directory, errno);
    if (::fsync(folder.fd) != 0) Fail("fsync", directory, errno);
}

void RealFileSystem::Link(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) != 0) Fail("link", to, errno);
}

void RealFileSystem::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("rename", from, errno);
}

void RealFileSystem::Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path, errno);
}

}  // namespace localdatastorage
