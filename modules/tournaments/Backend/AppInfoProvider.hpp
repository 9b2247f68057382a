#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.hpp"
#include "modules/tournaments/TournamentsSettings.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace tournaments {

// What the module knows of the app: its ids (read once), version, A/B groups and the remote
// default delay of scheduled updates (read at each call).
class AppInfoProvider {
public:
    // Without settings the asset's defaults stand.
    AppInfoProvider(const std::shared_ptr<wrappers::IZellAppController>& appController,
                    std::shared_ptr<wrappers::IZellAbController> abController,
                    std::shared_ptr<wrappers::IConfigController> configController,
                    std::shared_ptr<const TournamentsSettings> settings = nullptr);

    const TournamentsSettings& Settings() const noexcept { return *settings_; }
    const std::string& DefaultBundleDataName() const noexcept { return settings_->DefaultBundleDataName(); }
    bool UseSwipeForLeaderboards() const noexcept { return settings_->UseSwipeForLeaderboards(); }
    // The medium font for bold names, else the default one; either may be none.
    const std::shared_ptr<engine::Font>& GetNameFont(bool isBold) const noexcept {
        return isBold ? settings_->MediumEngineFont() : settings_->DefaultEngineFont();
    }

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
    std::shared_ptr<const TournamentsSettings> settings_;
    std::string qaid_;
    std::string quid_;
    std::shared_ptr<wrappers::IZellAbController> abController_;
    std::shared_ptr<wrappers::IConfigController> configController_;
};

}  // namespace tournaments
