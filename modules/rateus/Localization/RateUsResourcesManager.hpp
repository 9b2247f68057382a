#pragma once

#include <functional>
#include <memory>
#include <string>

#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/rateus/Localization/IRateUsResourcesProvider.hpp"
#include "modules/rateus/Localization/RateUsLocalizationConfig.hpp"

namespace rateus {

// Fetches the module's language archive and reads its table; failures are reported here and the
// caller only hears that it failed.
class RateUsResourcesManager {
public:
    using Success = std::function<void(std::shared_ptr<RateUsLocalizationConfig>)>;
    using Fail = std::function<void()>;

    RateUsResourcesManager(std::shared_ptr<IRateUsResourcesProvider> resources, bool useLocalBundles)
        : resources_(std::move(resources)), useLocalBundles_(useLocalBundles) {}

    void LoadTextLocalization(const std::string& resourceId, Success success, Fail fail);
    // The archive stays open for the process once its table was read.
    const std::shared_ptr<qvr::QvrAssetArchive>& LoadedArchive() const { return archive_; }

private:
    void OnBytes(const std::string& resourceId, const IRateUsResourcesProvider::Bytes& bytes, const Success& success,
                 const Fail& fail);

    std::shared_ptr<IRateUsResourcesProvider> resources_;
    bool useLocalBundles_;
    std::shared_ptr<qvr::QvrAssetArchive> archive_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rateus
