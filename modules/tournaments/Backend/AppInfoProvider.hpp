#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace tournaments {

// What the module knows of the app: its ids (read once), version, A/B groups and the remote
// default delay of scheduled updates (read at each call).
class AppInfoProvider {
public:
    AppInfoProvider(const std::shared_ptr<wrappers::IZellAppController>& appController,
                    std::shared_ptr<wrappers::IZellAbController> abController,
                    std::shared_ptr<wrappers::IConfigController> configController);

    const std::string& Qaid() const noexcept { return qaid_; }
    // The user token the module logs in with.
    const std::string& Quid() const noexcept { return quid_; }
    static std::string AppVersion();
    std::vector<std::string> ActualGroups() const;
    // "tournaments_next_update_h", 6 when absent.
    std::int32_t NextUpdateDefaultValueInHours() const;
    // How long after a tournament's end the see-you-next-time popup is still shown.
    std::int64_t NextTimePopUpSkipInSeconds = 172800;

private:
    std::string qaid_;
    std::string quid_;
    std::shared_ptr<wrappers::IZellAbController> abController_;
    std::shared_ptr<wrappers::IConfigController> configController_;
};

}  // namespace tournaments
