/*
 * Forwards the rate-us module's resource requests to a shared qgas provider, adding only an answer
 * for when there is none. The synchronous queries then report false, the asynchronous ones call
 * their failure callback, and invalidating does nothing, so the module needs no null check of its
 * own. The adapter keeps no other state and shares ownership of the provider for its whole life.
 */
#pragma once

#include <memory>
#include <string>

#include "modules/qgas/ResourcesProvider.hpp"
#include "modules/rateus/Localization/IRateUsResourcesProvider.hpp"

namespace game {

// The rate-us module's view of the one asset/config client.
class RateUsResourcesAdapter final : public rateus::IRateUsResourcesProvider {
public:
    explicit RateUsResourcesAdapter(std::shared_ptr<qgas::ResourcesProvider> provider)
        : provider_(std::move(provider)) {}

    bool IsResourceCached(const std::string& resourceId) override {
        return provider_ && provider_->IsResourceCached(resourceId);
    }
    [[nodiscard]] bool GetResourcePath(const std::string& resourceId, std::string& resourcePath) override {
        // Without a provider resourcePath stays as the caller passed it, so its content means
        // something only after a true result.
        return provider_ && provider_->GetResourcePath(resourceId, resourcePath);
    }
    void GetResourcePathAsync(const std::string& resourceId, std::function<void(const std::string&)> onSuccess,
                              std::function<void()> onFailed, std::function<void(const std::string&)> onRetrySuccess,
                              int priority) override {
        if (!provider_) {
            // Runs before this call returns, so the caller must be ready to fail at once;
            // onRetrySuccess is then dropped uncalled.
            if (onFailed) onFailed();
            return;
        }
        provider_->GetResourcePathAsync(resourceId, std::move(onSuccess), std::move(onFailed),
                                        std::move(onRetrySuccess), priority);
    }
    void InvalidateResource(const std::string& resourceId) override {
        if (provider_) provider_->InvalidateResource(resourceId);
    }
    void GetResourceAsBytesArray(const std::string& resourceId, std::function<void(const Bytes&)> onSuccess,
                                 std::function<void()> onFailed, int priority) override {
        if (!provider_) {
            if (onFailed) onFailed();
            return;
        }
        (void)provider_->GetResourceAsBytesArray(resourceId, std::move(onSuccess), std::move(onFailed), priority);
    }

private:
    std::shared_ptr<qgas::ResourcesProvider> provider_;
};

}  // namespace game
