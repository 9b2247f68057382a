#pragma once

#include <optional>

#include "modules/rewarded/Manager/IRewardedUiAdapter.hpp"

namespace game {

// Where the rewarded module's offer popup would open, over the current window. This build's
// rewarded manager shows its ads without the popup, so there is no popup window to open or close.
class RewardedUiAdapter final : public rewarded::IRewardedUiAdapter {
public:
    void OpenPopup(rewarded::RewardedPopupVcSettings /*settings*/) override {}
    void PopupClose() override {}
    void PopupBack() override {}
    void PopupCrossClick() override {}
    // A full-screen popup: no mask target.
    std::optional<engine::Rect> GetMaskTarget() override { return std::nullopt; }
};

}  // namespace game
