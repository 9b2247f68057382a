#pragma once

#include "base/Object.hpp"

namespace game {

class InputStateMachine;

// One state of the touch input: which pointer events on the hand tiles are listened to.
class InputStateBase : public virtual base::Object {
public:
    explicit InputStateBase(InputStateMachine& stateMachine) : _stateMachine(&stateMachine) {}
    virtual void Exit() = 0;
    virtual void Dispose() {}

protected:
    InputStateMachine* _stateMachine;
};

// A state entered without input.
class IEnterableState : public virtual base::Object {
public:
    virtual void Enter() = 0;
};

// A state entered with an input object of type T.
template <class T>
class IEnterableWithInputState : public virtual base::Object {
public:
    virtual void Enter(T input) = 0;
};

}  // namespace game
