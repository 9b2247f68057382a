#pragma once

#include <optional>

#include "base/Event.hpp"
#include "game/UI/Banners/FeatureBannerComponents.hpp"
#include "modules/uielements/UI/Banner/DefaultBannerAnimation.hpp"
#include "modules/zellbanners/ActivityAdapter/SimpleBannerActivityAdapter.hpp"

namespace game {

// Lets a UI-elements banner animate through the carousel: its show and hide become carousel
// requests, with the animated flag a controller may override for one call.
class UIElementsIntegrationSimpleActivityAdapter : public zellbanners::SimpleBannerActivityAdapter,
                                                   public uielements::IBannerAnimation {
public:
    using SimpleBannerActivityAdapter::SimpleBannerActivityAdapter;

    std::optional<bool> ShowAnimatedArgumentOverride;
    std::optional<bool> HideAnimatedArgumentOverride;

    void Show(bool animated, ui::Action callback) override;
    void Hide(bool animated, ui::Action callback) override;
    void DoFinalize() override { SimpleBannerActivityAdapter::DoFinalize(); }
};

// One live event's slot in the carousel.
class EventsCoreZellBannersIntegration : public zellbanners::SimpleBannerActivityAdapter, public IBannerHolder {
public:
    using SimpleBannerActivityAdapter::SimpleBannerActivityAdapter;

    std::optional<bool> ShowAnimatedArgumentOverride;
    std::optional<bool> HideAnimatedArgumentOverride;

    engine::RectTransform* ContentParent() const override { return SimpleBannerActivityAdapter::ContentParent(); }
    bool IsFocus() const override { return SimpleBannerActivityAdapter::IsFocus(); }
    void DoAnimationShow(bool isFirstShow, std::function<void()> onDone) override;
    void DoAnimationHide(std::function<void()> onDone) override;
    void DoDestroy() override { SimpleBannerActivityAdapter::DoDestroy(); }

protected:
    void OnFocusChange(bool hasFocus) override;
};

}  // namespace game
