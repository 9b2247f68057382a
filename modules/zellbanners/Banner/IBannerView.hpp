#pragma once

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/zellbanners/Banner/ViewStatus.hpp"

namespace zellbanners {

// What the carousel moves, fades and switches on and off of a banner's scene object.
class IViewPropertiesAccessor : public virtual base::Object {
public:
    virtual engine::RectTransform* Transform() = 0;
    virtual engine::CanvasGroup* CanvasGroup() = 0;
    // The scene object's own flag; its parents are not considered.
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool value) = 0;
};

// One carousel banner. Views are told apart by identity.
template <class TData>
class IBannerView : public IViewPropertiesAccessor {
public:
    virtual ViewStatus Status() const = 0;
    virtual void SetStatus(ViewStatus status) = 0;
    // Null before `Initialize`.
    virtual TData* MetaData() = 0;
    // Where the feature puts its banner content.
    virtual engine::RectTransform* ContentContainer() const = 0;
    virtual void Initialize(const TData& metaData) = 0;
    virtual void DoDestroy() = 0;

    // Raised when the view's scene object is being destroyed, for whatever reason.
    base::Event<> OnBeforeDestroy;
};

}  // namespace zellbanners
