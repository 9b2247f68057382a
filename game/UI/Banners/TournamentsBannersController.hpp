#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/UI/Banners/BannerAdapters.hpp"
#include "game/UI/Banners/BannersControllerBase.hpp"
#include "game/UI/Banners/FeatureBannerComponents.hpp"

namespace game {

// The tournaments' banner in the main menu's carousel; the banner animates through the carousel.
class TournamentsBannersController final : public BannersControllerBase {
public:
    TournamentsBannersController(int orderPriority, std::string bannerTemplate)
        : BannersControllerBase(std::move(bannerTemplate)), _orderPriority(orderPriority) {}
    ~TournamentsBannersController() override;

    // Throws "Issue occured with Tournaments Banner template" when the view lacks the
    // tournaments' banner or the carousel's view.
    void Init(engine::GameObject* view) override;
    void Subscribe() override;
    void Unsubscribe() override;
    void Show(std::optional<bool> withAnimation = std::nullopt) override;
    void Hide(std::optional<bool> withAnimation = std::nullopt) override;

    int OrderPriority() const noexcept { return _orderPriority; }
    TournamentsBanner* Controller() const { return _controller.Get(); }
    const std::shared_ptr<UIElementsIntegrationSimpleActivityAdapter>& ActivityAdapter() const noexcept {
        return _activityAdapter;
    }

private:
    void UnregisterAdapter();

    engine::Ref<TournamentsBanner> _controller;
    int _orderPriority;
    std::shared_ptr<UIElementsIntegrationSimpleActivityAdapter> _activityAdapter;
    engine::Ref<zellbanners::SimpleBannerView> _viewAdapter;
    base::EventToken destroyToken_;
};

}  // namespace game
