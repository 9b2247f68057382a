#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.hpp"

namespace game {

class BannersProviderController;

// The host of the features' banners on the menu's view, until the carousel host takes its place:
// it has no banners, so every call does nothing.
class MainMenuBannersController : public engine::Component {
public:
    void CreateBanners(const std::shared_ptr<BannersProviderController>&) {}
    void StartProcessing(bool) {}
    void PauseProcessing() {}
    void ShowBanners(std::optional<bool>) {}
    void HideBanners(std::optional<bool>) {}
    void Subscribe() {}
    void Unsubscribe() {}
    void OnOrientationChanged() {}
    void OnUnload() {}
};

}  // namespace game
