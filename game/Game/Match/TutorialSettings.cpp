#include "game/Game/Match/TutorialSettings.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonInteger.hpp"

namespace game {

namespace {

std::vector<Vector2Int> Cells(const nlohmann::json& list, const std::string& key) {
    std::vector<Vector2Int> cells;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& pair = list.at(i);
        const std::string cell = key + "[" + std::to_string(i) + "]";
        const int column = engine::ValueOrThrow(engine::JsonInteger<int>(pair.at(0), cell + "[0]", 0, 8),
                                                "tutorial cell outside the board");
        const int row = engine::ValueOrThrow(engine::JsonInteger<int>(pair.at(1), cell + "[1]", 0, 8),
                                             "tutorial cell outside the board");
        cells.push_back({column, row});
    }
    return cells;
}

std::vector<std::uint8_t> Hand(const nlohmann::json& list, const std::string& key) {
    std::vector<std::uint8_t> hand;
    for (std::size_t i = 0; i < list.size(); ++i)
        hand.push_back(engine::ValueOrThrow(
            engine::JsonInteger<std::uint8_t>(list.at(i), key + "[" + std::to_string(i) + "]", 0, 9),
            "tutorial hand number outside 0-9"));
    return hand;
}

}  // namespace

base::Result<TutorialSettings> TutorialSettings::FromJson(std::string_view json) {
    try {
        const auto root = nlohmann::json::parse(json);
        TutorialSettings settings;
        settings.PlayerHand = Hand(root.at("PlayerHand"), "PlayerHand");
        settings.OpponentHand = Hand(root.at("OpponentHand"), "OpponentHand");
        settings.AdditionalOpenNumbersPositions =
            Cells(root.at("AdditionalOpenNumbersPositions"), "AdditionalOpenNumbersPositions");
        settings.OpponentMovePositions =
            Cells(root.value("OpponentMovePositions", nlohmann::json::array()), "OpponentMovePositions");
        const auto& key = root.at("TutorialLevelKey");
        const auto difficulty = ParseLevelDifficulty(key.at("Difficulty").get<std::string>());
        if (!difficulty) return base::Fail("unknown tutorial difficulty");
        settings.TutorialLevelKey = LevelKey(
            engine::ValueOrThrow(engine::JsonMemberInteger<std::int32_t>(key, "Id"), "TutorialLevelKey"), *difficulty);
        return settings;
    } catch (const std::exception& error) {
        return base::Fail(std::string("TutorialSettings is not valid: ") + error.what());
    }
}

}  // namespace game
