#pragma once

#include <memory>
#include <vector>

#include "game/UI/Windows/PopUps/IPopUpProvider.hpp"

namespace game {

// The main menu's chain of feature popups: one popup per walk, the first provider that shows one
// ends it.
class PopUpsProvidersController {
public:
    explicit PopUpsProvidersController(std::vector<std::shared_ptr<IPopUpProvider>> providers);

    bool TryShowPopUp();
    void Subscribe();
    void Unsubscribe();

private:
    const std::vector<std::shared_ptr<IPopUpProvider>> _providers;
};

}  // namespace game
