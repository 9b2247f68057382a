#pragma once

#include <any>
#include <cstdint>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace uielements {

enum class WidgetAnimationType : std::uint8_t { Isolated = 0, Shared = 1 };

// A card a feature adds to the screen after a game; the screen reveals the widgets in turn and
// lets the animated ones play.
class AbstractWidgetController : public engine::Component {
public:
    virtual engine::CanvasGroup* Group() const = 0;
    virtual engine::RectTransform* ContentParent() const = 0;

    virtual WidgetAnimationType GetWidgetAnimationType() const { return widgetAnimationType_; }
    virtual void SetWidgetAnimationType(WidgetAnimationType value) { widgetAnimationType_ = value; }
    virtual bool HasAnimation() const { return hasAnimation_; }
    virtual void SetHasAnimation(bool value) { hasAnimation_ = value; }
    virtual bool IsNeedFocusForAnimation() const { return isNeedFocusForAnimation_; }
    virtual void SetIsNeedFocusForAnimation(bool value) { isNeedFocusForAnimation_ = value; }

    virtual base::Event<>& OnShow() = 0;
    virtual base::Event<>& OnHide() = 0;

    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void OnOrientationChanged() {}
    virtual void Init() {}
    virtual void Initialize(const std::any&) { Init(); }
    virtual void LaunchAnimation(ui::Action onComplete) {
        if (onComplete) onComplete();
    }
    // Whether the widget will be visible once shown.
    virtual bool GetWidgetStateOnShow() { return true; }

private:
    WidgetAnimationType widgetAnimationType_ = WidgetAnimationType::Isolated;
    bool hasAnimation_ = false;
    bool isNeedFocusForAnimation_ = false;
};

}  // namespace uielements
