#pragma once

#include <filesystem>
#include <memory>

#include "base/Result.hpp"
#include "game/Game/Levels/Blocks/LevelsDifficultyBlocksSettings.hpp"
#include "game/Game/Levels/LevelsStorage.hpp"
#include "game/Game/Match/TutorialSettings.hpp"

namespace game {

// The shipped level settings assets, read by name from the content folder's "settings".
struct LevelsContent {
    std::shared_ptr<LevelsStorage> Storage;
    std::shared_ptr<LevelsCatalogsStorage> Catalogs;
    std::shared_ptr<const LevelsDifficultyBlocksSettings> Blocks;
    TutorialSettings Tutorial;

    // A missing or invalid asset is a failed result naming it.
    [[nodiscard]] static base::Result<LevelsContent> Load(const std::filesystem::path& contentRoot);
};

}  // namespace game
