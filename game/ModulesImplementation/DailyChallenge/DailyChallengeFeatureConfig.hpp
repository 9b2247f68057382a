#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/ConfigurableSceneSettings/ISceneSettingsProvider.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleTypes.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace game {

// The daily-challenge settings asset. Templates are names of registered builders.
class DailyChallengeFeatureConfig final : public ISceneSettingsHolder {
public:
    // The module's windows, for the menu scene and for the game scene of a daily match; none
    // registers nothing.
    std::shared_ptr<ui::UiSceneSettingsBase> SceneSettings() const override { return sceneSettings_; }
    void SetSceneSettings(std::shared_ptr<ui::UiSceneSettingsBase> settings) { sceneSettings_ = std::move(settings); }
    std::shared_ptr<game::DailyChallengeSettings> DailyChallengeSettings;
    std::shared_ptr<soundengine::ISoundEngineSettings> SoundSettings;
    // The month packs shipped with the app; none: every pack comes from the CDN.
    std::optional<dailychallenge::DailyChallengeLocalContentSettings> LocalContent;
    std::string TabBarTemplate;
    std::string BannerTemplatePhone;
    std::string BannerTemplateTablet;
    int BannersOrderPriority = 0;

    const std::string& DcBannerTemplate() const {
        return core::ScreenUtils::IsTablet() ? BannerTemplateTablet : BannerTemplatePhone;
    }

private:
    std::shared_ptr<ui::UiSceneSettingsBase> sceneSettings_;
};

}  // namespace game
