#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "base/Event.hpp"
#include "modules/core/DI/QInitializeBase.hpp"

namespace wrappers {
class IConfigController;
}

namespace game {

// How the on-progress interstitials are paced: the seconds between two, and which other full-screen
// ads start that wait again.
struct OnProgressInterShowSettings {
    int ShowInterval = 180;
    bool AllIntersAffectsInterval = true;
    bool RewardedAffectsInterval = true;
    bool CrossPromoAffectsInterval = true;

    friend bool operator==(const OnProgressInterShowSettings&, const OnProgressInterShowSettings&) = default;
};

// The pacing from the remote configuration ("gsinter_delay", "gsinter_inters",
// "gsinter_rewarded", "gsinter_crosspromo"), read at start and at every configuration update. A
// configuration that lacks one of them changes nothing and is reported.
class OnProgressInterShowSettingsProvider : public core::QInitializeBase {
public:
    static constexpr int DefaultInterval = 180;

    // Without a configuration, the one bound in the project context is taken at initialization.
    explicit OnProgressInterShowSettingsProvider(
        std::shared_ptr<wrappers::IConfigController> configController = nullptr);

    const OnProgressInterShowSettings& ActiveSettings() const noexcept { return activeSettings_; }
    // Raised with the new settings when a configuration update changed them.
    base::Event<const OnProgressInterShowSettings&> SettingsUpdated;

protected:
    void OnInitialize() override;

private:
    void TryUpdateSettingsFromConfig(bool fromConfigUpdate);

    std::shared_ptr<wrappers::IConfigController> _configController;
    OnProgressInterShowSettings activeSettings_{};
    base::ScopedConnection configConnection_;
};

}  // namespace game

template <>
struct std::hash<game::OnProgressInterShowSettings> {
    std::size_t operator()(const game::OnProgressInterShowSettings& settings) const noexcept {
        std::size_t combined = std::hash<int>{}(settings.ShowInterval);
        for (bool flag :
             {settings.AllIntersAffectsInterval, settings.RewardedAffectsInterval, settings.CrossPromoAffectsInterval})
            combined = combined * 31 + static_cast<std::size_t>(flag);
        return combined;
    }
};
