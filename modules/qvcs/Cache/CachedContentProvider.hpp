#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "modules/core/DataManagement/FileBinaryDataProvider.hpp"
#include "modules/qvcs/QVCSAnalytics.hpp"

namespace qvcs {

// Reports a handled failure; safe to call from any thread.
using QVCSReporter = std::function<void(GameHandledExceptionReason, std::optional<std::string> object,
                                        std::optional<std::string> message)>;

class ICachedContentProvider {
public:
    virtual ~ICachedContentProvider() = default;
    virtual bool HasContent(const std::string& contentName) = 0;
    virtual void AddContent(const std::string& contentName) = 0;
    virtual void RemoveContent(const std::string& contentName) = 0;
    virtual std::filesystem::path GetContentPath(const std::string& contentName) = 0;
};

// The index of cached paths and its file "qvcs_content.data". Shared by the main thread and the
// cache's worker: every access and every save holds the one lock.
class CachedContentProvider final : public ICachedContentProvider {
public:
    static constexpr const char* IndexFileName = "qvcs_content.data";

    // Loads the index at once.
    CachedContentProvider(std::shared_ptr<core::FileBinaryDataProvider> files, QVCSReporter report);

    bool HasContent(const std::string& contentName) override;
    void AddContent(const std::string& contentName) override;
    void RemoveContent(const std::string& contentName) override;
    std::filesystem::path GetContentPath(const std::string& contentName) override;
    // Whether a listed path lies below `folder` (a relative path without a trailing "/").
    bool HasContentBelow(const std::string& folder);

private:
    void Load();
    // Called with the lock held.
    void SaveLocked();

    std::shared_ptr<core::FileBinaryDataProvider> files_;
    QVCSReporter report_;
    std::mutex mutex_;
    std::set<std::string> _cachedContent;
};

}  // namespace qvcs
