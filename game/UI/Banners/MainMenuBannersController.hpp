#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/UI/Banners/BannersControllerBase.hpp"
#include "game/UI/Banners/BannersProviderController.hpp"
#include "modules/zellbanners/BannersManager/SimpleBannersManager.hpp"

namespace game {

// The host of the features' banners on the main menu's view: builds one banner per registered
// provider inside the carousel and fans the menu's calls out to them, in provider order.
class MainMenuBannersController : public engine::Component {
public:
    // Set on the menu's template.
    engine::Ref<zellbanners::SimpleBannersManager> _bannersManager;

    // Once, from the menu's initialization. Every banner starts hidden. A banner template without
    // its feature's component throws, and the menu lets it through.
    void CreateBanners(const std::shared_ptr<BannersProviderController>& bannersProvider);
    void StartProcessing(bool startAnimated);
    void PauseProcessing();
    void ShowBanners(std::optional<bool> withAnimation = std::nullopt);
    void HideBanners(std::optional<bool> withAnimation = std::nullopt);
    void Subscribe();
    void Unsubscribe();
    void OnOrientationChanged();
    void OnUnload();
    void Dispose();

    template <class T>
    bool TryGetController(std::shared_ptr<T>& result) const {
        for (const auto& banner : _banners)
            if (auto typed = std::dynamic_pointer_cast<T>(banner)) {
                result = std::move(typed);
                return true;
            }
        result = nullptr;
        return false;
    }

    const std::vector<std::shared_ptr<BannersControllerBase>>& Banners() const noexcept { return _banners; }

protected:
    void OnDestroy() override { Dispose(); }

private:
    std::vector<std::shared_ptr<BannersControllerBase>> _banners;
};

}  // namespace game
