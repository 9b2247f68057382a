#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"
#include "game/UI/Windows/GameWindow/Components/HudServices.hpp"

namespace game {

class GameInstance;
class IHandNumber;
class NumberSlot;

// The hint button of the game screen. A hint marks every empty cell whose correct number the
// user holds in a free hand tile; it costs one hint of the stock, or a rewarded ad ("game_hint")
// when the stock is empty, and lasts until the next move is submitted or a swap is made.
class HintBehaviour final : public engine::Component, public IHintBehaviour {
public:
    static constexpr float VisualFadeSeconds = 0.3f;
    static constexpr float AfterAdSeconds = 0.4f;
    static constexpr const char* RewardKey = "game_hint";

    // The template's wiring.
    struct Visuals {
        engine::Button* HintButton = nullptr;
        engine::CanvasGroup* ActiveVisual = nullptr;
        engine::CanvasGroup* InactiveVisual = nullptr;
        engine::Label* CounterText = nullptr;
        engine::CanvasGroup* CounterTextCanvasGroup = nullptr;
        engine::Label* AdText = nullptr;
        engine::CanvasGroup* AdTextCanvasGroup = nullptr;
        engine::CanvasGroup* ButtonStroke = nullptr;
        engine::CanvasGroup* CounterBack = nullptr;
        std::vector<engine::GameObject*> CounterObjects;
    };
    void Bind(const Visuals& visuals);
    // Before Initialize; what is left out comes from the project context.
    void SetServices(HudServices services) { _services = std::move(services); }

    // The button as the match holds it: it reaches this component only while it exists.
    std::shared_ptr<IHintBehaviour> ForMatch();
    // The component behind what the match holds (itself or its handle); null for anything else.
    static HintBehaviour* Of(IHintBehaviour* hint);

    // IHintBehaviour.
    void Initialize(GameInstance& gameInstance) override;
    void SetButtonActive(bool value) override;
    void ResetHints() override;

    // The button's tap and the hand tiles' slot and drag changes.
    void Subscribe();
    void Unsubscribe();
    void UpdateHintState();

    bool IsHintRoutineRunning() const { return _hintRoutine.IsRunning(); }
    engine::Button* HintButton() const { return _hintButton.Get(); }

protected:
    void OnDestroy() override;

private:
    void OnHintsLeftChanged(int count);
    void UpdateVisual();
    void OnButtonClick();
    engine::Routine HintRoutine();
    void ApplyHint();
    void CollectSlots();
    std::span<IHandNumber* const> HandNumbers() const;
    void Track(engine::Tween tween) { _updateVisual.push_back(std::move(tween)); }
    void FadeTo(engine::CanvasGroup* group, float alpha);

    engine::Ref<engine::Button> _hintButton;
    engine::Ref<engine::CanvasGroup> _hintButtonActiveVisual;
    engine::Ref<engine::CanvasGroup> _hintButtonInactiveVisual;
    engine::Ref<engine::Label> _hintsCounterText;
    engine::Ref<engine::CanvasGroup> _hintsCounterTextCanvasGroup;
    engine::Ref<engine::Label> _hintsAdText;
    engine::Ref<engine::CanvasGroup> _hintsAdTextCanvasGroup;
    engine::Ref<engine::CanvasGroup> _buttonStroke;
    engine::Ref<engine::CanvasGroup> _counterBack;
    std::vector<engine::Ref<engine::GameObject>> _counterObjects;
    std::vector<engine::Tween> _updateVisual;

    GameInstance* _gameInstance = nullptr;
    HudServices _services;
    engine::RoutineHandle _hintRoutine;

    // The grid's cell slots, gathered once the grid view is built.
    std::vector<engine::Ref<NumberSlot>> _slots;
    base::ScopedConnection _hintsLeftChanged;
    base::ScopedConnection _hintActiveChanged;
    std::vector<base::ScopedConnection> _tileConnections;
    base::EventToken _clickToken{};
    bool _subscribed = false;
};

}  // namespace game
