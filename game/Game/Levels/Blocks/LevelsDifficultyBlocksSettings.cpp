/*
 * Reads the settings and checks them as a whole before returning them, so the manager can index
 * blocks and slots by its clamped values. Parse errors, absent members and wrong types surface as
 * exceptions and become a failed result in one place; broken rules return theirs directly.
 */
#include "game/Game/Levels/Blocks/LevelsDifficultyBlocksSettings.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFloat.hpp"
#include "engine/core/JsonInteger.hpp"

namespace game {

base::Result<LevelsDifficultyBlocksSettings> LevelsDifficultyBlocksSettings::FromJson(std::string_view json) {
    try {
        const auto root = nlohmann::json::parse(json);
        LevelsDifficultyBlocksSettings settings;
        settings._levelsToSwitchBlocksCount =
            engine::ValueOrThrow(engine::JsonMemberInteger<std::int32_t>(root, "LevelsToSwitchBlocksCount"));
        settings._firstRecalculationMaxBlockIndex =
            engine::ValueOrThrow(engine::JsonMemberInteger<std::int32_t>(root, "FirstRecalculationMaxBlockIndex"));
        for (const auto& entry : root.at("Blocks")) {
            LevelsBlock block;
            block.WinRate = engine::ValueOrThrow(engine::JsonMemberFloat(entry, "WinRate"));
            for (const auto& name : entry.at("Difficulties")) {
                const auto difficulty = ParseLevelDifficulty(name.get<std::string>());
                // The parser accepts "Undefined" as a name, so it has to be refused separately.
                if (!difficulty || *difficulty == LevelDifficulty::Undefined)
                    return base::Fail("unknown difficulty '" + name.get<std::string>() + "'");
                block.Difficulties.push_back(*difficulty);
            }
            settings._blocks.push_back(std::move(block));
        }
        const auto n = settings._levelsToSwitchBlocksCount;
        // Checked before the slot comparison below, where a negative value cast to size_t would
        // turn huge.
        if (n < 1) return base::Fail("LevelsToSwitchBlocksCount must be at least 1");
        // A switch lands on block 1 or higher, so two must exist; the current index is kept in one
        // byte, which reaches 255.
        if (settings._blocks.size() < 2 || settings._blocks.size() > 256)
            return base::Fail("between 2 and 256 blocks are needed");
        // Slots 0 to N - 1 are used while a block fills: with N = 5, four difficulties are refused
        // and six pass.
        for (const auto& block : settings._blocks)
            if (block.Difficulties.size() < static_cast<std::size_t>(n))
                return base::Fail("a block has fewer slots than LevelsToSwitchBlocksCount");
        // With four blocks, 0 to 3 pass; 0 acts like 1, because a switch starts its search from
        // block 1.
        if (settings._firstRecalculationMaxBlockIndex < 0 ||
            settings._firstRecalculationMaxBlockIndex > static_cast<std::int32_t>(settings._blocks.size()) - 1)
            return base::Fail("FirstRecalculationMaxBlockIndex is past the last block");
        return settings;
    } catch (const std::exception& error) {
        return base::Fail(std::string("LevelsDifficultyBlocksSettings is not valid: ") + error.what());
    }
}

}  // namespace game
