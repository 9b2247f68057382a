/*
 * Binds a banner's scene object to the interface the carousel works with, and keeps the banner's
 * status and metadata beside it. `Initialize` has to come before the metadata is read, since
 * `MetaData()` returns null until then.
 */
#pragma once

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "modules/zellbanners/Banner/IBannerView.hpp"
#include "modules/zellbanners/Banner/SimpleBannerMetaData.hpp"

namespace zellbanners {

// The carousel's side of one banner's scene object.
class SimpleBannerView final : public engine::Component, public IBannerView<SimpleBannerMetaData> {
public:
    // Set on the template; the view's own rectangle, that rectangle and a group on the object
    // when left unset.
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _contentContainer;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    engine::RectTransform* Transform() override;
    engine::CanvasGroup* CanvasGroup() override;
    bool IsActive() const override;
    void SetIsActive(bool value) override;

    ViewStatus Status() const override { return status_; }
    void SetStatus(ViewStatus status) override { status_ = status; }
    // Points into the view's own copy: writes through it stay with this view, and the pointer must
    // not be kept past the view's life.
    SimpleBannerMetaData* MetaData() override { return metaData_ ? &*metaData_ : nullptr; }
    const SimpleBannerMetaData* MetaData() const { return metaData_ ? &*metaData_ : nullptr; }
    engine::RectTransform* ContentContainer() const override;
    // A second call overwrites the earlier copy, along with its shown flag, start date and index.
    void Initialize(const SimpleBannerMetaData& metaData) override { metaData_ = metaData; }
    bool IsInitialized() const noexcept { return metaData_.has_value(); }
    void DoDestroy() override;

protected:
    void OnDestroy() override { OnBeforeDestroy.Raise(); }

private:
    ViewStatus status_ = ViewStatus::Undefined;
    std::optional<SimpleBannerMetaData> metaData_;
};

}  // namespace zellbanners
