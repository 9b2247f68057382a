#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "base/Exceptions.hpp"
#include "engine/core/Ref.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"
#include "game/UI/Windows/GameWindow/Input/InputStateBase.hpp"

namespace game {

class GameGridView;

// The touch input of the game screen, in one of three states: Wait (tiles are placed, returned
// and dragged, cells selected), Drag (one tile follows the pointer) and Block (nothing). The
// match's interactivity lock switches between Block and Wait.
class InputStateMachine final : public IInputStateMachine {
public:
    // The grid view of the game screen; its match is the one the states are built for.
    explicit InputStateMachine(GameGridView& gridView);
    ~InputStateMachine() override;

    // Builds the states for the match shown by the grid view and enters Wait. The grid view and
    // the hand must be built first.
    void Start() override;
    void EnterWait() override { EnterInputWaitState(); }
    void EnterBlocked() override { EnterInputBlockedState(); }
    void EnterInputWaitState();
    void EnterInputBlockedState();
    void Dispose();

    // Nothing happens when T is current already; otherwise the current state exits and T enters.
    template <class T>
    void EnterState() {
        InputStateBase* next = Find<T>();
        if (next == nullptr || next == _currentState) return;
        SwitchTo(next);
        if (auto* enterable = dynamic_cast<IEnterableState*>(next)) enterable->Enter();
    }

    // The current state always exits, even when it is T; a T that takes no TInput is an
    // invalid-cast error.
    template <class T, class TInput>
    void EnterState(TInput input) {
        InputStateBase* next = Find<T>();
        if (next == nullptr) return;
        auto* enterable = dynamic_cast<IEnterableWithInputState<TInput>*>(next);
        if (enterable == nullptr) throw base::InvalidCastException("the state takes no input of this type");
        SwitchTo(next);
        enterable->Enter(std::move(input));
    }

    InputStateBase* CurrentState() const { return _currentState; }
    template <class T>
    bool IsIn() const {
        return dynamic_cast<T*>(_currentState) != nullptr;
    }
    template <class T>
    T* State() const {
        return dynamic_cast<T*>(const_cast<InputStateMachine*>(this)->Find<T>());
    }

private:
    template <class T>
    InputStateBase* Find() {
        const auto found = _stateTypeToState.find(std::type_index(typeid(T)));
        return found == _stateTypeToState.end() ? nullptr : found->second.get();
    }
    void SwitchTo(InputStateBase* next) {
        if (_currentState != nullptr) _currentState->Exit();
        _currentState = next;
    }

    engine::Ref<GameGridView> _gridView;
    std::unordered_map<std::type_index, std::unique_ptr<InputStateBase>> _stateTypeToState;
    InputStateBase* _currentState = nullptr;
};

}  // namespace game
