#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "base/Result.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/core/Utils/IFallbackData.hpp"
#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"
#include "modules/dailychallenge/Backend/DailyChallengeBackendApi.hpp"
#include "modules/dailychallenge/DataModels/DailyChallengeModels.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeSettings.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

namespace wrappers {
class IZellAppController;
}

namespace dailychallenge {

class DailyChallengeDataController;

enum class FileCheckFailReason : std::int32_t { None = 0, FileNotExist = 1, UpdatedAt = 2, Crc = 3 };

// The generic popup's data plus why the daily challenge could not go on.
struct DailyChallengeZellPopupData : uielements::ZellPopupData {
    PopupReason Reason = PopupReason::no_content;
    DailyChallengeZellPopupData(uielements::ZellPopupData data, PopupReason reason)
        : uielements::ZellPopupData(std::move(data)), Reason(reason) {}
};

// The module's three error popups.
struct DailyChallengePopupDataProvider {
    DailyChallengePopupDataProvider() = delete;
    static DailyChallengeZellPopupData NoInternet();
    static DailyChallengeZellPopupData WrongTime();
    static DailyChallengeZellPopupData SomethingWrong();
};

// The failure of one pack request.
class PackageFallbackData final : public core::IFallbackData {
public:
    std::shared_ptr<core::IFallbackData> InternalFallBackData;
    std::uint32_t FileId = 0;

    int Code() const override { return 0; }
    std::string ToString() const override;
};

// The packs shipped with the app and the answer that describes them.
struct DailyChallengeLocalContentSettings {
    // The asset's file in the settings folder.
    static constexpr std::string_view AssetName = "DailyChallengeLocalContentSettings.json";

    std::optional<DailyChallengeBackendResponseModel> Response;
    DailyChallengeBackendPlatform Platform = DailyChallengeBackendPlatform::android;
    std::string Subfolder;

    // The asset as JSON: {"Platform": 0, "Subfolder": "...", "Response": {"Content": [{"Date",
    // "FileId", "AwardId", "UpdatedAt"}], "Files": [{"FileId", "Url", "Crc", "UpdatedAt"}], "Cdn":
    // [...], "IsRepeatable": bool}}. Anything else fails naming what is wrong.
    [[nodiscard]] static base::Result<DailyChallengeLocalContentSettings> Parse(std::string_view json);
    [[nodiscard]] static base::Result<DailyChallengeLocalContentSettings> Load(const std::filesystem::path& path);
    std::string ToJson() const;
};

// Owns the pack files on disk: writes them, checks their CRC-32 and records them in the index.
class DailyChallengeCacheManager {
public:
    // A pack larger than this is never read whole: a hostile file cannot exhaust memory.
    static constexpr std::size_t MaxPackBytes = std::size_t{256} << 20;

    explicit DailyChallengeCacheManager(DailyChallengeDataController& dataController);

    // The bytes are checked against the file's CRC before anything is written, and land under a
    // temporary name first: a bad download never replaces a good pack.
    bool SaveFile(std::span<const std::uint8_t> bytes, const DailyChallengeBackendFileModel& file);
    bool IsFileExists(const DailyChallengeBackendFileModel& file) const;
    bool IsFileExists(const DailyChallengeBackendFileModel* file) const { return file && IsFileExists(*file); }
    bool IsFileDataExists(const DailyChallengeBackendFileModel& file) const;
    bool IsFileAndDataExists(const DailyChallengeBackendFileModel& file) const;
    bool IsFileAndDataExists(const DailyChallengeBackendFileModel* file) const {
        return file && IsFileAndDataExists(*file);
    }
    // Both the file's record and its pack on disk.
    bool HasFile(const DailyChallengeBackendFileModel& file) const { return IsFileAndDataExists(file); }
    bool IsSameOrNewerFileExists(const DailyChallengeBackendFileModel& file, FileCheckFailReason& reason);
    bool DeleteFile(const DailyChallengeBackendFileModel& file);
    bool DeleteFileData(const DailyChallengeBackendFileModel& file);
    void ApplyUpdates(const DailyChallengeBackendFileModel& file);
    void AddContentToCached(const DailyChallengeBackendContentModel& entry);
    void AddContentToUpdate(const DailyChallengeBackendContentModel& entry);
    void AddFileToCached(const DailyChallengeBackendFileModel& file);
    std::filesystem::path GetPath(const std::string& fileName) const { return folder_ / fileName; }
    std::filesystem::path GetPath(const DailyChallengeBackendFileModel& file) const {
        return GetPath(std::to_string(file.FileId));
    }
    const std::filesystem::path& Folder() const noexcept { return folder_; }

private:
    bool TrySaveFile(const std::string& name, std::span<const std::uint8_t> bytes, std::uint32_t crc);

    DailyChallengeDataController* data_;
    std::filesystem::path folder_;
};

// Reads resources out of the month packs. Every read checks the whole pack's CRC in memory before
// parsing it, so a damaged pack is never parsed and the disk is read once.
class DailyChallengeResourcesProvider {
public:
    base::Event<const DailyChallengeBackendFileModel&> FileInvalidated;

    DailyChallengeResourcesProvider(DailyChallengeDataController& dataController, DailyChallengeCacheManager& cache)
        : data_(&dataController), cache_(&cache) {}

    std::optional<std::string> GetResourceString(const core::DateTime& date, const std::string& assetName);
    std::optional<std::vector<std::uint8_t>> GetResourceBytes(const core::DateTime& date, const std::string& assetName);
    static std::optional<std::vector<std::uint8_t>> GetResourceBytes(const std::filesystem::path& path,
                                                                     std::uint32_t hash);

private:
    // The resource out of the date's pack; `verified` is false when the pack is missing or failed
    // its check (then it is deleted and reported).
    std::optional<std::vector<std::uint8_t>> ReadVerified(const core::DateTime& date, std::uint32_t hash,
                                                          bool& verified);

    DailyChallengeDataController* data_;
    DailyChallengeCacheManager* cache_;
};

// Decides when content is asked for, keeps the month tables in step with the answer, copies the
// shipped packs and fetches missing ones from the CDN hosts.
class DailyChallengeResourceManager : public std::enable_shared_from_this<DailyChallengeResourceManager> {
public:
    using Payload = std::shared_ptr<core::IFallbackData>;

    base::Event<> OnContentUpdated;
    base::Event<const DailyChallengeBackendFileModel&, bool> OnQvrDownloaded;
    base::Event<const DailyChallengeZellPopupData&, const Payload&> OnDownloadError;
    base::Event<const DailyChallengeZellPopupData&, const Payload&> OnDownloadAttemptError;

    DailyChallengeResourceManager(std::shared_ptr<const DailyChallengeSettings> settings,
                                  DailyChallengeBackendApi& backendApi, DailyChallengeDataController& dataController,
                                  DailyChallengeCacheManager& cache,
                                  std::optional<DailyChallengeLocalContentSettings> localContent = std::nullopt);

    void Initialize(base::Event<>& dateChanged, wrappers::IZellAppController* appController = nullptr);
    void OnFileInvalidated(const DailyChallengeBackendFileModel& file);
    void DownloadContent();
    void ForceUpdateContentForMonth(const core::DateTime& date);
    DailyChallengeZellPopupData DefineErrorPopupData() const;
    const std::optional<DailyChallengeZellPopupData>& LastErrorPopupData() const noexcept { return lastPopup_; }
    const Payload& LastErrorFallbackData() const noexcept { return lastPayload_; }
    bool IsDownloadingContent() const noexcept { return downloadingContent_; }
    int DateChecks() const noexcept { return dateChecks_; }

    // The shipped-pack step; runs once per start unless a pack is invalidated.
    void LoadLocalContent();
    // The months (first days) the content request asks for.
    static std::pair<core::DateTime, core::DateTime> GetDatesForContentPacks(const core::DateTime& firstMonth,
                                                                             const core::DateTime& today);
    static bool CheckForServerTimeError(std::uint32_t serverTime, const core::DateTime& today);

private:
    void StartInitialRoutine();
    void OnContentSequenceDownloaded(std::optional<DailyChallengeBackendResponseModel> response,
                                     std::uint32_t serverTime, const std::string& hash);
    void SortContent();
    void CacheContent();
    void RemovedUnusedFiles();
    void DownloadQvrPacks();
    // Tries the hosts in order from `host` until one gives bytes that verify.
    void DownloadPack(const DailyChallengeBackendFileModel& file, std::size_t host, Payload lastFailure,
                      std::function<void(const DailyChallengeBackendFileModel&)> onSuccess,
                      std::function<void(const DailyChallengeBackendFileModel&, const Payload&)> onFail);
    void OnFallback(const Payload& payload, bool contentRequest);

    std::shared_ptr<const DailyChallengeSettings> settings_;
    DailyChallengeBackendApi* api_;
    DailyChallengeDataController* data_;
    DailyChallengeCacheManager* cache_;
    std::optional<DailyChallengeLocalContentSettings> localContent_;
    bool downloadingContent_ = false;
    bool isLocalContentLoading_ = false;
    std::optional<DailyChallengeZellPopupData> lastPopup_;
    Payload lastPayload_;
    base::ScopedConnection dateConnection_;
    base::ScopedConnection sessionConnection_;
    int dateChecks_ = 0;
};

}  // namespace dailychallenge
