#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.hpp"
#include "modules/dailychallenge/DataModels/DailyChallengeModels.hpp"

namespace dailychallenge {

// Reads and writes the module's three save files in "com.quorvanta.dailychallenge" under the
// operations save folder. Failures are reported and never thrown.
class DailyChallengeDataProvider {
public:
    using Bytes = std::vector<std::uint8_t>;
    // Writes `bytes` to `path` whole, or says why it could not. Tests replace it to fail on purpose.
    using FileWriter =
        std::function<base::Status(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)>;

    DailyChallengeDataProvider();
    // A provider on another folder (tests and tools).
    explicit DailyChallengeDataProvider(std::filesystem::path folder);

    const std::filesystem::path& CachePath() const noexcept { return cachePath_; }
    std::filesystem::path GetPath(std::string_view name) const { return cachePath_ / std::string(name); }

    std::optional<DailyChallengeModuleDataModel> GetModuleData(std::optional<DailyChallengeModuleDataModel> def);
    std::optional<DailyChallengeBackendDataModel> GetBackendData(std::optional<DailyChallengeBackendDataModel> def);
    std::optional<DailyChallengeCacheManagerDataModel> GetCacheManagerData(
        std::optional<DailyChallengeCacheManagerDataModel> def);

    // Writes a temporary file beside the target and renames it over, so a failed write leaves the
    // previous file whole. False when nothing new was stored.
    bool SetDataToFile(std::span<const std::uint8_t> bytes, std::string_view fileName);
    // None for a missing file; an empty or unreadable one is reported with the system's reason.
    std::optional<Bytes> ReadDataFromFile(std::string_view fileName);
    bool CheckDirectory();

    // How many files were written, for the benchmark and the tests.
    std::uint64_t WriteCount() const noexcept { return writeCount_; }

    static void SetFileWriterForTests(FileWriter writer);

private:
    base::Status WriteOnce(std::span<const std::uint8_t> bytes, const std::filesystem::path& target);
    // Empty when the folder is there or was made; else why it could not be made.
    std::string MakeDirectory();
    // A failure's text with the module's folder left out of the paths it names.
    std::string Reason(std::string text) const;

    std::filesystem::path cachePath_;
    std::uint64_t writeCount_ = 0;
};

}  // namespace dailychallenge
