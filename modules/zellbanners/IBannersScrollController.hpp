#pragma once

#include "base/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace zellbanners {

// The carousel's scroll view: its content is the parent of every banner.
class IBannersScrollController : public virtual base::Object {
public:
    virtual engine::ScrollRect* ScrollRect() const = 0;
};

// Over one scroll view of a template.
class BannersScrollController final : public IBannersScrollController {
public:
    explicit BannersScrollController(engine::ScrollRect* scrollRect) : scrollRect_(scrollRect) {}
    engine::ScrollRect* ScrollRect() const override { return scrollRect_.Get(); }

private:
    engine::Ref<engine::ScrollRect> scrollRect_;
};

// What the carousel reports of its banners to an analytics sender; the main menu passes none.
class IBannersStateSender : public virtual base::Object {};

}  // namespace zellbanners
