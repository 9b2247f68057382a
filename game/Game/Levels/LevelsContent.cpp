/*
 * Loads the shipped level settings in a fixed order: level files, catalogs, difficulty blocks,
 * tutorial. Each asset goes through the same two steps, reading the text and then parsing it, and
 * the first step that fails ends the load with its error. A caller therefore gets either the whole
 * set or an error, never a partly filled one.
 */
#include "game/Game/Levels/LevelsContent.hpp"

#include "engine/core/ContentFile.hpp"

namespace game {

namespace {

// Turns an asset name into settings/<name>.json under the root and reads it within the settings
// size limit. A read error gets the asset name put in front, so the message tells which asset
// failed; parse errors come from the FromJson functions and pass through Load unchanged.
[[nodiscard]] base::Result<std::string> ReadSettings(const std::filesystem::path& root, std::string_view name) {
    auto text = engine::ContentFile::ReadText(root / "settings" / (std::string(name) + ".json"),
                                              engine::ContentFile::kSettingsBytes);
    if (!text) return base::Fail("settings asset " + std::string(name) + ": " + text.error().message);
    return text;
}

}  // namespace

base::Result<LevelsContent> LevelsContent::Load(const std::filesystem::path& contentRoot) {
    LevelsContent content;
    auto storageText = ReadSettings(contentRoot, "LevelsStorage");
    if (!storageText) return std::unexpected(storageText.error());
    // The root is passed on because the asset holds file paths relative to it; the blocks and
    // tutorial assets below are parsed from their text alone.
    auto storage = LevelsStorage::FromJson(*storageText, contentRoot);
    if (!storage) return std::unexpected(storage.error());
    content.Storage = std::make_shared<LevelsStorage>(std::move(*storage));

    auto catalogsText = ReadSettings(contentRoot, "LevelsCatalogsStorage");
    if (!catalogsText) return std::unexpected(catalogsText.error());
    auto catalogs = LevelsCatalogsStorage::FromJson(*catalogsText, contentRoot);
    if (!catalogs) return std::unexpected(catalogs.error());
    content.Catalogs = std::make_shared<LevelsCatalogsStorage>(std::move(*catalogs));

    auto blocksText = ReadSettings(contentRoot, "LevelsDifficultyBlocksSettings");
    if (!blocksText) return std::unexpected(blocksText.error());
    auto blocks = LevelsDifficultyBlocksSettings::FromJson(*blocksText);
    if (!blocks) return std::unexpected(blocks.error());
    content.Blocks = std::make_shared<const LevelsDifficultyBlocksSettings>(std::move(*blocks));

    auto tutorialText = ReadSettings(contentRoot, "TutorialSettings");
    if (!tutorialText) return std::unexpected(tutorialText.error());
    auto tutorial = TutorialSettings::FromJson(*tutorialText);
    if (!tutorial) return std::unexpected(tutorial.error());
    content.Tutorial = std::move(*tutorial);
    return content;
}

}  // namespace game
