#include "modules/wrappers/Utils/ZellUtils.hpp"

#include <sys/statvfs.h>

#include <limits>

#include "engine/core/Application.hpp"

namespace wrappers {

ZellUtils::ZellUtils(std::optional<std::filesystem::path> folder) : folder_(std::move(folder)) {}

std::int64_t ZellUtils::GetAvailableDiskMemoryBytes() {
    std::filesystem::path folder = folder_ ? *folder_ : engine::Application::PersistentDataPath();
    // The folder may not exist yet: ask the nearest existing parent, which lies on the same disk
    // in every normal layout.
    std::error_code error;
    while (!folder.empty() && !std::filesystem::exists(folder, error)) {
        const auto parent = folder.parent_path();
        if (parent == folder) break;
        folder = parent;
    }
    struct statvfs info {};
    if (folder.empty() || ::statvfs(folder.c_str(), &info) != 0) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

}  // namespace wrappers
