#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "modules/events_core/Ui/Banner/IBannerHolder.hpp"

namespace events_core {

// The framework's ready-made slot: fades its canvas group in and out and sizes its layout
// element to the width asked for. The banners host holds it through `Holder()`, a handle that
// reads as an empty slot once the component is destroyed.
class SimpleBannerHolder : public engine::Component {
public:
    static constexpr float FadeDuration = 0.5f;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::LayoutElement> _layoutElement;
    engine::Ref<engine::RectTransform> _contentParent;

    void PreConfigure(float requiredWidth);
    virtual void FocusChanged(bool isFocus);

    engine::RectTransform* ContentParent() const { return _contentParent.Get(); }
    bool IsFocus() const { return isFocus_; }
    void DoAnimationShow(bool isFirstShow, std::function<void()> onDone);
    void DoAnimationHide(std::function<void()> onDone);
    void DoDestroy();

    const std::shared_ptr<IBannerHolder>& Holder();

    bool IsFading() const { return tween_.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void KillFade();

    engine::Tween tween_;
    bool isFocus_ = false;
    std::shared_ptr<IBannerHolder> handle_;
};

}  // namespace events_core
