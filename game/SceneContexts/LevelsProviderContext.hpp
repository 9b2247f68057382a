#pragma once

#include <memory>

#include "game/Game/Levels/LevelsProviders.hpp"
#include "game/Game/Levels/LevelsStorage.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "modules/core/Contexts/AssetContext.hpp"

namespace game {

// The shipped levels over the player's progress: binds the provider the game modes take their
// levels from.
class LevelsProviderContext final : public core::AssetContext {
public:
    using Dependencies = base::TypeList<SaveDataManager>;

    LevelsProviderContext(std::shared_ptr<LevelsStorage> levelsStorage,
                          std::shared_ptr<LevelsCatalogsStorage> catalogsStorage)
        : _levelsStorage(std::move(levelsStorage)), _catalogsStorage(std::move(catalogsStorage)) {}

    const std::shared_ptr<LevelsFromBlockProvider>& Provider() const { return provider_; }

protected:
    void InitContainer() override;

private:
    std::shared_ptr<LevelsStorage> _levelsStorage;
    std::shared_ptr<LevelsCatalogsStorage> _catalogsStorage;
    std::shared_ptr<LevelsFromBlockProvider> provider_;
};

}  // namespace game
