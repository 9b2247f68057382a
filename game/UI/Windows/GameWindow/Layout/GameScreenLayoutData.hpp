#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/Game/Grid/GridPosition.hpp"
#include "game/Game/Utils/Vector2Int.hpp"

namespace game {

// The computed rectangles of the game screen. Every rectangle is in the safe area's local units,
// origin at its bottom-left, y upward; a rectangle's y is its top edge and it extends `height`
// downward. Made once per opening of the game window and never changed after.
class GameScreenLayoutData {
public:
    class Builder;

    GameScreenLayoutData() = default;

    Vector2Int GridSize() const { return _gridSize; }
    const engine::Rect& LayoutRect() const { return _layoutRect; }
    const engine::Rect& BackButtonRect() const { return _backButtonRect; }
    const engine::Rect& GameTitleRect() const { return _gameTitleRect; }
    const engine::Rect& SettingsButtonRect() const { return _settingsButtonRect; }
    const engine::Rect& ScorePanelRect() const { return _scorePanelRect; }
    const engine::Rect& PlayerScoreRect() const { return _playerScoreRect; }
    const engine::Rect& VsTextRect() const { return _vsTextRect; }
    const engine::Rect& UserAvatar() const { return _userAvatar; }
    const engine::Rect& OpponentAvatar() const { return _opponentAvatar; }
    const engine::Rect& OpponentScoreRect() const { return _opponentScoreRect; }
    const engine::Rect& GridRect() const { return _gridRect; }
    const engine::Rect& BagTilesLeftRect() const { return _bagTilesLeftRect; }
    // One per cell, row by row from the top: index = row * columns + column.
    std::span<const engine::Rect> CellRects() const { return _cellRects; }
    std::span<const engine::Rect> UserHandLetterRects() const { return _userHandLetterRects; }
    const engine::Rect& UserHandRect() const { return _userHandRect; }
    const engine::Rect& ButtonsLineRect() const { return _buttonsLineRect; }
    const engine::Rect& TutorialInfoLabelRect() const { return _tutorialInfoLabelRect; }
    const engine::Rect& SwapButtonRect() const { return _swapButtonRect; }
    const engine::Rect& SubmitButtonRect() const { return _submitButtonRect; }
    const engine::Rect& HintButtonRect() const { return _hintButtonRect; }
    const engine::Rect& BannerContainerRect() const { return _bannerContainerRect; }
    const engine::Rect& BannerRect() const { return _bannerRect; }
    // The margins around the grid: x left, y bottom, z right, w top.
    engine::Vector4 LayoutZoomMaskOffset() const { return _layoutZoomMaskOffset; }

    // A position off the grid is an argument-out-of-range error ("position", "Invalid grid position.").
    engine::Rect GetCellRectOnLayout(GridPosition position) const;
    // The cell relative to the grid's bottom-left corner.
    engine::Rect GetCellRectOnGrid(GridPosition position) const;
    // The span of the cells' layout rectangles: x and y the smallest, width and height up to the
    // largest right edge and the largest y + height; (0, 0, 0, 0) for no cells.
    engine::Rect GetRectForGridPositions(std::span<const GridPosition> positions) const;
    // The cells' bounding box in layout space, its top edge at the topmost cell's top.
    engine::Rect GetRectForBlackoutForGridPositions(std::span<const GridPosition> positions) const;
    // The box over hand places first..last, both included; (0, 0, 0, 0) without hand places.
    // Indexes outside the hand are an argument-out-of-range error.
    engine::Rect GetLettersHandRectForTutorial(int firstLetterIndex, int lastLetterIndex) const;

private:
    Vector2Int _gridSize{};
    engine::Rect _layoutRect{};
    engine::Rect _backButtonRect{};
    engine::Rect _gameTitleRect{};
    engine::Rect _settingsButtonRect{};
    engine::Rect _scorePanelRect{};
    engine::Rect _playerScoreRect{};
    engine::Rect _vsTextRect{};
    engine::Rect _userAvatar{};
    engine::Rect _opponentAvatar{};
    engine::Rect _opponentScoreRect{};
    engine::Rect _gridRect{};
    engine::Rect _bagTilesLeftRect{};
    std::vector<engine::Rect> _cellRects;
    std::vector<engine::Rect> _userHandLetterRects;
    engine::Rect _userHandRect{};
    engine::Rect _buttonsLineRect{};
    engine::Rect _tutorialInfoLabelRect{};
    engine::Rect _swapButtonRect{};
    engine::Rect _submitButtonRect{};
    engine::Rect _hintButtonRect{};
    engine::Rect _bannerContainerRect{};
    engine::Rect _bannerRect{};
    engine::Vector4 _layoutZoomMaskOffset{};
};

// Collects the rectangles while the calculators run. The score numbers' own rectangles are kept
// here for the calculators but the layout data carries the two score panels instead.
class GameScreenLayoutData::Builder {
public:
#define GAME_LAYOUT_BUILDER_FIELD(Type, Name)    \
public:                                          \
    Builder& Set##Name(Type value) {             \
        Name##_ = std::move(value);              \
        return *this;                            \
    }                                            \
    const Type& Name() const { return Name##_; } \
                                                 \
private:                                         \
    Type Name##_{};

    GAME_LAYOUT_BUILDER_FIELD(Vector2Int, GridSize)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, LayoutRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, BackButtonRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, GameTitleRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, SettingsButtonRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, ScorePanelRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, UserScorePanelRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, UserScoreRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, VsTextRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, UserAvatar)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, OpponentAvatar)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, OpponentScorePanelRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, OpponentScoreRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, GridRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, BagTilesLeftRect)
    GAME_LAYOUT_BUILDER_FIELD(std::vector<engine::Rect>, CellRects)
    GAME_LAYOUT_BUILDER_FIELD(std::vector<engine::Rect>, UserHandLetterRects)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, UserHandRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, ButtonsLineRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, TutorialInfoLabelRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, SwapButtonRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, SubmitButtonRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, HintButtonRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, BannerContainerRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Rect, BannerRect)
    GAME_LAYOUT_BUILDER_FIELD(engine::Vector4, LayoutZoomMaskOffset)

#undef GAME_LAYOUT_BUILDER_FIELD

public:
    // Copies every field into a new record; the builder stays usable.
    GameScreenLayoutData Build() const&;
    // Moves the cell and hand arrays into the record.
    GameScreenLayoutData Build() &&;

    // Writable views for calculators that fill the arrays in place, reusing their storage.
    std::vector<engine::Rect>& MutableCellRects() { return CellRects_; }
    std::vector<engine::Rect>& MutableUserHandLetterRects() { return UserHandLetterRects_; }
};

}  // namespace game
