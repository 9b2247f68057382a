#pragma once

#include <functional>
#include "base/Object.hpp"

#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace game {

// The popups several screens share, opened through the windows manager of the project context.
class CommonPopups : public virtual base::Object {
public:
    // The windows manager bound now; null when there is none.
    ui::IWindowsManager* WindowsManager() const;

    // The confirmation before a level is restarted ("are_you_sure_popup"). Its buttons only run
    // the given actions, so the caller closes it; without a declined action it has one button.
    // The back key closes it without running either. The accept action is required (the first
    // button needs one); false when no windows manager is bound.
    bool OpenAreYouSurePopup(std::function<void()> onAreYouSureAccepted, std::function<void()> onAreYouSureDeclined);
};

}  // namespace game
