#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/ui/RectTransform.hpp"

namespace events_core {

// The slot one event banner lives in; the app supplies it (a carousel banner, or the framework's
// SimpleBannerHolder).
class IBannerHolder : public virtual base::Object {
public:
    base::Event<bool> OnFocusChanged;

    // Where the banner view is instantiated.
    virtual engine::RectTransform* ContentParent() const = 0;
    virtual bool IsFocus() const = 0;
    virtual void DoAnimationShow(bool isFirstShow, std::function<void()> onDone) = 0;
    virtual void DoAnimationHide(std::function<void()> onDone) = 0;
    // Destroys the slot with the banner view beneath it.
    virtual void DoDestroy() = 0;
};

using GetBannerHolderDelegate = std::function<std::shared_ptr<IBannerHolder>(
    std::uint32_t eventType, std::uint32_t eventId, std::uint32_t startDate)>;

}  // namespace events_core
