#pragma once

#include <optional>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/zellbanners/SimpleBannerMetaData.hpp"

namespace zellbanners {

// The carousel's side of one banner's scene object: its meta data and the container the
// feature's content goes into.
class SimpleBannerView : public engine::Component {
public:
    // Set on the template; the view's own rectangle when unset.
    engine::Ref<engine::RectTransform> _content;

    void Initialize(SimpleBannerMetaData metaData) { metaData_ = metaData; }
    bool IsInitialized() const noexcept { return metaData_.has_value(); }
    // Null before `Initialize`.
    SimpleBannerMetaData* MetaData() noexcept { return metaData_ ? &*metaData_ : nullptr; }
    const SimpleBannerMetaData* MetaData() const noexcept { return metaData_ ? &*metaData_ : nullptr; }
    engine::RectTransform* ContentContainer() const;

    base::Event<> OnBeforeDestroy;

protected:
    void OnDestroy() override { OnBeforeDestroy.Raise(); }

private:
    std::optional<SimpleBannerMetaData> metaData_;
};

}  // namespace zellbanners
