#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Windows/GameWindow/Hand/CellUiTarget.hpp"
#include "game/UI/Windows/GameWindow/Layout/IUserHandLayoutTarget.hpp"

namespace game {

class GameInstance;
class GameScreenLayoutData;

// Places the game screen's controls, the hand, the emoji host, the bag band and the end-of-game
// glow, and makes one landing target per grid cell.
class GameScreenDynamicLayout : public engine::Component {
public:
    // Makes one cell target under the given parent.
    using CellTemplate = std::function<CellUiTarget*(engine::GameObject* parent)>;

    // How far the end-of-game glow reaches beyond the grid on every side.
    static constexpr float GameEndShineMargin = 15;

    void SetBackButton(engine::RectTransform* rect) { _backButton = rect; }
    void SetSettingsButton(engine::RectTransform* rect) { _settingsButton = rect; }
    void SetPlayerScorePanel(engine::RectTransform* rect) { _playerScorePanel = rect; }
    void SetOpponentScorePanel(engine::RectTransform* rect) { _opponentScorePanel = rect; }
    void SetGameEndShineRoot(engine::RectTransform* rect) { _gameEndShineRoot = rect; }
    void SetCellsParent(engine::GameObject* parent) { _cellsParent = parent; }
    // Without one, targets are plain rects with a centre that spans them.
    void SetCellTemplate(CellTemplate cellTemplate) { _cellTemplate = std::move(cellTemplate); }
    void SetUserHand(IUserHandLayoutTarget* userHand) { _userHand = userHand; }
    void SetSwapButton(engine::RectTransform* rect) { _swapButton = rect; }
    void SetSubmitButton(engine::RectTransform* rect) { _submitButton = rect; }
    void SetHintButton(engine::RectTransform* rect) { _hintButton = rect; }
    void SetEmojiWrapper(engine::RectTransform* rect) { _emojiWrapper = rect; }
    void SetBagRemainingTilesContainer(engine::RectTransform* rect) { _bagRemainingTilesContainer = rect; }

    // A rebuild over another number of cells replaces the targets of the previous one; over as
    // many it keeps them and moves them.
    void Rebuild(const GameScreenLayoutData& layoutData, GameInstance& gameInstance);
    // Kept for arrangements with borders between sectors; this screen draws none.
    void SetInnerBorders(const GameScreenLayoutData&) {}
    void SetGridMask(const GameScreenLayoutData&) {}
    void ClearAllInnerBorders() {}

    // One target per cell, in the layout's cell order (row by row from the top).
    const std::vector<engine::Ref<CellUiTarget>>& CellsTargetRects() const { return _cellsTargetRects; }

    // The default cell target: a rect whose centre rect spans it.
    static CellUiTarget* CreateDefaultCellTarget(engine::GameObject* parent);

protected:
    void OnDestroy() override;

private:
    void DestroyCellTargets();
    bool HasAllTargets(std::size_t count) const;

    engine::Ref<engine::RectTransform> _backButton;
    engine::Ref<engine::RectTransform> _settingsButton;
    engine::Ref<engine::RectTransform> _playerScorePanel;
    engine::Ref<engine::RectTransform> _opponentScorePanel;
    engine::Ref<engine::RectTransform> _gameEndShineRoot;
    engine::Ref<engine::GameObject> _cellsParent;
    CellTemplate _cellTemplate;
    engine::Ref<IUserHandLayoutTarget> _userHand;
    engine::Ref<engine::RectTransform> _swapButton;
    engine::Ref<engine::RectTransform> _submitButton;
    engine::Ref<engine::RectTransform> _hintButton;
    engine::Ref<engine::RectTransform> _emojiWrapper;
    engine::Ref<engine::RectTransform> _bagRemainingTilesContainer;
    std::vector<engine::Ref<CellUiTarget>> _cellsTargetRects;
};

}  // namespace game
