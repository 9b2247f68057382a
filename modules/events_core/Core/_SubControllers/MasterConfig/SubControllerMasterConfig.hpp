#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace events_core {

// Owns the current master configuration: the cached copy, a fresh request at start-up and on
// every session start, validation and comparison of the answer, and its announcement.
class SubControllerMasterConfig {
public:
    explicit SubControllerMasterConfig(std::shared_ptr<SubControllerNetwork> network);
    ~SubControllerMasterConfig();
    SubControllerMasterConfig(const SubControllerMasterConfig&) = delete;
    SubControllerMasterConfig& operator=(const SubControllerMasterConfig&) = delete;

    // config, isFromCache, isChanged.
    base::Event<const MasterConfig&, bool, bool> MasterConfigReceived;

    void Initialize(std::shared_ptr<wrappers::IZellAppController> appController);
    const std::optional<MasterConfig>& CurrentMasterConfig() const { return current_; }

    void ReadCachedMasterConfig();
    void RequestCachedMasterConfig();
    void RemoveCachedMasterConfig();
    void RequestMasterConfig();

private:
    void OnAnswer(bool success, const std::optional<Bytes>& bytes, const Text& reason, const Text& message,
                  const std::string& url);

    std::shared_ptr<SubControllerNetwork> network_;
    std::shared_ptr<wrappers::IZellAppController> appController_;
    base::EventToken sessionToken_;
    std::optional<MasterConfig> current_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace events_core
