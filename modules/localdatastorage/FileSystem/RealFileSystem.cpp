#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "base/Exceptions.hpp"
#include "modules/localdatastorage/FileSystem/IFileSystem.hpp"

namespace localdatastorage {
namespace {

[[noreturn]] void Fail(std::string_view what, const std::string& path, int error) {
    throw base::IOException(std::string(what) + " failed: " + std::strerror(error) + ": " + path);
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::vector<std::string> RealFileSystem::ListFiles(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory) return names;
        throw base::IOException("listing failed: " + error.message() + ": " + directory);
    }
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) throw base::IOException("listing failed: " + error.message() + ": " + directory);
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    if (error) throw base::IOException("listing failed: " + error.message() + ": " + directory);
    return names;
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

Bytes RealFileSystem::ReadFile(const std::string& path) {
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) Fail("open", path, errno);
    Bytes bytes;
    struct stat info {};
    if (::fstat(file.fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("read", path, errno);
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

void RealFileSystem::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    Fd file{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (file.fd < 0) Fail("open", path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(file.fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            Fail("write", path, errno);
        }
        done += static_cast<std::size_t>(wrote);
    }
    const int fd = std::exchange(file.fd, -1);
    if (::close(fd) != 0) Fail("close", path, errno);
}

void RealFileSystem::SyncFile(const std::string& path) {
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) Fail("open", path, errno);
    if (::fsync(file.fd) != 0) Fail("fsync", path, errno);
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
