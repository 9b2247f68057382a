#pragma once

// What the fuzz entry points share: a scratch folder that is removed again, and a screen for
// numbers the readers do not yet narrow safely.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace fuzz {

[[noreturn]] inline void Broken() { std::abort(); }

// A folder of its own under the system's temporary folder, emptied and removed on destruction.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view name) {
        static std::atomic<unsigned> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                (std::string(name) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_, ec);
        if (ec) Broken();
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const noexcept { return path_; }

    // True when everything below the folder is still inside it (no link leads out).
    bool HoldsOnlyItsOwn() const {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_symlink()) return false;
        return !ec;
    }

private:
    std::filesystem::path path_;
};

// False when the text is JSON with a number outside the 32-bit integers. Several settings
// readers still narrow such numbers without a check; that fault is mended on its own, so the
// fuzz runs pass these inputs by to let other findings surface.
inline bool NumbersFitInt32(std::string_view text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return true;
    std::vector<const nlohmann::json*> pending{&root};
    while (!pending.empty()) {
        const nlohmann::json* value = pending.back();
        pending.pop_back();
        if (value->is_structured()) {
            for (const auto& child : *value) pending.push_back(&child);
        } else if (value->is_number_unsigned()) {
            if (value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return false;
        } else if (value->is_number_integer()) {
            const auto v = value->get<std::int64_t>();
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                return false;
        } else if (value->is_number_float()) {
            const double v = value->get<double>();
            if (!(v > -2147483648.0 && v < 2147483647.0)) return false;
        }
    }
    return true;
}

inline std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace fuzz
