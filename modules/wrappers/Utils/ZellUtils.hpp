#pragma once

#include <filesystem>
#include <optional>

#include "modules/wrappers/Utils/IZellUtils.hpp"

namespace wrappers {

// The desktop's device utilities: free space is what the file system holding the app's
// persistent folder has left for an unprivileged writer.
class ZellUtils : public IZellUtils {
public:
    // The persistent data folder unless `folder` is given.
    explicit ZellUtils(std::optional<std::filesystem::path> folder = std::nullopt);

    // The largest value when the file system can't be asked: an unknown is never "full".
    std::int64_t GetAvailableDiskMemoryBytes() override;

private:
    std::optional<std::filesystem::path> folder_;
};

}  // namespace wrappers
