#include "modules/events_core/Ui/Banner/EventBannerBase.hpp"

namespace events_core {

void EventBannerBase::Configure(std::shared_ptr<IBannerHolder> bannerHolder, std::uint32_t eventId) {
    SetHolder(bannerHolder);
    SetEventId(eventId);
    if (!bannerHolder) return;
    std::weak_ptr<EventBannerBase*> self = self_;
    bannerHolder->OnFocusChanged.Add([self](bool isFocus) {
        if (auto alive = self.lock()) (*alive)->OnFocusChanged(isFocus);
    });
    OnFocusChanged(bannerHolder->IsFocus());
}

void EventBannerBase::Show(std::function<void()> onDone) {
    if (const auto& holder = Holder()) holder->DoAnimationShow(true, std::move(onDone));
}

void EventBannerBase::Hide(std::function<void()> onDone) {
    if (const auto& holder = Holder()) holder->DoAnimationHide(std::move(onDone));
}

void EventBannerBase::Subscribe() {
    if (IsSubscribed()) return;
    SetIsSubscribed(true);
    OnSubscribe();
}

void EventBannerBase::Unsubscribe() {
    if (!IsSubscribed()) return;
    SetIsSubscribed(false);
    OnUnsubscribe();
}

void EventBannerBase::OnDestroy() { self_.reset(); }

}  // namespace events_core
