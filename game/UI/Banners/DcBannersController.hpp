#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/UI/Banners/BannersControllerBase.hpp"
#include "game/UI/Banners/FeatureBannerComponents.hpp"
#include "modules/zellbanners/ActivityAdapter/SimpleBannerActivityAdapter.hpp"

namespace game {

// The daily challenge's banner in the main menu's carousel.
class DcBannersController final : public BannersControllerBase {
public:
    DcBannersController(int orderPriority, std::string bannerTemplate)
        : BannersControllerBase(std::move(bannerTemplate)), _orderPriority(orderPriority) {}
    ~DcBannersController() override;

    // Throws "Issue occured with Dc Banner template" when the view lacks the daily challenge's
    // banner or the carousel's view.
    void Init(engine::GameObject* view) override;
    void Subscribe() override;
    void Unsubscribe() override;
    // Animated unless told false.
    void Show(std::optional<bool> withAnimation = std::nullopt) override;
    void Hide(std::optional<bool> withAnimation = std::nullopt) override;

    int OrderPriority() const noexcept { return _orderPriority; }
    DailyChallengeAbstractBanner* Controller() const { return _controller.Get(); }
    const std::shared_ptr<zellbanners::SimpleBannerActivityAdapter>& ActivityAdapter() const noexcept {
        return _activityAdapter;
    }

private:
    void HandleDestruction(zellbanners::SimpleBannersActivityObserver::Adapter* adapter);

    engine::Ref<DailyChallengeAbstractBanner> _controller;
    engine::Ref<zellbanners::SimpleBannerView> _viewAdapter;
    std::shared_ptr<zellbanners::SimpleBannerActivityAdapter> _activityAdapter;
    int _orderPriority;
    base::EventToken destructionToken_;
};

}  // namespace game
