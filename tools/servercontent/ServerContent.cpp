/*
 * Runs the fixture generators in a fixed order and gives them a common way to put a file on disk.
 * WriteAll walks the table from Sections, hands each entry the same root and stops at the first
 * error, so files written before a failure stay where they are. WriteShipped is a separate run
 * with its own root. Both put the section's name before the error text.
 */
#include "tools/servercontent/ServerContent.hpp"

#include <fstream>
#include <system_error>

#include "tools/servercontent/Sections.hpp"

namespace servercontent {

std::filesystem::path DefaultOutputDirectory() { return std::filesystem::path(SERVERCONTENT_DEFAULT_OUTPUT); }

// Taking the parent turns "content/server" into "content"; with a trailing slash on the configured
// path it would only strip the slash.
std::filesystem::path ShippedContentDirectory() { return DefaultOutputDirectory().parent_path(); }

base::Status WriteShipped(const std::filesystem::path& contentRoot) {
    if (auto written = WriteDailyChallengeShipped(contentRoot); !written)
        return base::Fail("dailychallenge shipped: " + written.error().message);
    return {};
}

std::span<const Section> Sections() {
    // Each feature adds its line; the order is the order of writing.
    static const std::vector<Section> sections = {
        // First: the sections after it add their resources to its manifest.
        {"qgas", WriteQgas},
        {"dailychallenge", WriteDailyChallenge},
        {"liveops", WriteLiveops},
        {"liveops-test-event", WriteLiveopsTestEvent},
        {"preparation", WritePreparation},
        {"awards", WriteAwards},
        {"tournaments", WriteTournaments},
        {"rateus", WriteRateUs},
        {"map", WriteMap},
        {"postcard", WritePostcard},
    };
    // The span points into the function's static vector, so it stays valid after the return.
    return sections;
}

base::Status WriteAll(const std::filesystem::path& root) {
    for (const Section& section : Sections()) {
        if (auto written = section.write(root); !written) {
            return base::Fail(std::string(section.name) + ": " + written.error().message);
        }
    }
    return {};
}

base::Status WriteFile(const std::filesystem::path& root, std::string_view relative,
                       std::span<const std::uint8_t> bytes) {
    // `relative` must not be absolute: joining an absolute path would drop `root`.
    const std::filesystem::path path = root / std::filesystem::path(relative);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) { return base::Fail("cannot make the folder of " + path.string() + ": " + error.message()); }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // One check after close covers a failed open, a failed write and a failed flush, since
    // buffered bytes may reach the disk only on close.
    if (!out) { return base::Fail("cannot write " + path.string()); }
    return {};
}

// Views the characters as bytes without copying; no terminator or line end is added.
base::Status WriteFile(const std::filesystem::path& root, std::string_view relative, std::string_view text) {
    return WriteFile(root, relative, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace servercontent
