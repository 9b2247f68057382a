#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "modules/events_core/Ui/Banner/BannerRequestMeta.hpp"
#include "modules/events_core/Ui/Banner/EventBannerBase.hpp"
#include "modules/events_core/Ui/Banner/IBannerHolder.hpp"
#include "modules/events_core/Ui/Common/EventsUiHost.hpp"

namespace events_core {

class SubControllerBannersAdapter;

// The game's side of the event banners: a component on the menu's banner area that keeps one
// banner view per (event type, event id), each in a holder the game supplies.
class ClientEventsBannersController : public engine::Component {
public:
    struct BannerKey {
        std::uint32_t EventType = 0;
        std::uint32_t EventId = 0;
        friend auto operator<=>(const BannerKey&, const BannerKey&) = default;
    };

    // Event type, event id, start date, the banner's holder; once per show the host performs.
    base::Event<std::uint32_t, std::uint32_t, std::uint32_t, const std::shared_ptr<IBannerHolder>&> OnBannerShown;

    // Takes the current events controller (EventsUiHost); it may be none.
    void Initialize(GetBannerHolderDelegate bannerHolderProvider);

    void OnShow();
    void OnHide();
    void OnSubscribe();
    void OnUnsubscribe();

    bool IsInitialized() const noexcept { return static_cast<bool>(_bannerHolderProvider); }
    bool IsShown() const noexcept { return _isShown; }
    bool IsSubscribed() const noexcept { return _isSubscribed; }
    // The banner shown for the key, or null.
    EventBannerBase* Banner(std::uint32_t eventType, std::uint32_t eventId) const;
    std::size_t ShownCount() const noexcept { return _banners.size(); }

protected:
    void OnDestroy() override;

private:
    using List = std::optional<std::vector<std::shared_ptr<BannerRequestMeta>>>;

    std::shared_ptr<SubControllerBannersAdapter> Adapter() const;
    void AddHandlers(const std::shared_ptr<SubControllerBannersAdapter>& adapter);
    void RemoveHandlers();
    void HideOthers(const List& list);
    void ShowList(List& list);
    void CreateAndShow(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t startDate,
                       const ui::WindowTemplate& view);
    void OnBannerRequestHide(std::uint32_t eventType, std::uint32_t eventId);

    std::map<BannerKey, engine::Ref<EventBannerBase>> _banners;
    GetBannerHolderDelegate _bannerHolderProvider;
    std::weak_ptr<IEventsUiHost> _eventsController;
    bool _isShown = false;
    bool _isSubscribed = false;
    std::weak_ptr<SubControllerBannersAdapter> handlersOn_;
    base::EventToken showToken_;
    base::EventToken hideToken_;
    std::shared_ptr<ClientEventsBannersController*> self_ = std::make_shared<ClientEventsBannersController*>(this);
};

}  // namespace events_core
