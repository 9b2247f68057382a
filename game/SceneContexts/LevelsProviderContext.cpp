/*
 * Stacks two level providers over the saved progress, the catalog provider feeding the
 * difficulty-block one, and binds only the outer; Provider() is null until InitContainer has run.
 */
#include "game/SceneContexts/LevelsProviderContext.hpp"

#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

void LevelsProviderContext::InitContainer() {
    auto saves = core::ProjectContext::GetInstance<SaveDataManager>();
    auto catalogs =
        std::make_shared<LevelsFromCatalogProvider>(_levelsStorage, *_catalogsStorage, saves->LevelsProgress());
    provider_ = std::make_shared<LevelsFromBlockProvider>(catalogs, saves->DifficultyBlocks());
    Bind<LevelsFromBlockProvider>(provider_);
}

}  // namespace game
