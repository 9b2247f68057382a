/*
 * Reads and replaces one small state file through POSIX calls, reporting each failure with the
 * file's name. Write builds the new text under a second name in the same folder and renames it
 * only once it is on disk, so Read meets either the old text or the new one. SetAside frees the
 * name by a rename and keeps the damaged bytes. Nothing here locks: the ".tmp" name is fixed, so
 * two writers of one file must be kept apart by their caller.
 */
#include "tools/devserver/StateFile.hpp"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace devserver {

namespace {

// Reads errno, so it has to run before another call can change it; that is why Write builds its
// error first and unlinks the temporary after.
std::string Why(const std::filesystem::path& file, std::string_view what) {
    return file.string() + ": " + std::string(what) + " (" + std::strerror(errno) + ")";
}

// Closes once; a failed close counts as a failed write.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same number twice, and the second close could hit a file opened in
    // between.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const noexcept { return fd_; }
    bool Close() {
        // Gives up the number before closing, so the destructor does not close it again even when
        // this close fails.
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

}  // namespace

StateFile::StateFile(std::filesystem::path file) : file_(std::move(file)) {}

base::Result<std::optional<std::string>> StateFile::Read() const {
    // No blocking on a FIFO and no following a link: only a plain file is state.
    Descriptor fd(::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return std::optional<std::string>{};
        return base::Fail(Why(file_, "cannot open"));
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the checks hold for the very file that is read
    // below.
    if (::fstat(fd.get(), &info) != 0) return base::Fail(Why(file_, "cannot read its size"));
    if (!S_ISREG(info.st_mode)) return base::Fail(file_.string() + ": not a regular file");
    // Checked before the buffer is allocated; a file of exactly kMaxBytes still passes.
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxBytes)
        return base::Fail(file_.string() + ": larger than " + std::to_string(kMaxBytes) + " bytes");
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    // One read may bring fewer bytes than asked. Bytes appended after the size was taken are not
    // read.
    while (done < text.size()) {
        const ssize_t got = ::read(fd.get(), text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return base::Fail(Why(file_, "cannot read"));
        if (got == 0) break;  // shrunk while read: what is there is all there is
        done += static_cast<std::size_t>(got);
    }
    text.resize(done);
    return std::optional<std::string>(std::move(text));
}

base::Status StateFile::Write(std::string_view text) const {
    const std::filesystem::path temporary = file_.string() + ".tmp";
    // A leftover temporary (or anything else at its name) from a run that died goes first.
    (void)::unlink(temporary.c_str());
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) return base::Fail(Why(temporary, "cannot create"));
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd.get(), text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as a failure too, or the loop could go on without progress.
        if (put <= 0) {
            auto failed = base::Fail(Why(temporary, "cannot write"));
            (void)::unlink(temporary.c_str());
            return failed;
        }
        done += static_cast<std::size_t>(put);
    }
    // The data must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file. When fsync fails, Close is skipped and the destructor closes.
    if (::fsync(fd.get()) != 0 || !fd.Close()) {
        auto failed = base::Fail(Why(temporary, "cannot flush"));
        (void)::unlink(temporary.c_str());
        return failed;
    }
    if (::rename(temporary.c_str(), file_.c_str()) != 0) {
        auto failed = base::Fail(Why(file_, "cannot replace"));
        (void)::unlink(temporary.c_str());
        return failed;
    }
    // The rename itself reaches the disk with its folder.
    const auto folder = file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path();
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Best effort: the file is already replaced by now, so a failure here is not reported.
    if (dir.get() >= 0) (void)::fsync(dir.get());
    return {};
}

base::Status StateFile::SetAside() const {
    const std::filesystem::path aside = file_.string() + ".damaged";
    // No file to move counts as success.
    if (::rename(file_.c_str(), aside.c_str()) != 0 && errno != ENOENT)
        return base::Fail(Why(file_, "cannot move aside"));
    return {};
}

}  // namespace devserver
