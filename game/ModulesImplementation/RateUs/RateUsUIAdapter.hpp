#pragma once

#include <memory>

#include "modules/rateus/Controller/IRateUsUiAdapter.hpp"

namespace game {

// Tells the rate prompt where to open its windows: through the window manager bound in the
// global context, the current scene's.
class RateUsUIAdapter final : public rateus::IRateUsUiAdapter {
public:
    std::shared_ptr<ui::IWindowsManager> WindowsManager() const override;
};

}  // namespace game
