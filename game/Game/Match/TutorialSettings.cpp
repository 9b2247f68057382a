#include "game/Game/Match/TutorialSettings.hpp"

#include <nlohmann/json.hpp>

namespace game {

namespace {

std::vector<Vector2Int> Cells(const nlohmann::json& list) {
    std::vector<Vector2Int> cells;
    for (const auto& pair : list) {
        const int column = pair.at(0).get<int>();
        const int row = pair.at(1).get<int>();
        if (column < 0 || column > 8 || row < 0 || row > 8) throw std::out_of_range("tutorial cell outside the board");
        cells.push_back({column, row});
    }
    return cells;
}

std::vector<std::uint8_t> Hand(const nlohmann::json& list) {
    std::vector<std::uint8_t> hand;
    for (const auto& n : list) {
        const int number = n.get<int>();
        if (number < 0 || number > 9) throw std::out_of_range("tutorial hand number outside 0-9");
        hand.push_back(static_cast<std::uint8_t>(number));
    }
    return hand;
}

}  // namespace

base::Result<TutorialSettings> TutorialSettings::FromJson(std::string_view json) {
    try {
        const auto root = nlohmann::json::parse(json);
        TutorialSettings settings;
        settings.PlayerHand = Hand(root.at("PlayerHand"));
        settings.OpponentHand = Hand(root.at("OpponentHand"));
        settings.AdditionalOpenNumbersPositions = Cells(root.at("AdditionalOpenNumbersPositions"));
        settings.OpponentMovePositions = Cells(root.value("OpponentMovePositions", nlohmann::json::array()));
        const auto& key = root.at("TutorialLevelKey");
        const auto difficulty = ParseLevelDifficulty(key.at("Difficulty").get<std::string>());
        if (!difficulty) return base::Fail("unknown tutorial difficulty");
        settings.TutorialLevelKey = LevelKey(key.at("Id").get<std::int32_t>(), *difficulty);
        return settings;
    } catch (const std::exception& error) {
        return base::Fail(std::string("TutorialSettings is not valid: ") + error.what());
    }
}

}  // namespace game
