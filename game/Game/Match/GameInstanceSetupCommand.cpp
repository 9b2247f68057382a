#include "game/Game/Match/GameInstanceSetupCommand.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/MatchRules.hpp"

namespace game {

void GameInstanceSetupCommand::Execute() {
    GameInstance& match = *_gameInstance;
    GameInstanceUiDependencies& ui = match.UiDependencies();
    const GameInstanceSetup& setup = match.Setup();
    const GameInstanceEntryData& entry = setup.EntryData;
    const MatchServices& services = match.Services();

    if (_gameWindowView) _gameWindowView->BuildLayout(match);
    if (!services.IsTablet && services.AdsManager) services.AdsManager->SetBannerNormalizedRect(ui.BannerScreenRect, false);

    match.Analytics().Subscribe();
    match.GsInterController().Initialize(match);
    if (ui.Animations) ui.Animations->Initialize(match);
    if (ui.Title) ui.Title->Initialize(match);
    if (ui.BagRemainingTiles) ui.BagRemainingTiles->Initialize(match);
    if (ui.LoadingCanvasGroup) ui.LoadingCanvasGroup->SetAlpha(1.0f);
    if (ui.TutorialView) ui.TutorialView->Init(match);
    match.UpdateSubmitButtonState();
    match.SetLastMovePlayer(PlayerTypeExtensions::GetOpposite(setup.FirstMovePlayer));

    if (entry.HasEntryData) {
        match.ScoreController().SetScore(PlayerType::User, entry.UserScore);
        match.ScoreController().SetScore(PlayerType::Opponent, entry.OpponentScore);
        for (GridPosition position : entry.OpenedPositions) {
            if (position == GridPosition::Invalid) continue;
            // A saved position outside this grid is a damaged record: skip it rather than fail.
            if (position.X() >= match.Grid().Width() || position.Y() >= match.Grid().Height()) continue;
            match.Grid().Item(position).SetIsFilled(true);
        }
        const bool allEmpty = std::all_of(entry.UserHand.begin(), entry.UserHand.end(),
                                          [](std::uint8_t n) { return n == Constants::Game::EmptyNumber; });
        if (!allEmpty) {
            LetterHandData& hand = MatchRules::Hand(match, PlayerType::User);
            const int count = std::min(hand.Length(), static_cast<int>(entry.UserHand.size()));
            for (int slot = 0; slot < count; ++slot) hand.SetItem(slot, entry.UserHand[static_cast<std::size_t>(slot)]);
        }
        match.SetLastMove(entry.LastMove);
        match.SetLastMovePlayer(entry.LastMovePlayer);
    } else {
        if (ui.TutorialInfoLabel) ui.TutorialInfoLabel->SetActive(setup.IsShowingOnboarding);
        if (setup.IsShowingOnboarding) {
            match.SetPlayersHandsForTutorialInHand();
            for (Vector2Int cell : match.Tutorial().AdditionalOpenNumbersPositions)
                match.Grid().Item(cell.x, cell.y).SetIsFilled(true);
        } else {
            match.RefillEmptyLetterInHand(PlayerType::User);
        }
    }
    // The opponent's hand is never saved: a continued match deals it anew.
    if (!setup.IsShowingOnboarding) match.RefillEmptyLetterInHand(PlayerType::Opponent);

    if (ui.HintBehaviour) ui.HintBehaviour->Initialize(match);
    if (ui.SwapBehaviour) ui.SwapBehaviour->Initialize(match);

    if (IGameGridView* gridView = match.GridView()) {
        const engine::Rect gridRect = _gameWindowView ? _gameWindowView->GetGridScreenRect() : engine::Rect{};
        const std::vector<engine::Rect> targets =
            _gameWindowView ? _gameWindowView->CellsTargetRects() : std::vector<engine::Rect>{};
        engine::Vector3 scoreLabel = ui.ScorePanel ? ui.ScorePanel->UserScoreLabelPosition() : engine::Vector3{};
        scoreLabel.z = 0;
        gridView->Create(match, gridRect, targets, scoreLabel);
    }
    if (ui.UserHand) ui.UserHand->Initialize(match);
    if (ui.ScorePanel) ui.ScorePanel->Initialize(match);

    if (entry.HasEntryData) {
        std::vector<GridPosition>& preSubmit = match.PreSubmitLettersData().LetterPositionsOnGrid();
        const std::vector<IDraggableNumber*> numbers = ui.UserHand ? ui.UserHand->Numbers() : std::vector<IDraggableNumber*>{};
        for (std::size_t i = 0; i < entry.PreSubmitLetters.size() && i < preSubmit.size(); ++i) {
            const GridPosition position = entry.PreSubmitLetters[i];
            preSubmit[i] = position;
            if (position == GridPosition::Invalid) continue;
            if (std::find(entry.OpenedPositions.begin(), entry.OpenedPositions.end(), position) != entry.OpenedPositions.end())
                continue;
            INumberSlot* cell = match.GridView() ? match.GridView()->GetCell(position) : nullptr;
            if (cell != nullptr && i < numbers.size()) numbers[i]->PlaceInSlot(*cell, false);
        }
    }

    if (ui.InputStateMachine) ui.InputStateMachine->Start();
    if (ui.BagRemainingTiles) ui.BagRemainingTiles->UpdateLabel();

    if (services.GameModeController) {
        match.Callbacks().OnGameEnd.Add([&match, controller = services.GameModeController] { controller->OnLevelCompleted(match); });
        match.Callbacks().OnWinScreenRequest.Add([&match, controller = services.GameModeController] {
            if (match.WindowsManager() != nullptr) controller->OpenWinScreen(match, *match.WindowsManager());
        });
    }
    match.Save();
}

}  // namespace game
