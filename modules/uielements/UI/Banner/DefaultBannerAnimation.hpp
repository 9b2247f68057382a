#pragma once

#include <cstdint>

#include "base/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace uielements {

enum class BannerState : std::int32_t { None = 0, Hidden = 1, Active = 4, Loading = 5, ActiveStub = 6 };

class IBannerAnimation : public virtual base::Object {
public:
    virtual void Show(bool animated, ui::Action callback) = 0;
    virtual void Hide(bool animated, ui::Action callback) = 0;
    virtual void DoFinalize() = 0;
};

// Scales and fades a banner in, fades it out, and swaps two of its children under a fade; on
// unscaled time. A new request first completes the one under way, so its callback runs.
class DefaultBannerAnimation : public IBannerAnimation {
public:
    static inline float AnimationHideLoadingBanner = 0.8f;
    static inline float AnimationShowBanner = 0.8f;

    // Without a canvas group, the first one on the banner or below it (inactive ones too).
    DefaultBannerAnimation(engine::GameObject* banner, engine::CanvasGroup* canvasGroup);

    void Show(bool animated, ui::Action callback) override;
    void Hide(bool animated, ui::Action callback) override;
    void ChangeView(engine::GameObject* from, engine::GameObject* to, ui::Action activateToObject, ui::Action callback);
    void DoFinalize() override;

    engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }

private:
    void CompleteRunning();
    void FinishShow();
    void FinishHide();
    void Finish();

    engine::Ref<engine::GameObject> _banner;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    ui::Action _callback;
    engine::Sequence _sequence;
};

}  // namespace uielements
