#pragma once

#include <memory>

#include "base/Object.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace rateus {

// Where the rate prompt's windows ("rate_us", "rate_us_filtered", "rate_us_feedback") open.
class IRateUsUiAdapter : public virtual base::Object {
public:
    // The current scene's window manager, or null between scenes.
    virtual std::shared_ptr<ui::IWindowsManager> WindowsManager() const = 0;
};

}  // namespace rateus
