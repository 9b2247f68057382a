#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Banners/BannerAdapters.hpp"
#include "game/UI/Banners/BannersControllerBase.hpp"
#include "game/UI/Banners/FeatureBannerComponents.hpp"

namespace game {

// The live events' banners in the main menu's carousel: the events framework places one banner
// per running event, each in a container made from the template on demand.
class EventsCoreBannersController final : public BannersControllerBase {
public:
    // Every event container comes first after the banners of a lower priority.
    static constexpr int EventOrderPriority = 3;

    // `containerTemplate`: the registered template of one event's container.
    explicit EventsCoreBannersController(std::string containerTemplate);
    ~EventsCoreBannersController() override;

    // No template is instantiated: the events' component goes onto the carousel's content, once.
    void CreateAndInit(zellbanners::IBannersScrollController* scrollController) override;
    void Init(engine::GameObject* view) override;
    void Subscribe() override;
    void Unsubscribe() override;
    void Show(std::optional<bool> withAnimation = std::nullopt) override;
    // Every event container leaves at once, whatever the flag.
    void Hide(std::optional<bool> withAnimation = std::nullopt) override;

    // The framework's call for a new event banner; null when the template makes no carousel view.
    std::shared_ptr<IBannerHolder> GetContainerForBanner(std::uint32_t eventType, std::uint32_t eventId,
                                                         std::uint32_t startDate);

    ClientEventsBannersController* ClientEventsBanners() const { return _clientEventsBannersController.Get(); }
    const std::vector<std::shared_ptr<EventsCoreZellBannersIntegration>>& Adapters() const noexcept {
        return _adapters;
    }

private:
    struct Subscription {
        std::shared_ptr<EventsCoreZellBannersIntegration> adapter;
        base::EventToken token;
    };
    void HandleDestruction(zellbanners::SimpleBannersActivityObserver::Adapter* adapter);

    engine::Ref<ClientEventsBannersController> _clientEventsBannersController;
    engine::Ref<engine::RectTransform> _containersHolder;
    std::vector<std::shared_ptr<EventsCoreZellBannersIntegration>> _adapters;
    zellbanners::IBannersScrollController* _scrollController = nullptr;
    std::vector<Subscription> subscriptions_;
    // The framework's delegate may outlive this controller.
    std::shared_ptr<EventsCoreBannersController*> self_;
};

}  // namespace game
