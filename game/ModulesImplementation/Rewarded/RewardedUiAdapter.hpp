#pragma once

#include <optional>

#include "modules/rewarded/Manager/IRewardedUiAdapter.hpp"

namespace ui {
class IWindowsManager;
}

namespace game {

// Opens the rewarded module's popup over the current window through the project's windows
// manager, and closes it back to the window below.
class RewardedUiAdapter final : public rewarded::IRewardedUiAdapter {
public:
    // A popup that cannot open (no windows manager yet) ends the request unpaid, so that the
    // caller is never left waiting.
    void OpenPopup(rewarded::RewardedPopupVcSettings settings) override;
    void PopupClose() override;
    // The popup stays on the back key; the cross needs nothing more.
    void PopupBack() override {}
    void PopupCrossClick() override {}
    // The bottom popup always has its plain dimmed background.
    std::optional<engine::Rect> GetMaskTarget() override { return std::nullopt; }

private:
    static ui::IWindowsManager* WindowsManager();
};

}  // namespace game
