#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "modules/events_core/Ui/Banner/IBannerHolder.hpp"

namespace events_core {

// The base of every event banner view: bound to its holder and event once, shown and hidden
// through the holder, and subscribed (taking input) only between Subscribe and Unsubscribe.
class EventBannerBase : public engine::Component {
public:
    // The template's banner type, used by the event types' banner analytics.
    std::string _bannerType = "standard";

    virtual const std::string& BannerType() const { return _bannerType; }
    virtual const std::shared_ptr<IBannerHolder>& Holder() const { return holder_; }
    virtual void SetHolder(std::shared_ptr<IBannerHolder> holder) { holder_ = std::move(holder); }
    virtual std::uint32_t EventId() const { return eventId_; }
    virtual void SetEventId(std::uint32_t eventId) { eventId_ = eventId; }
    virtual bool IsSubscribed() const { return isSubscribed_; }
    virtual void SetIsSubscribed(bool value) { isSubscribed_ = value; }

    virtual void Configure(std::shared_ptr<IBannerHolder> bannerHolder, std::uint32_t eventId);
    virtual void OnFocusChanged(bool isFocus) { (void)isFocus; }
    // Event types override it to pass whether this is the banner's first appearance.
    virtual void Show(std::function<void()> onDone);
    virtual void Hide(std::function<void()> onDone);
    virtual void Subscribe();
    virtual void Unsubscribe();

protected:
    virtual void OnSubscribe() = 0;
    virtual void OnUnsubscribe() = 0;
    void OnDestroy() override;

private:
    std::shared_ptr<IBannerHolder> holder_;
    std::uint32_t eventId_ = 0;
    bool isSubscribed_ = false;
    // The focus handler stays for the holder's life; it must not reach a destroyed banner.
    std::shared_ptr<EventBannerBase*> self_ = std::make_shared<EventBannerBase*>(this);
};

}  // namespace events_core
