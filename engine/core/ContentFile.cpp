#include "engine/core/ContentFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/core/Application.hpp"

namespace engine {
namespace {

std::string Named(const std::filesystem::path& file) { return "'" + file.string() + "'"; }

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

template <class Out>
[[nodiscard]] base::Result<Out> ReadAll(const std::filesystem::path& file, std::size_t limit) {
    const std::string name = Named(file);
    const auto tooLarge = [&] {
        return base::Fail("cannot read " + name + ": larger than " + std::to_string(limit) + " bytes");
    };
    // Refused before opening: opening a FIFO for reading waits for a writer.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return base::Fail("cannot open " + name + ": " + ErrnoText());
    if (!S_ISREG(info.st_mode)) return base::Fail("cannot read " + name + ": not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return tooLarge();
    // Non-blocking, and checked again once open, in case the entry was swapped in between.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) return base::Fail("cannot open " + name + ": " + ErrnoText());
    if (::fstat(fd.get(), &info) != 0) return base::Fail("cannot read " + name + ": " + ErrnoText());
    if (!S_ISREG(info.st_mode)) return base::Fail("cannot read " + name + ": not a regular file");

    // The size read is what the file holds now; one byte past the limit tells a file that grew.
    Out data(std::min(static_cast<std::size_t>(info.st_size), limit) + 1, {});
    std::size_t filled = 0;
    while (true) {
        if (filled == data.size()) {
            if (filled > limit) return tooLarge();
            data.resize(std::min(data.size() * 2, limit + 1));
        }
        const ssize_t got = ::read(fd.get(), data.data() + filled, data.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return base::Fail("cannot read " + name + ": " + ErrnoText());
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > limit) return tooLarge();
    data.resize(filled);
    return data;
}

}  // namespace

base::Result<std::vector<std::uint8_t>> ContentFile::Read(const std::filesystem::path& file, std::size_t limit) {
    return ReadAll<std::vector<std::uint8_t>>(file, limit);
}

base::Result<std::string> ContentFile::ReadText(const std::filesystem::path& file, std::size_t limit) {
    return ReadAll<std::string>(file, limit);
}

std::optional<std::filesystem::path> ContentFile::Inside(const std::filesystem::path& root, std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    const std::filesystem::path path(relative);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return std::nullopt;
    for (const auto& step : path)
        if (step == "..") return std::nullopt;
    return root / path;
}

std::filesystem::path ContentFile::StreamingAssetsPath() { return Application::ContentPath() / "streaming"; }

base::Result<std::vector<std::uint8_t>> ContentFile::ReadStreamingAsset(std::string_view relative, std::size_t limit) {
    // Backslashes would be plain characters here but separators where the packs were authored.
    if (relative.find('\\') != std::string_view::npos) return base::Fail("refused streaming asset path");
    const auto path = Inside(StreamingAssetsPath(), relative);
    if (!path) return base::Fail("refused streaming asset path");
    return Read(*path, limit);
}

}  // namespace engine
