#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.hpp"

namespace engine {

// Whole-file reads of what ships in the content folder, and the check that keeps a path named by
// a settings file inside its folder. A content file may be damaged or replaced on a device: only
// a regular file is opened (a FIFO or a device in its place would block start-up or never end),
// and none larger than its kind's limit is read.
class ContentFile {
public:
    ContentFile() = delete;

    // Limits by kind, well above what ships.
    static constexpr std::size_t kSettingsBytes = std::size_t{4} << 20;  // JSON settings assets
    static constexpr std::size_t kPackageBytes = std::size_t{16} << 20;  // level packages, catalogs
    static constexpr std::size_t kFontBytes = std::size_t{64} << 20;     // TrueType files
    static constexpr std::size_t kImageBytes = std::size_t{64} << 20;    // sprite images
    static constexpr std::size_t kAudioBytes = std::size_t{128} << 20;   // uncompressed sound clips

    // The file's bytes. Fails, naming the file, when it is missing, not a regular file, larger
    // than `limit` or unreadable.
    [[nodiscard]] static base::Result<std::vector<std::uint8_t>> Read(const std::filesystem::path& file,
                                                                      std::size_t limit);
    [[nodiscard]] static base::Result<std::string> ReadText(const std::filesystem::path& file, std::size_t limit);

    // `root / relative` when `relative` is a non-empty relative path with no ".." step; nothing
    // when it would name a file outside `root`.
    static std::optional<std::filesystem::path> Inside(const std::filesystem::path& root, std::string_view relative);

    // The streaming-assets folder: "streaming" in the content folder.
    static std::filesystem::path StreamingAssetsPath();
    // GET of a file below the streaming-assets folder; a path that would leave it is refused
    // without touching the disk.
    [[nodiscard]] static base::Result<std::vector<std::uint8_t>> ReadStreamingAsset(std::string_view relative,
                                                                                    std::size_t limit);
};

}  // namespace engine
