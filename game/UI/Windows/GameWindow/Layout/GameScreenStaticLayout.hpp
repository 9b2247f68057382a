#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
class Camera;
}

namespace game {

class GameInstance;
class GameScreenLayoutData;

// Places the parts of the game screen that never move during a match: the score band, the title,
// the "vs" text, the grid's content rect and the match's banner area.
class GameScreenStaticLayout : public engine::Component {
public:
    void SetGameTitle(engine::RectTransform* rect) { _gameTitle = rect; }
    void SetVsText(engine::RectTransform* rect) { _vsText = rect; }
    void SetGridContent(engine::RectTransform* rect) { _gridContent = rect; }
    void SetScorePanel(engine::RectTransform* rect) { _scorePanel = rect; }
    engine::RectTransform* GridContent() const { return _gridContent.Get(); }

    void Rebuild(const GameScreenLayoutData& layoutData, GameInstance& gameInstance);
    // The grid's content rect as fractions of the screen (centre x, centre y, width, height);
    // empty without a grid content rect.
    engine::Rect GetGridScreenRect(const engine::Camera* camera) const;

private:
    engine::Ref<engine::RectTransform> _gameTitle;
    engine::Ref<engine::RectTransform> _vsText;
    engine::Ref<engine::RectTransform> _gridContent;
    engine::Ref<engine::RectTransform> _scorePanel;
};

}  // namespace game
