#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/Game/Tutorial/AbstractTutorial.hpp"
#include "game/Game/Tutorial/MoveTutorialSettings.hpp"

namespace game {

class IUserNumbersHand;
class TutorialCombinationHighlight;

// The guided first turn: three drops of one named tile each into one named cell, each shown off
// with the row, column or sector it belongs to, then the press of Submit. Only the tile and the
// cell of the current drop can be used.
class GameplayOnboarding final : public AbstractTutorial {
public:
    static constexpr const char* _TooltipTextKeyFormat = "game_screen_tutorial_tooltip_{0}";
    static constexpr int _SubmitAnalyticsScreen = 4;

    GameplayOnboarding() : AbstractTutorial("GameplayOnboarding") {}

    IUserNumbersHand* UserHand() const;

protected:
    void ShowInternal() override;
    void HideInternal(bool isFromDebug) override;
    void RelayoutInternal() override;

private:
    engine::Routine ProcessTutorial();
    engine::Routine ShowWordTutorial(int stage, TutorialTooltipType tooltipType, MoveTutorialSettings settings);
    engine::Routine TutorialForLetter(int letterIndex, GridPosition cell, std::vector<GridPosition> cells);
    // The tile step's start (only the tile and the cell open, the pointer moving) and end.
    IDraggableNumber* PrepareLetterStep(int letterIndex, GridPosition cell);
    void FinishLetterStep();
    engine::Routine ShowTooltipForCell(GridPosition cell, TutorialTooltipType type, std::string text,
                                       RectsSource keepClear);
    engine::Routine WaitForSubmitButton();
    void EnableDragOnlyForLetter(int letterIndex);
    std::string GetTooltipText(int numberInHandIndex, int stage) const;
    void SetAllSlotsEnabled(bool enabled);
    // What a tooltip of the guided match leaves uncovered: the score row, the hand with its
    // tiles, and `cells` (the step's target and the combination it shows); with `submit` the
    // Submit button too.
    RectsSource KeepClear(std::vector<GridPosition> cells, bool submit);
    std::vector<IDraggableNumber*> Tiles() const;

    // Each shown highlight with the cells it stands on.
    std::vector<std::pair<engine::Ref<TutorialCombinationHighlight>, std::vector<GridPosition>>> _highlights;
};

}  // namespace game
