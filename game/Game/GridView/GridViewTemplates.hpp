#pragma once

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/render/Color.hpp"

namespace game {

// The board's look: the colours of the grid and its tints.
struct BoardPalette {
    engine::Color FieldBackground = engine::Color::Rgba(255, 255, 255);
    engine::Color OuterLine = engine::Color::Rgba(52, 64, 94);
    engine::Color InnerLine = engine::Color::Rgba(203, 211, 228);
    engine::Color FilledBack = engine::Color::Rgba(244, 246, 251);
    engine::Color Number = engine::Color::Rgba(36, 48, 77);
    engine::Color LastBotMove = engine::Color::Rgba(226, 88, 79);
    engine::Color Selected = engine::Color::Rgba(140, 184, 255);
    engine::Color SectorSelected = engine::Color::Rgba(226, 236, 255);
    engine::Color SameNumber = engine::Color::Rgba(183, 210, 255);
    engine::Color HintBack = engine::Color::Rgba(255, 222, 128);
    engine::Color PositiveScore = engine::Color::Rgba(46, 190, 118);
    engine::Color NegativeScore = engine::Color::Rgba(238, 92, 84);
    engine::Color ComboBackground = engine::Color::Rgba(255, 240, 176);
    engine::Color CounterText = engine::Color::Rgba(255, 255, 255);
    engine::Color OpponentErrorBack = engine::Color::Rgba(255, 214, 210);
    engine::Color OpponentErrorNumber = engine::Color::Rgba(214, 64, 56);
};

// The templates of the board, built in code: the grid view with its pools, a cell view, a
// line, and the pooled visuals. Sprites are drawn by the sprite factory.
class GridViewTemplates {
public:
    static constexpr std::string_view GameGridView = "GameGridView";
    static constexpr std::string_view CellView = "GridCellView";
    static constexpr std::string_view Line = "GridLine";
    static constexpr std::string_view FilledState = "GridCellFilledState";
    static constexpr std::string_view CellHighlight = "CellHighlightView";
    static constexpr std::string_view Highlight = "HighlightAnimation";
    static constexpr std::string_view OpponentLetterError = "OpponentLetterErrorAnimation";
    static constexpr std::string_view ScoreCounter = "ScoreCounterAnimation";

    static const BoardPalette& Palette();
    // Registers every template above (again after an engine reset; registering twice is harmless).
    static void Register();
};

}  // namespace game
