/*
 * Picks the events that may have a banner, raises requests to show or hide one, and remembers
 * which ids are on show. GetBanner is the common gate for the full list and for a single request,
 * so both follow the same conditions. The shown ids change in OnShowBanner and OnHideBanner, not
 * when a request is raised, so a repeated request goes out again until OnShowBanner has recorded
 * the event.
 */
#include "modules/event_preparation/SubControllers/SubControllerBanner.hpp"

#include <algorithm>

#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/events_core/Ui/Banner/BannerRequestMeta.hpp"
#include "modules/events_core/Ui/Banner/EventBannerBase.hpp"

namespace event_preparation {

std::vector<std::shared_ptr<events_core::BannerRequestMeta>> SubControllerBanner::GetVisibleBanners() {
    std::vector<std::shared_ptr<events_core::BannerRequestMeta>> banners;
    // Walks a copy of the list: the shared pointers keep the events alive, and a change to the
    // controller's own list cannot upset the loop.
    for (const auto& ev : std::vector<std::shared_ptr<PreparationEvent>>(Controller.Events()))
        if (auto view = GetBanner(ev.get()))
            banners.push_back(std::make_shared<events_core::BannerRequestMeta>(101, ev->EventId(), *view,
                                                                               ev->EventData().StartTime()));
    return banners;
}

void SubControllerBanner::RequestShowBanner(PreparationEvent* ev) {
    if (!ev) return;
    if (std::find(_shownBannersIds.begin(), _shownBannersIds.end(), ev->EventId()) != _shownBannersIds.end()) return;
    const auto view = GetBanner(ev);
    // With no listener on the signal there is nobody to ask, so the request is dropped and not
    // queued.
    if (!view || BannerRequestShow.Empty()) return;
    BannerRequestShow.Raise(101u, ev->EventId(), ev->EventData().StartTime(), *view);
}

void SubControllerBanner::RequestHideBanner(std::uint32_t eventId) { BannerRequestHide.Raise(101u, eventId); }

void SubControllerBanner::OnShowBanner(const PreparationEvent& ev) {
    // Keeps each id in the list at most once, however often the banner is reported as shown.
    if (std::find(_shownBannersIds.begin(), _shownBannersIds.end(), ev.EventId()) == _shownBannersIds.end())
        _shownBannersIds.push_back(ev.EventId());
}

// Erasing an id that is not in the list does nothing, so a hide without an earlier show is
// harmless.
void SubControllerBanner::OnHideBanner(const PreparationEvent& ev) { std::erase(_shownBannersIds, ev.EventId()); }

std::optional<ui::WindowTemplate> SubControllerBanner::GetBanner(PreparationEvent* ev) {
    if (!ev || !ev->CanShowBanner()) return std::nullopt;
    // Each step may yield nothing: no banner data, no banner in it, or a template that is not set.
    // Each case ends as "no banner".
    const auto data = ev->Packages().GetBannerData();
    const auto banner = data ? data->GetBanner() : nullptr;
    if (!banner) return std::nullopt;
    auto view = ui::WindowTemplate{banner->Builder, ui::WindowTypes::Register<events_core::EventBannerBase>()};
    if (!view.IsSet()) return std::nullopt;
    return view;
}

}  // namespace event_preparation
