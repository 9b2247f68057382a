/*
 * Copies the two ids out of the app controller while it is built and does not keep that
 * controller, so a later change of ids there is not seen here. The other three dependencies may be
 * null: the defaults then are a default-built settings object, no groups and 6 hours.
 */
#include "modules/tournaments/Backend/AppInfoProvider.hpp"

#include "base/Exceptions.hpp"
#include "engine/core/Application.hpp"

namespace tournaments {

AppInfoProvider::AppInfoProvider(const std::shared_ptr<wrappers::IZellAppController>& appController,
                                 std::shared_ptr<wrappers::IZellAbController> abController,
                                 std::shared_ptr<wrappers::IConfigController> configController,
                                 std::shared_ptr<const TournamentsSettings> settings)
    : settings_(settings ? std::move(settings) : std::make_shared<const TournamentsSettings>()),
      abController_(std::move(abController)),
      configController_(std::move(configController)) {
    if (!appController) throw base::ArgumentNullException("appController");
    qaid_ = appController->Qaid();
    quid_ = appController->Quid();
}

std::string AppInfoProvider::AppVersion() { return engine::Application::Version(); }

std::vector<std::string> AppInfoProvider::ActualGroups() const {
    // An empty list makes TournamentsHeaders::Build leave the "X-Zell-Ab" header out.
    return abController_ ? abController_->ActualGroups() : std::vector<std::string>{};
}

std::int32_t AppInfoProvider::NextUpdateDefaultValueInHours() const {
    // The result can change between calls: 6 until the config is loaded, the remote value
    // afterwards.
    if (!configController_ || !configController_->IsConfigLoaded()) return 6;
    return configController_->GetConfigValue<std::int32_t>("tournaments_next_update_h", 6);
}

}  // namespace tournaments
