#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "modules/core/DataManagement/FileDataType.hpp"
#include "modules/qvcs/Cache/CachedContentProvider.hpp"
#include "modules/qvcs/Cache/QVCSCacheController.hpp"

namespace network {
class QNetwork;
}
namespace wrappers {
class IZellAppController;
}
namespace qvr {
class QvrAssetArchive;
}

namespace qvcs {

using QVCSArchive = std::shared_ptr<qvr::QvrAssetArchive>;

// One caller's request.
struct QVCSAccumulatedContentRequest {
    std::uint64_t ContentRequestId = 0;
    std::function<void()> OnCached;
    std::function<void(const QVCSArchive&)> OnSuccess;
    std::function<void()> OnFailed;
    bool CacheAvailable = false;
};

// One download in progress, shared by every request for the same path.
struct QVCSContentRequestModel {
    std::vector<QVCSAccumulatedContentRequest> Requests;
    std::string ContentRelativePath;
    std::int32_t Priority = 0;
    std::int32_t CdnIndex = 0;
    std::uint32_t Crc = 0;
    std::optional<std::vector<std::string>> CdnCollection;
    bool InternetCheck = false;
    float TimeOutSeconds = 0;
    std::optional<std::vector<std::int32_t>> RetryDelays;

    // Nobody wants the archive itself.
    bool IsSilent() const;
    bool AnyRequestUsesCache() const;
};

// Downloads asset archives by relative path from a list of CDNs, checks them by CRC-32 and
// keeps them in a disk cache with an index. Requests for a path join its running download. All
// callbacks run on the main thread; disk writes and deletions run on the cache's worker.
class QVCSContentProvider {
public:
    static constexpr const char* FolderName = "com.quorvanta.qvcs";

    QVCSContentProvider(std::shared_ptr<wrappers::IZellAppController> appController,
                        std::shared_ptr<network::QNetwork> network, core::FileDataType contentType,
                        const std::string& subfolder);
    ~QVCSContentProvider();
    QVCSContentProvider(const QVCSContentProvider&) = delete;
    QVCSContentProvider& operator=(const QVCSContentProvider&) = delete;

    // A relative path that is not plain "/"-joined segments inside the folder fails at once
    // (`onFailed`, no id) and touches no file.
    void RequestContent(const std::string& contentRelativePath, std::function<void(std::uint64_t)> onRegister,
                        std::function<void(const QVCSArchive&)> onSuccess, std::function<void()> onFailed,
                        std::uint32_t crc, std::optional<std::vector<std::string>> cdnCollection,
                        std::function<void()> onCached = {}, std::int32_t priority = 0, bool cacheAvailable = true,
                        bool internetCheck = true, float timeOutSeconds = 0,
                        std::optional<std::vector<std::int32_t>> retryDelays = std::nullopt);
    void ForceUseLastAttemptRequestContent(const std::string& contentRelativePath);
    void InvalidateContent(const std::string& contentRelativePath);

    QVCSCacheController& CacheController() noexcept { return *cacheController_; }
    const std::filesystem::path& Folder() const noexcept { return folder_; }

private:
    using ModelPtr = std::shared_ptr<QVCSContentRequestModel>;

    void Report(GameHandledExceptionReason reason, std::optional<std::string> object,
                std::optional<std::string> message);
    std::optional<QVCSArchive> GetContent(const ModelPtr& model);
    void RequestFromServer(const ModelPtr& model);
    void OnFileDownloaded(const ModelPtr& model, const std::string& cdn);
    void OnMemoryDownloaded(const ModelPtr& model, const std::vector<std::uint8_t>& bytes, const std::string& cdn);
    bool CrcMatches(const ModelPtr& model, std::uint32_t calculated, bool calculatedOk, const std::string& cdn);
    void Complete(const ModelPtr& model, const QVCSArchive& archive);
    void Fail(const ModelPtr& model, bool withRetry);
    void UnregisterAll(const ModelPtr& model);
    bool IsRegistered(std::uint64_t id) const { return _contentRequestsInProcess.contains(id); }
    ModelPtr RunningModel(const std::string& path) const;

    std::shared_ptr<wrappers::IZellAppController> appController_;
    std::shared_ptr<network::QNetwork> network_;
    std::filesystem::path folder_;
    std::thread::id mainThread_;
    std::shared_ptr<CachedContentProvider> index_;
    std::unique_ptr<QVCSCacheController> cacheController_;
    std::map<std::uint64_t, ModelPtr> _contentRequestsInProcess;
    std::uint64_t _contentRequestsCreated = 0;
    // Queue requests still running, so that none calls back into a provider that is gone.
    std::map<std::uint64_t, ModelPtr> networkRequests_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qvcs
