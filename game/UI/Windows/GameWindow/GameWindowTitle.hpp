#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"

namespace localization {
class LocalizationControllerBase;
}

namespace game {

// The title over the grid: the puzzle's number, the level index plus one in "common_puzzle".
class GameWindowTitle : public engine::Component, public IGameWindowTitle {
public:
    engine::Ref<engine::Label> _gameTitleText;

    // The title as the match holds it: it reaches this component only while it exists.
    std::shared_ptr<IGameWindowTitle> ForMatch();

    void Initialize(GameInstance& gameInstance) override;
    void UpdateTitle() override;

private:
    GameInstance* _gameInstance = nullptr;
    localization::LocalizationControllerBase* _localizationController = nullptr;
};

}  // namespace game
