#pragma once

#include <memory>
#include <vector>

#include "base/Object.hpp"
#include "game/GameMode/GameMode.hpp"
#include "game/UI/Windows/WinScreen/Widgets/WinScreenWidgetWrapper.hpp"

namespace game {

using WinScreenWidgetWrappers = std::vector<std::shared_ptr<WinScreenWidgetWrapper>>;

// A feature's offer of result-screen cards.
class IWidgetWrappersProvider : public virtual base::Object {
public:
    // Appends this feature's wrappers for `gameMode`, possibly none.
    virtual void ProvideWidgetsWrappers(GameMode gameMode, WinScreenWidgetWrappers& targetList) = 0;
};

}  // namespace game
