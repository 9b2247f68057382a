#pragma once

#include <cstdint>
#include <functional>

namespace zellbanners {

enum class RequestType : std::int32_t { Show = 0, Hide = 1, Destroy = 2 };

// One show, hide or destroy of a banner as it waits in the carousel's queue; requests are told
// apart by identity.
template <class TView, class TData>
class ViewActivityRequest {
public:
    ViewActivityRequest(TView* target, std::function<void()> onComplete, zellbanners::RequestType type,
                        bool withAnimation)
        : Target(target), OnComplete(std::move(onComplete)), RequestType(type), WithAnimation(withAnimation) {}

    TView* Target;
    // May be empty.
    std::function<void()> OnComplete;
    zellbanners::RequestType RequestType;
    bool WithAnimation;
};

}  // namespace zellbanners
