/*
 * Turns the JSON of the guided match into settings, checking ranges along the way. The helpers
 * report a bad value by throwing, and the one public entry point turns those exceptions into a
 * failed result, so a caller gets either complete settings or an error text. The player's hand has
 * to be read before the guided steps, because its size limits the hand index a step may use. The
 * steps and the opponent's cells may be left out; the other top-level keys are required.
 */
#include "game/Game/Match/TutorialSettings.hpp"

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonInteger.hpp"

namespace game {

namespace {

// Reads a list of [column, row] pairs, each coordinate limited to 0-8. The path given to the
// integer reader points at the exact number: the row of the second pair of `OpponentMovePositions`
// is `OpponentMovePositions[1][1]`. Elements of a pair beyond the second are not looked at, and an
// empty list gives no cells.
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

// 0 is accepted along with 1-9; `MatchRules` treats a 0 in a hand as an empty slot. The length of
// the list is not checked here.
std::vector<std::uint8_t> Hand(const nlohmann::json& list, const std::string& key) {
    std::vector<std::uint8_t> hand;
    for (std::size_t i = 0; i < list.size(); ++i)
        hand.push_back(engine::ValueOrThrow(
            engine::JsonInteger<std::uint8_t>(list.at(i), key + "[" + std::to_string(i) + "]", 0, 9),
            "tutorial hand number outside 0-9"));
    return hand;
}

engine::Color ColorOf(const nlohmann::json& list, const std::string& key) {
    if (!list.is_array() || list.size() != 4) throw std::invalid_argument(key + " is not four channels");
    float channels[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& value = list.at(i);
        if (!value.is_number()) throw std::invalid_argument(key + " has a channel that is not a number");
        const double channel = value.get<double>();
        // Negating the whole range test also turns away a NaN, for which both comparisons are
        // false. Channels are fractions, so 1 passes and 255 throws.
        if (!(channel >= 0 && channel <= 1)) throw std::invalid_argument(key + " has a channel outside 0-1");
        channels[i] = static_cast<float>(channel);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// The match is exact, including case: "toptobottom" throws and does not fall back to `None`.
ComboHighlightAnimationDirection DirectionOf(const std::string& name, const std::string& key) {
    if (name == "None") return ComboHighlightAnimationDirection::None;
    if (name == "TopToBottom") return ComboHighlightAnimationDirection::TopToBottom;
    if (name == "LeftToRight") return ComboHighlightAnimationDirection::LeftToRight;
    throw std::invalid_argument(key + " names no animation direction");
}

Vector2Int CellOf(const nlohmann::json& pair, const std::string& key) {
    // Wrapping the pair in a one-element list reuses the range checks of `Cells`, which either
    // throws or returns one cell, so `front()` has something to return. The wrapping shows in the
    // error path: the row of a tooltip position is reported as `.TooltipPosition[0][1]`.
    return Cells(nlohmann::json::array({pair}), key).front();
}

MoveTutorialSettings StepOf(const nlohmann::json& step, const std::string& key, std::size_t handSize);

std::optional<MoveTutorialSettings> Step(const nlohmann::json& root, const std::string& key, std::size_t handSize) {
    // Only an absent key leaves the step out. A key that is present must hold a complete step, so
    // a null there throws.
    if (!root.contains(key)) return std::nullopt;
    try {
        return StepOf(root.at(key), key, handSize);
    } catch (const std::exception& error) {
        // nlohmann's own messages do not say which step they are about.
        throw std::invalid_argument(key + ": " + error.what());
    }
}

// The hand index is bounded by the player's hand: with 7 tiles it may be 0 to 6. With an empty
// hand the upper limit becomes -1, so no index fits and a step that is present is refused.
MoveTutorialSettings StepOf(const nlohmann::json& step, const std::string& key, std::size_t handSize) {
    MoveTutorialSettings settings;
    settings._tooltipPosition = CellOf(step.at("TooltipPosition"), key + ".TooltipPosition");
    settings._targetNumberPosition = CellOf(step.at("TargetNumberPosition"), key + ".TargetNumberPosition");
    // The tile must be one of the dealt hand's.
    settings._numberInHandIndex =
        engine::ValueOrThrow(engine::JsonInteger<std::int32_t>(step.at("NumberInHandIndex"), key + ".NumberInHandIndex",
                                                               0, static_cast<std::int32_t>(handSize) - 1),
                             "tutorial hand index outside the hand");
    settings._highlightedCombinations = Cells(step.at("HighlightedCombinations"), key + ".HighlightedCombinations");
    settings._highlightBackgroundColor =
        ColorOf(step.at("HighlightBackgroundColor"), key + ".HighlightBackgroundColor");
    settings._highlightBorderColor = ColorOf(step.at("HighlightBorderColor"), key + ".HighlightBorderColor");
    // The one optional key of a step; when it is absent the direction is `None`.
    settings._highlightAnimationDirection = DirectionOf(step.value("HighlightAnimationDirection", std::string("None")),
                                                        key + ".HighlightAnimationDirection");
    return settings;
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
        // An absent list is read as an empty one, and `GetOpponentMoves` then returns no moves.
        settings.OpponentMovePositions =
            Cells(root.value("OpponentMovePositions", nlohmann::json::array()), "OpponentMovePositions");
        const auto& key = root.at("TutorialLevelKey");
        const auto difficulty = ParseLevelDifficulty(key.at("Difficulty").get<std::string>());
        // This returns directly and does not pass through the handler below, so its text lacks the
        // "TutorialSettings is not valid" prefix.
        if (!difficulty) return base::Fail("unknown tutorial difficulty");
        settings.TutorialLevelKey = LevelKey(
            engine::ValueOrThrow(engine::JsonMemberInteger<std::int32_t>(key, "Id"), "TutorialLevelKey"), *difficulty);
        settings.FirstMoveTutorialSettings = Step(root, "FirstMoveTutorialSettings", settings.PlayerHand.size());
        settings.SecondMoveTutorialSettings = Step(root, "SecondMoveTutorialSettings", settings.PlayerHand.size());
        settings.ThirdMoveTutorialSettings = Step(root, "ThirdMoveTutorialSettings", settings.PlayerHand.size());
        return settings;
    } catch (const std::exception& error) {
        return base::Fail(std::string("TutorialSettings is not valid: ") + error.what());
    }
}

}  // namespace game
