#pragma once

#include <cstdint>
#include <optional>

#include "base/Object.hpp"

namespace zellbanners {

// What the carousel reads of a banner to order it and to choose how it comes into view.
class IBannerMetaData : public virtual base::Object {
public:
    // Lower values stand further left.
    virtual std::int32_t OrderPriority() const = 0;
    // Whether the banner tracks an earlier showing.
    virtual bool SupportsWasShownBefore() const = 0;
    virtual bool WasShownBefore() const = 0;
    virtual void SetWasShownBefore(bool value) = 0;
    // Unix seconds of the app clock.
    virtual std::optional<std::uint32_t> StartDate() const = 0;
    virtual void SetStartDate(std::optional<std::uint32_t> value) = 0;
    // The banner's last place in the carousel, kept after it leaves.
    virtual std::optional<std::int32_t> Index() const = 0;
    virtual void SetIndex(std::optional<std::int32_t> value) = 0;
};

}  // namespace zellbanners
