#include "modules/events_core/Ui/Banner/SubControllerBannersAdapter.hpp"

#include <algorithm>

namespace events_core {

SubControllerBannersAdapter::SubControllerBannersAdapter(ControllersGetter controllers)
    : controllers_(std::move(controllers)) {}

SubControllerBannersAdapter::~SubControllerBannersAdapter() {
    for (const Relay& relay : relays_)
        if (auto provider = relay.provider.lock()) {
            provider->BannerRequestShow.Remove(relay.show);
            provider->BannerRequestHide.Remove(relay.hide);
        }
}

void SubControllerBannersAdapter::Subscribe() {
    const auto controllers = controllers_ ? controllers_() : std::nullopt;
    if (!controllers || controllers->empty()) return;
    for (const auto& controller : *controllers) {
        if (!controller) continue;
        auto provider = controller->ProviderBanner();
        if (!provider) continue;
        const bool relayed = std::any_of(relays_.begin(), relays_.end(),
                                         [&](const Relay& relay) { return relay.provider.lock() == provider; });
        if (relayed) continue;
        std::weak_ptr<SubControllerBannersAdapter*> self = self_;
        Relay relay;
        relay.provider = provider;
        relay.show = provider->BannerRequestShow.Add(
            [self](std::uint32_t type, std::uint32_t id, std::uint32_t startDate, const ui::WindowTemplate& view) {
                auto alive = self.lock();
                if (alive && !(*alive)->BannerRequestShow.Empty())
                    (*alive)->BannerRequestShow(type, id, startDate, view);
            });
        relay.hide = provider->BannerRequestHide.Add([self](std::uint32_t type, std::uint32_t id) {
            auto alive = self.lock();
            if (alive && !(*alive)->BannerRequestHide.Empty()) (*alive)->BannerRequestHide(type, id);
        });
        relays_.push_back(std::move(relay));
    }
}

std::optional<std::vector<std::shared_ptr<BannerRequestMeta>>> SubControllerBannersAdapter::GetVisibleBanners() const {
    const auto controllers = controllers_ ? controllers_() : std::nullopt;
    if (!controllers || controllers->empty()) return std::nullopt;
    std::vector<std::shared_ptr<BannerRequestMeta>> visible;
    for (const auto& controller : *controllers) {
        if (!controller || !controller->IsEnabled()) continue;
        auto provider = controller->ProviderBanner();
        if (!provider) continue;
        for (auto& banner : provider->GetVisibleBanners())
            if (banner) visible.push_back(std::move(banner));
    }
    return visible;
}

}  // namespace events_core
