#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Result.hpp"

namespace devserver {

// One file of the dev server's state folder, where a service keeps what it knows of its players
// across runs. A write replaces the file whole (a temporary beside it, written, flushed to disk
// and closed, each step checked, then renamed over it), so a crash or a full disk leaves the old
// file; a read takes only a regular file of bounded size.
class StateFile {
public:
    // A state file larger than this is taken as damaged, not read into memory.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    explicit StateFile(std::filesystem::path file);

    const std::filesystem::path& path() const noexcept { return file_; }

    // The file's text; none when there is no file yet; an error naming the file when it cannot be
    // read or is no regular file.
    [[nodiscard]] base::Result<std::optional<std::string>> Read() const;
    [[nodiscard]] base::Status Write(std::string_view text) const;
    // Moves a damaged file to "<name>.damaged" (replacing an older one), so that a fresh start
    // neither reads it again nor writes over it.
    [[nodiscard]] base::Status SetAside() const;

private:
    std::filesystem::path file_;
};

}  // namespace devserver
