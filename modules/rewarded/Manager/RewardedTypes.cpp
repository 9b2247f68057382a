#include "modules/rewarded/Manager/RewardedTypes.hpp"

namespace rewarded {

std::string_view ToString(RewardedState state) noexcept {
    switch (state) {
        case RewardedState::SceneLoaded: return "SceneLoaded";
        case RewardedState::PopupShown: return "PopupShown";
        case RewardedState::ShownAd: return "ShownAd";
        case RewardedState::CompletedAd: return "CompletedAd";
        case RewardedState::ClosedAd: return "ClosedAd";
        case RewardedState::ClosedPopup: return "ClosedPopup";
        case RewardedState::SceneUnloaded: return "SceneUnloaded";
        case RewardedState::FinallyDone: return "FinallyDone";
        case RewardedState::Error: return "Error";
    }
    return {};
}

}  // namespace rewarded
