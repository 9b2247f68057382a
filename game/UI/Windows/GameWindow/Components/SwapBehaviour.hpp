#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"
#include "game/UI/Windows/GameWindow/Components/HudServices.hpp"
#include "game/UI/Windows/GameWindow/Components/ISwapPopup.hpp"

namespace game {

class GameInstance;
class HintBehaviour;
class UserNumbersHandBehaviour;

// The swap button of the game screen: it opens the swap popup and replaces the picked hand tiles
// with new draws from the bag. A plain swap costs a rewarded ad ("game_swap") while rewarded ads
// are enabled; a swap-and-pass is free and hands the turn to the opponent.
class SwapBehaviour final : public engine::Component, public ISwapBehaviour {
public:
    static constexpr float VisualFadeSeconds = 0.3f;
    static constexpr float AfterAdSeconds = 0.4f;
    static constexpr float BeforeSoundSeconds = 0.2f;
    static constexpr float AfterSoundSeconds = 1.0f;
    static constexpr float AfterHideSeconds = 0.3f;
    static constexpr const char* RewardKey = "game_swap";

    // The template's wiring: the button, its two looks, and the popup's template and parent.
    void Bind(engine::Button* swapButton, engine::CanvasGroup* activeVisual, engine::CanvasGroup* inactiveVisual,
              std::string swapPopupTemplate, engine::Transform* popupContainer);
    // The popup's template and the parent it is created under, set by the game window.
    void SetSwapPopupTemplate(std::string swapPopupTemplate, engine::Transform* popupContainer) {
        _swapPopupTemplate = std::move(swapPopupTemplate);
        _popupContainer = popupContainer;
    }
    // Before Initialize; what is left out comes from the project context.
    void SetServices(HudServices services) { _services = std::move(services); }

    // The button as the match holds it: it reaches this component only while it exists.
    std::shared_ptr<ISwapBehaviour> ForMatch();

    // ISwapBehaviour.
    void Initialize(GameInstance& gameInstance) override;
    void SetButtonActive(bool value) override;

    void Subscribe();
    void Unsubscribe();

    // Created from its template on first access; null when the template makes no swap popup.
    ISwapPopup* SwapPopup();
    bool IsSwapPopupShown() const { return _isSwapPopupShown; }
    // The game screen's back key: while the popup is shown it is the popup's, which closes as by
    // its close button; whether the popup took it.
    bool Back();
    bool IsSwapRunning() const { return _swapRoutine.IsRunning(); }
    engine::Button* SwapButton() const { return _swapButton.Get(); }

protected:
    void OnDestroy() override;

private:
    void UpdateButtonActivity();
    void FadeTo(engine::CanvasGroup* group, float alpha);
    void OnButtonClick();
    void ShowPopup();
    void HidePopup();
    void OnSwapRequested(const std::vector<int>& indexes, bool isPass);
    engine::Routine SwapRoutine(std::vector<int> indexes, bool isPass);
    engine::Routine Swap(std::vector<int> indexes, bool isPass);
    std::vector<std::string> HandTexts() const;
    UserNumbersHandBehaviour* Hand() const;
    HintBehaviour* Hint() const;

    engine::Ref<engine::Button> _swapButton;
    engine::Ref<engine::CanvasGroup> _buttonActiveVisual;
    engine::Ref<engine::CanvasGroup> _buttonInactiveVisual;
    std::string _swapPopupTemplate;
    engine::Ref<engine::Transform> _popupContainer;
    std::vector<engine::Tween> _visualTweens;

    GameInstance* _gameInstance = nullptr;
    HudServices _services;
    engine::Ref<ISwapPopup> _swapPopup;
    std::vector<base::ScopedConnection> _popupConnections;
    base::ScopedConnection _handUpdated;
    engine::RoutineHandle _swapRoutine;
    base::EventToken _clickToken{};
    bool _subscribed = false;
    bool _isActive = false;
    bool _isSwapPopupShown = false;
};

}  // namespace game
