#pragma once

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

namespace engine::testing {

// A FIFO at `path` whose writer hands `text` to the first reader that opens it, then closes. A
// reader that opens it as a file gets `text` and no hang, so a test can tell a reader that
// refuses the FIFO from one that reads it. Gone with the object; the writer never outlives it.
// `text` must fit a pipe's buffer (64 KiB), so that the writer never waits on a reader.
class FifoWithWriter {
public:
    FifoWithWriter(std::filesystem::path path, std::string text) : path_(std::move(path)), text_(std::move(text)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        if (made_)
            writer_ = std::thread([this] {
                // A reader that refuses the FIFO opens and closes it at once, so the write may
                // find no reader left: that must be an error here, not a SIGPIPE for the process.
                sigset_t pipe;
                sigemptyset(&pipe);
                sigaddset(&pipe, SIGPIPE);
                pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
                const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
                if (fd < 0) return;
                for (std::size_t done = 0; done < text_.size();) {
                    const ssize_t n = ::write(fd, text_.data() + done, text_.size() - done);
                    if (n <= 0) break;
                    done += static_cast<std::size_t>(n);
                }
                ::close(fd);
            });
    }
    ~FifoWithWriter() {
        // A reader end of our own releases a writer that nobody came for; it stays open until the
        // writer is done, so the writer never writes into a FIFO without readers.
        const int reader = made_ ? ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        if (writer_.joinable()) writer_.join();
        if (reader >= 0) ::close(reader);
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    FifoWithWriter(const FifoWithWriter&) = delete;
    FifoWithWriter& operator=(const FifoWithWriter&) = delete;

    bool made() const { return made_; }

private:
    std::filesystem::path path_;
    std::string text_;
    bool made_ = false;
    std::thread writer_;
};

}  // namespace engine::testing
