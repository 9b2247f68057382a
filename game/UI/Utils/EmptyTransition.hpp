#pragma once

#include <utility>

#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace game {

// A window change without any animation: both windows stay as they are.
class EmptyTransition : public ui::IWindowTransition {
public:
    explicit EmptyTransition(ui::Action afterOnComplete = nullptr) : _afterOnComplete(std::move(afterOnComplete)) {}

    void Transition(engine::GameObject*, engine::GameObject*, ui::Action onComplete) override {
        if (onComplete) onComplete();
        if (_afterOnComplete) _afterOnComplete();
    }

private:
    ui::Action _afterOnComplete;
};

}  // namespace game
