#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.hpp"

namespace servercontent {

// The folder the loopback back-end serves and the generator writes: "<repo>/content/server".
std::filesystem::path DefaultOutputDirectory();
// The app's shipped content folder, "<repo>/content": a few sections write what ships with the app
// beside the fixtures, each below its own paths there.
std::filesystem::path ShippedContentDirectory();
// Writes what ships with the app below `contentRoot`.
[[nodiscard]] base::Status WriteShipped(const std::filesystem::path& contentRoot);

// One feature's share of the fixtures. A section writes only below its own folders of the output
// (for example "qgas/" and "cdn/qgas/"), so sections never overwrite each other, and it writes the
// same bytes on every run: the fixtures are committed and a test remakes them.
struct Section {
    std::string_view name;
    base::Status (*write)(const std::filesystem::path& root);
};

// Every section, in the order they are written.
std::span<const Section> Sections();

// Writes every section under `root`; the first failing section ends the run with its name.
[[nodiscard]] base::Status WriteAll(const std::filesystem::path& root);

// Writes `bytes` at `root / relative`, making the folders on the way.
[[nodiscard]] base::Status WriteFile(const std::filesystem::path& root, std::string_view relative,
                                     std::span<const std::uint8_t> bytes);
[[nodiscard]] base::Status WriteFile(const std::filesystem::path& root, std::string_view relative,
                                     std::string_view text);

}  // namespace servercontent
