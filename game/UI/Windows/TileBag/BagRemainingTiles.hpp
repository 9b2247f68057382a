#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"

namespace localization {
class LocalizationControllerBase;
}

namespace game {

// The game screen's bag button: how many tiles are left in the bag; a tap opens the tile bag.
class BagRemainingTiles : public engine::Component, public IBagRemainingTiles {
public:
    engine::Ref<engine::Label> _label;
    engine::Ref<engine::Button> _button;

    // The match's handle on this button. It forwards to the component while it lives and does
    // nothing once the game screen is gone, so the match never reaches a destroyed widget.
    static std::shared_ptr<IBagRemainingTiles> Share(BagRemainingTiles* component);

    void Initialize(GameInstance& gameInstance) override;
    void UpdateLabel() override;
    void SetIsInteractable(bool interactable) override;
    bool IsInteractable() const;

    void Subscribe(std::function<void()> openTileBag);
    void Unsubscribe();
    void Hide();

private:
    GameInstance* _gameInstance = nullptr;
    localization::LocalizationControllerBase* _localizationController = nullptr;
};

}  // namespace game
