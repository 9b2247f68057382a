#include "game/ModulesImplementation/Rewarded/RewardedUiAdapter.hpp"

#include <utility>

namespace game {

void RewardedUiAdapter::OpenPopup(rewarded::RewardedPopupVcSettings settings) {
    if (opener_) {
        opener_(std::move(settings));
        return;
    }
    // No window to show: closing at once lets the flow finish instead of waiting for a tap.
    if (settings.CloseAction) settings.CloseAction();
}

void RewardedUiAdapter::PopupClose() {
    if (closer_) closer_();
}

}  // namespace game
