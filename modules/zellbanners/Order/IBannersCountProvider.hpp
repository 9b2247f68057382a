#pragma once

#include <cstdint>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/core/Ref.hpp"

namespace zellbanners {

class IBannersCountProvider : public virtual base::Object {
public:
    virtual std::int32_t ActiveBannersCount() const = 0;
    // Raised with the new count.
    base::Event<std::int32_t> ActiveBannersCountChanged;
};

// The banners in the carousel, left to right.
template <class TView, class TData>
class IBannersViewOrderProvider : public IBannersCountProvider {
public:
    virtual const std::vector<engine::Ref<TView>>& Order() const = 0;
    virtual bool Add(TView* view) = 0;
    // Also writes the view's place, even when it was there already.
    virtual bool Add(TView* view, std::int32_t& index) = 0;
    virtual bool Remove(TView* view) = 0;
    virtual void Clear() = 0;
    virtual void Dispose() = 0;
};

}  // namespace zellbanners
