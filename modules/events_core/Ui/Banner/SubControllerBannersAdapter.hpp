#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Ui/Banner/BannerRequestMeta.hpp"

namespace events_core {

// The framework's side of the event banners: merges the banner requests of every event type
// into its own two events, and lists the banners that should be visible now.
class SubControllerBannersAdapter : public virtual base::Object {
public:
    // The events processor's event-type controllers in order (entries may be null); none while
    // the processor has none.
    using ControllersGetter = std::function<std::optional<std::vector<std::shared_ptr<IEventTypeController>>>()>;

    base::Event<std::uint32_t, std::uint32_t, std::uint32_t, const ui::WindowTemplate&> BannerRequestShow;
    base::Event<std::uint32_t, std::uint32_t> BannerRequestHide;

    explicit SubControllerBannersAdapter(ControllersGetter controllers);
    ~SubControllerBannersAdapter() override;

    // The events controller calls it while it initializes its sub-controllers.
    void Initialize() { Subscribe(); }
    // Relays every type's requests, enabled or not; a second call relays nothing twice.
    void Subscribe();
    // Null when there are no event-type controllers.
    std::optional<std::vector<std::shared_ptr<BannerRequestMeta>>> GetVisibleBanners() const;

private:
    struct Relay {
        std::weak_ptr<IEventTypeProviderBanner> provider;
        base::EventToken show;
        base::EventToken hide;
    };

    ControllersGetter controllers_;
    std::vector<Relay> relays_;
    // Relays may be raised after this adapter is gone.
    std::shared_ptr<SubControllerBannersAdapter*> self_ = std::make_shared<SubControllerBannersAdapter*>(this);
};

}  // namespace events_core
