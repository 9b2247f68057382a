#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "modules/rewarded/Manager/IRewardedUiAdapter.hpp"

namespace game {

// Where the rewarded module's offer popup opens: as a popup over the current window. The window
// itself belongs to the offer popup's module; until it is there, `OpenPopup` hands the settings
// to the opener the app installs, if any, and otherwise closes at once so the request ends.
class RewardedUiAdapter final : public rewarded::IRewardedUiAdapter {
public:
    using PopupOpener = std::function<void(rewarded::RewardedPopupVcSettings)>;

    RewardedUiAdapter() = default;
    explicit RewardedUiAdapter(PopupOpener opener, std::function<void()> closer = {})
        : opener_(std::move(opener)), closer_(std::move(closer)) {}

    void OpenPopup(rewarded::RewardedPopupVcSettings settings) override;
    void PopupClose() override;
    void PopupBack() override {}
    void PopupCrossClick() override {}
    // A full-screen popup: no mask target.
    std::optional<engine::Rect> GetMaskTarget() override { return std::nullopt; }

private:
    PopupOpener opener_;
    std::function<void()> closer_;
};

}  // namespace game
