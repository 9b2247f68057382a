#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.hpp"
#include "game/Game/Levels/Blocks/LevelsDifficultyBlocksSettings.hpp"
#include "game/Game/Levels/LevelsStorage.hpp"
#include "game/Game/Match/TutorialSettings.hpp"
#include "game/SceneContexts/QgasContext.hpp"
#include "modules/backend/ServerLinks/ServerSettingsAsset.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/DI/IStoppable.hpp"
#include "modules/localdatastorage/LocalStorageConstants.hpp"
#include "modules/rewarded/Settings/RewardedManagerSettings.hpp"
#include "modules/themes/Models/ThemeSettings.hpp"

namespace uielements {
class UiElementsControllerAssetSettings;
}
namespace themes {
class ThemeManager;
}
namespace soundengine {
class ISoundEngineSettings;
}
namespace wrappers {
class IZellAppController;
class IZellUtils;
}  // namespace wrappers

namespace game {

class AwardsFeatureConfig;
class DailyChallengeFeatureConfig;
class EventsCoreFeatureConfig;
class TournamentsFeatureConfig;
class IAwardsInitializer;
class IDailyChallengeFacade;
class IEventsCoreFacade;
class ITournamentsFacade;
class ISceneLoader;

// What the project context template carries: the feature configs (none ships, so every feature
// is its do-nothing facade) and the settings assets the services are made with.
struct GameProjectContextSettings {
    std::shared_ptr<TournamentsFeatureConfig> TournamentsConfig;
    std::shared_ptr<DailyChallengeFeatureConfig> DailyChallengeConfig;
    std::shared_ptr<EventsCoreFeatureConfig> EventsCoreConfig;
    std::shared_ptr<AwardsFeatureConfig> AwardsConfig;
    std::shared_ptr<uielements::UiElementsControllerAssetSettings> UiElementsSettings;
    std::optional<rewarded::RewardedManagerSettings> RewardedSettings;
    localdatastorage::LocalStorageConfig LocalStorageConfig = localdatastorage::LocalStorageConfig::Create(2);
    // The server links of the live features; none until loaded.
    std::shared_ptr<backend::ServerSettingsAsset> ServerSettings;
    std::shared_ptr<const themes::ThemesCatalog> ThemesCatalog;
    std::shared_ptr<const LevelsDifficultyBlocksSettings> LevelDifficultyBlocks;
    std::shared_ptr<TutorialSettings> Tutorial;
    // The levels and their catalogs, read with the two above, for the levels provider.
    std::shared_ptr<LevelsStorage> Levels;
    std::shared_ptr<LevelsCatalogsStorage> LevelsCatalogs;

    // The shipped assets of the content folder; a missing or broken one fails, naming it.
    [[nodiscard]] static base::Result<GameProjectContextSettings> Load(const std::filesystem::path& contentRoot);
};

class LevelsProviderContext;

// Where a real feature facade comes from while its config is set. The shipped context sets no
// config, so none is asked for.
struct FeatureFacadeMakers {
    std::function<std::shared_ptr<ITournamentsFacade>(std::shared_ptr<TournamentsFeatureConfig>)> Tournaments;
    std::function<std::shared_ptr<IDailyChallengeFacade>(std::shared_ptr<DailyChallengeFeatureConfig>)> DailyChallenge;
    std::function<std::shared_ptr<IEventsCoreFacade>(std::shared_ptr<EventsCoreFeatureConfig>)> EventsCore;
    std::function<std::shared_ptr<IAwardsInitializer>(std::shared_ptr<AwardsFeatureConfig>)> Awards;
};

// The app-wide context: binds every service that lives for the whole run, in its order, and
// chooses a real or a do-nothing facade for each optional feature.
class GameProjectContext : public core::ProjectContext {
public:
    static constexpr const char* LogTag = "[GameContext] ";
    static constexpr int TargetFrameRate = 60;
    static constexpr int ConcurrentRequests = 7;

    GameProjectContext();
    ~GameProjectContext() override;

    // The template's fields; set before the object wakes.
    void SetSettings(GameProjectContextSettings settings) { settings_ = std::move(settings); }
    const GameProjectContextSettings& Settings() const { return settings_; }
    void SetFeatureMakers(FeatureFacadeMakers makers) { makers_ = std::move(makers); }
    // How scene loads are asked for; the game modes load scenes through it.
    void SetSceneLoader(std::shared_ptr<ISceneLoader> loader) { sceneLoader_ = std::move(loader); }

    // Registers the "ProjectContext" template over the shipped content: this context with its
    // five asset contexts (asset/config client, localization, rate-us, sound engine, levels).
    // Fails, naming the asset, when one cannot be read.
    struct TemplateOptions {
        FeatureFacadeMakers makers;
        std::shared_ptr<ISceneLoader> sceneLoader;
        // The game's sounds, registered by the sound engine context; null reads the shipped asset.
        std::shared_ptr<const soundengine::ISoundEngineSettings> sounds;
        // Changes the template's fields after they are read (a build that sets a feature config).
        std::function<void(GameProjectContextSettings&)> configure;
    };
    [[nodiscard]] static base::Result<void> RegisterTemplate(const std::filesystem::path& contentRoot,
                                                             TemplateOptions options);

    // One line per step of the container's set-up, in the order they ran.
    std::vector<std::string> BindLog() const;

    void OnZellAppControllerInitialize(const std::shared_ptr<wrappers::IZellAppController>& appController);
    void OnIZellUtilsInitialized(const std::shared_ptr<wrappers::IZellUtils>& utils);

protected:
    void InitContainer() override;
    void BindFeatures();
    void BindAwards();

private:
    void Log(std::string line);

    GameProjectContextSettings settings_;
    FeatureFacadeMakers makers_;
    std::shared_ptr<ISceneLoader> sceneLoader_;
    std::shared_ptr<themes::ThemeManager> themeManager_;
    std::vector<std::shared_ptr<core::IStoppable>> callbacks_;
    mutable std::mutex logMutex_;
    std::vector<std::string> bindLog_;
};

}  // namespace game
