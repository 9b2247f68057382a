#pragma once

#include "base/Event.hpp"

namespace game {

// The match's end and result-window signals; each reaches its subscribers once and is then
// cleared, so a second call reaches nobody.
class GameInstanceCallbacks {
public:
    base::Event<> OnGameEnd;
    base::Event<> OnWinScreenRequest;

    void InvokeGameEnd() { RaiseOnce(OnGameEnd); }
    void InvokeWinScreen() { RaiseOnce(OnWinScreenRequest); }

private:
    static void RaiseOnce(base::Event<>& event) {
        event.Raise();
        event.Clear();
    }
};

}  // namespace game
