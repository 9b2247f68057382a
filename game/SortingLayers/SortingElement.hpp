#pragma once

namespace game {

// Every drawing layer of the board and of what is drawn over it.
enum class SortingElement {
    GameFieldBackground = 0,
    CellsIntersectionSelector = 1,
    CellsComboHighlight = 2,
    HintHighlight = 3,
    ActiveCellSelector = 4,
    GameFieldInnerLine = 5,
    GameFieldOuterLine = 6,
    GameFieldNumber = 7,
    PlacedInFieldDraggableNumber = 8,
    ActiveDraggableNumber = 9,
    InactiveDraggableNumber = 10,
    FlyingScoreCounter = 11,
    GameFieldOpponentLetter = 12,
    GameEndShine = 13,
    GameFieldPopupsContainer = 14,
    GameFieldLoadingBack = 15,
    EmojiAnimations = 16,
    TutorialLabel = 17,
    TutorialBlackout = 18,
    TutorialElements = 19,
    TutorialDraggableLetter = 20,
    TutorialCombinationHighlight = 21,
    TutorialScreenLocker = 22,
};

}  // namespace game
