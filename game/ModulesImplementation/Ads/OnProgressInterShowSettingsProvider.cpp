/*
 * Reads the pacing keys from the configuration as one unit and keeps the last complete set,
 * starting from the defaults. OnInitialize finds the configuration, reads it, then connects to its
 * updates; both paths use TryUpdateSettingsFromConfig, whose argument decides whether listeners
 * are told.
 */
#include "game/ModulesImplementation/Ads/OnProgressInterShowSettingsProvider.hpp"

#include <exception>
#include <optional>
#include <string>

#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"

namespace game {

namespace {

// Null when neither context binds one; the defaults then stay active.
std::shared_ptr<wrappers::IConfigController> BoundConfig() {
    std::shared_ptr<wrappers::IConfigController> config;
    if (core::ProjectContext::IsProjectContext() && core::ProjectContext::TryGetInstance(config)) return config;
    (void)wrappers::WrapperContext::TryGetInstance(config);
    return config;
}

}  // namespace

OnProgressInterShowSettingsProvider::OnProgressInterShowSettingsProvider(
    std::shared_ptr<wrappers::IConfigController> configController)
    : _configController(std::move(configController)) {}

void OnProgressInterShowSettingsProvider::OnInitialize() {
    if (!_configController) _configController = BoundConfig();
    // The first read raises no event, so users take the starting values from ActiveSettings.
    TryUpdateSettingsFromConfig(false);
    if (_configController)
        configConnection_ = _configController->ConfigUpdated.Connect([this] { TryUpdateSettingsFromConfig(true); });
    SetInitialized();
}

void OnProgressInterShowSettingsProvider::TryUpdateSettingsFromConfig(bool fromConfigUpdate) {
    // Filled apart from the active settings, since a read can fail halfway: if a delay of 240 is
    // found but "gsinter_rewarded" is missing, the 240 is dropped too.
    OnProgressInterShowSettings read;
    bool complete = false;
    if (_configController) {
        try {
            // In this order, stopping at the first that is missing or of another type.
            complete = _configController->TryGetValue("gsinter_delay", read.ShowInterval) &&
                       _configController->TryGetValue("gsinter_inters", read.AllIntersAffectsInterval) &&
                       _configController->TryGetValue("gsinter_rewarded", read.RewardedAffectsInterval) &&
                       _configController->TryGetValue("gsinter_crosspromo", read.CrossPromoAffectsInterval);
        } catch (const std::exception&) {
            // A configuration that has not loaded yet is one without the keys.
            complete = false;
        }
    }
    // Also reached without a configuration.
    if (!complete) {
        wrappers::QuorvantaAnalytics::HandledException(
            "game", "game_inter_show_settings", wrappers::HandledExceptionReason::no_data, std::nullopt, std::nullopt,
            std::string("Failed to update settings from config."));
        return;
    }
    // An update that repeats the same values raises nothing.
    if (read == activeSettings_) return;
    // Stored before the event, so a listener that calls ActiveSettings sees the new values.
    activeSettings_ = read;
    if (fromConfigUpdate) SettingsUpdated.Raise(activeSettings_);
}

}  // namespace game
