/*
 * Brings a match and its screen to the state in which the game can start. The layout and first
 * widgets come first, then the match's model is filled from the saved record, the guided match's
 * data or the bag. Only after that are the hint, swap, grid, hand and score widgets built, so they
 * can read final values. Tiles laid out but not yet submitted go back last, because they need both
 * the grid's cells and the hand's tiles. Execute ends by hooking up the end-of-match callbacks and
 * saving.
 */
#include "game/Game/Match/GameInstanceSetupCommand.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/MatchRules.hpp"

namespace game {

namespace {

// A saved record can be damaged; what it names off this board is treated as no position.
bool IsOnBoard(const GameGrid& grid, GridPosition position) {
    // The bounds come from the grid itself: on a grid 9 wide, X 8 passes and X 9 does not.
    return position != GridPosition::Invalid && position.X() < grid.Width() && position.Y() < grid.Height();
}

}  // namespace

void GameInstanceSetupCommand::Execute() {
    GameInstance& match = *_gameInstance;
    GameInstanceUiDependencies& ui = match.UiDependencies();
    const GameInstanceSetup& setup = match.Setup();
    const GameInstanceEntryData& entry = setup.EntryData;
    const MatchServices& services = match.Services();

    if (_gameWindowView) _gameWindowView->BuildLayout(match);
    // The ads learn the banner's area on every device: a tablet's gives it more room than a
    // phone's, and the desktop's placeholder fills it.
    if (services.AdsManager) services.AdsManager->SetBannerNormalizedRect(ui.BannerScreenRect, false);

    // The clock raises a tick as soon as it starts, so the counter has to be subscribed before the
    // gameplay controller starts it.
    match.Analytics().Subscribe();
    match.GsInterController().Initialize(match);
    if (ui.Animations) ui.Animations->Initialize(match);
    if (ui.Title) ui.Title->Initialize(match);
    if (ui.BagRemainingTiles) ui.BagRemainingTiles->Initialize(match);
    // The cover starts opaque and hides the half-built screen; the gameplay controller's start
    // routine fades it out.
    if (ui.LoadingCanvasGroup) ui.LoadingCanvasGroup->SetAlpha(1.0f);
    if (ui.TutorialView) ui.TutorialView->Init(match);
    match.UpdateSubmitButtonState();
    // Recording the other side as last mover keeps a match saved before any move consistent: if
    // the user is to begin, the opponent is stored, and the opposite of that gives the user again.
    // A continued match overwrites this below with its saved value.
    match.SetLastMovePlayer(PlayerTypeExtensions::GetOpposite(setup.FirstMovePlayer));

    // The saved scores, cells and hand go into the model here, before the widgets that show them
    // are initialised further down.
    if (entry.HasEntryData) {
        match.ScoreController().SetScore(PlayerType::User, entry.UserScore);
        match.ScoreController().SetScore(PlayerType::Opponent, entry.OpponentScore);
        for (GridPosition position : entry.OpenedPositions)
            if (IsOnBoard(match.Grid(), position)) match.Grid().Item(position).SetIsFilled(true);
        // This is also true for a saved hand with no entries, which therefore skips the copy and
        // reaches the refill below.
        const bool allEmpty = std::all_of(entry.UserHand.begin(), entry.UserHand.end(),
                                          [](std::uint8_t n) { return n == Constants::Game::EmptyNumber; });
        if (!allEmpty) {
            LetterHandData& hand = MatchRules::Hand(match, PlayerType::User);
            // The shorter length wins: with 5 slots, a saved hand of 7 gives its first 5 numbers,
            // and one of 3 writes only slots 0 to 2.
            const int count = std::min(hand.Length(), static_cast<int>(entry.UserHand.size()));
            for (int slot = 0; slot < count; ++slot) {
                const std::uint8_t number = entry.UserHand[static_cast<std::size_t>(slot)];
                // A tile no cell can take would stay in the hand for ever: a damaged slot is empty.
                hand.SetItem(slot, number <= 9 ? number : Constants::Game::EmptyNumber);
            }
        }
        // A damaged saved hand (no tiles, or more than the window shows) has its empty slots refilled
        // from the bag, so the match can be played.
        if (entry.UserHand.empty() || entry.UserHand.size() > static_cast<std::size_t>(Constants::Game::LetterHandSize))
            match.RefillEmptyLetterInHand(PlayerType::User);
        // Positions off the board are dropped and the rest keep their order, so the restored move
        // may be shorter than the saved one.
        std::vector<GridPosition> lastMove;
        for (GridPosition position : entry.LastMove)
            if (IsOnBoard(match.Grid(), position)) lastMove.push_back(position);
        match.SetLastMove(std::move(lastMove));
        match.SetLastMovePlayer(entry.LastMovePlayer);
    } else {
        if (ui.TutorialInfoLabel) ui.TutorialInfoLabel->SetActive(setup.IsShowingOnboarding);
        // The guided match has set hands for its players and some cells opened in advance, so
        // neither hand is drawn from the bag.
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
        // Without a window the grid view is still created, with an empty rectangle and no cell
        // targets.
        const engine::Rect gridRect = _gameWindowView ? _gameWindowView->GetGridScreenRect() : engine::Rect{};
        const std::vector<engine::Rect> targets =
            _gameWindowView ? _gameWindowView->CellsTargetRects() : std::vector<engine::Rect>{};
        engine::Vector3 scoreLabel = ui.ScorePanel ? ui.ScorePanel->UserScoreLabelPosition() : engine::Vector3{};
        // Only the label's x and y are passed on; its depth is flattened to 0.
        scoreLabel.z = 0;
        gridView->Create(match, gridRect, targets, scoreLabel);
        if (_gameWindowView) _gameWindowView->OnGridViewCreated(match);
    }
    if (ui.UserHand) ui.UserHand->Initialize(match);
    if (ui.ScorePanel) ui.ScorePanel->Initialize(match);

    if (entry.HasEntryData) {
        // This is a reference into the match, so the writes below change its own list. Entry i
        // belongs to hand tile i: if only entry 1 holds a cell, tile 1 goes onto that cell and the
        // other tiles stay in the hand.
        std::vector<GridPosition>& preSubmit = match.PreSubmitLettersData().LetterPositionsOnGrid();
        const std::vector<IDraggableNumber*> numbers =
            ui.UserHand ? ui.UserHand->Numbers() : std::vector<IDraggableNumber*>{};
        for (std::size_t i = 0; i < entry.PreSubmitLetters.size() && i < preSubmit.size(); ++i) {
            const GridPosition position =
                IsOnBoard(match.Grid(), entry.PreSubmitLetters[i]) ? entry.PreSubmitLetters[i] : GridPosition::Invalid;
            preSubmit[i] = position;
            if (position == GridPosition::Invalid) continue;
            // A cell already opened keeps its entry in the list, but no tile is laid on it.
            if (std::find(entry.OpenedPositions.begin(), entry.OpenedPositions.end(), position) !=
                entry.OpenedPositions.end())
                continue;
            INumberSlot* cell = match.GridView() ? match.GridView()->GetCell(position) : nullptr;
            // Placed without animation, so the tile is already in its cell when the cover fades.
            if (cell != nullptr && i < numbers.size()) numbers[i]->PlaceInSlot(*cell, false);
        }
    }

    if (ui.InputStateMachine) ui.InputStateMachine->Start();
    if (ui.BagRemainingTiles) ui.BagRemainingTiles->UpdateLabel();

    // The handlers hold the match by reference, so they may be raised only while it lives.
    if (services.GameModeController) {
        match.Callbacks().OnGameEnd.Add(
            [&match, controller = services.GameModeController] { controller->OnLevelCompleted(match); });
        match.Callbacks().OnWinScreenRequest.Add([&match, controller = services.GameModeController] {
            // The windows manager is looked up when the signal is raised, so it need not exist
            // during setup.
            if (match.WindowsManager() != nullptr) controller->OpenWinScreen(match, *match.WindowsManager());
        });
    }
    // Saving comes last so that the record holds the dealt or restored state, not a partly filled
    // one.
    match.Save();
}

}  // namespace game
