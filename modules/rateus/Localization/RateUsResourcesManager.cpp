/*
 * Requests the language archive, opens it, reads its table and passes the parsed config to the
 * success callback. Failures are reported to analytics before the fail callback runs, with
 * separate reasons for a failed download and an unreadable file.
 */
#include "modules/rateus/Localization/RateUsResourcesManager.hpp"

#include "modules/rateus/Analytics/RateUsAnalytics.hpp"

namespace rateus {

void RateUsResourcesManager::LoadTextLocalization(const std::string& resourceId, Success success, Fail fail) {
    // Captures copies, since the download may finish after the caller's arguments are gone.
    const auto failed = [resourceId, fail] {
        RateUsAnalytics::SendLocalizationError(RateUsAnalytics::LocalizationFailedReason::download_error, resourceId,
                                               "Failed to download RateUs localization file");
        if (fail) fail();
    };
    if (!resources_) {
        failed();
        return;
    }
    // The callbacks test this token before using this, so an answer arriving after the manager is
    // destroyed is dropped without either callback.
    std::weak_ptr<bool> alive = alive_;
    resources_->GetResourceAsBytesArray(
        resourceId,
        [this, alive, resourceId, success, fail](const IRateUsResourcesProvider::Bytes& bytes) {
            if (alive.lock()) OnBytes(resourceId, bytes, success, fail);
        },
        [alive, failed] {
            if (alive.lock()) failed();
        },
        0);
}

// An empty download also ends here as a read failure, not as a download error.
void RateUsResourcesManager::OnBytes(const std::string& resourceId, const IRateUsResourcesProvider::Bytes& bytes,
                                     const Success& success, const Fail& fail) {
    std::shared_ptr<RateUsLocalizationConfig> config;
    if (!bytes.empty()) {
        if (auto archive = qvr::QvrAssetArchive::LoadFromBytes(bytes); archive && *archive) {
            if (auto asset = (*archive)->LoadFirstSettings(RateUsLocalizationConfig::TypeName))
                if (auto parsed = RateUsLocalizationConfig::FromJson(asset->data)) config = *parsed;
            // The archive is kept only if its table parsed; otherwise it is unloaded at once.
            if (config) archive_ = *archive;
            else (*archive)->Unload(true);
        }
    }
    if (config) {
        if (success) success(std::move(config));
        return;
    }
    // A damaged copy must not be served from the cache again.
    resources_->InvalidateResource(resourceId);
    RateUsAnalytics::SendLocalizationError(RateUsAnalytics::LocalizationFailedReason::read_exception, resourceId,
                                           "Failed to read RateUs localization file " + resourceId);
    if (fail) fail();
}

}  // namespace rateus
