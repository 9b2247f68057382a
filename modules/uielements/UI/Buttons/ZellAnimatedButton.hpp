#pragma once

#include <memory>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/uielements/Controller/UiElementsController.hpp"
#include "modules/uielements/UI/Animations/ZellButtonAnimations.hpp"

namespace uielements {

// Whether the size and colours of two widths count as the same (relative, with a floor).
bool ApproximatelyEqual(float a, float b);

// The framework's standard button: its size class and colour style come from the elements
// service, a pluggable state animation animates normal, pressed and disabled, and it follows
// theme changes. The click is the engine button's own; the button plays no sound.
class ZellAnimatedButton : public engine::Button {
public:
    engine::Ref<engine::RectTransform> Root;
    engine::Ref<engine::RectTransform> AnimationRect;
    engine::Ref<engine::Image> Shadow;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Label> Text;
    engine::Ref<localization::LocalizedLabelComponent> LocalizedText;
    ButtonLayoutType LayoutType = ButtonLayoutType::None;
    bool EnableLayoutUpdate = true;
    bool OverrideLayout = false;
    std::shared_ptr<ZellButtonLayout> LayoutSettings;
    ButtonStyle Style = ButtonStyle::None;
    bool EnableStyleUpdate = true;
    bool OverrideStyle = false;
    std::shared_ptr<ZellButtonStyle> StyleSettings;
    bool EnableAnimations = true;
    std::shared_ptr<IZellButtonAnimation> Animation;

    bool IsInitialized = false;
    bool IsInternalSubscribed = false;
    float Width = 0;
    std::shared_ptr<UiElementsController> Controller;
    std::shared_ptr<ZellButtonColors> DefaultColors;
    std::shared_ptr<ZellButtonColors> DefaultColorsPressed;

    ZellButtonState State() const noexcept { return state_; }
    void SetState(ZellButtonState state) noexcept { state_ = state; }

    virtual void CacheDefaultColors();
    virtual void Initialize();
    virtual void InternalSubscribe();
    virtual void InternalUnsubscribe();
    virtual void OnThemeChanged();
    virtual void UpdatedAnimationSettings();
    virtual void UpdateStyleSettings();
    virtual void UpdateLayoutSettings();
    virtual void UpdateStyle();
    virtual void UpdateStyle(ZellButtonState state);
    virtual void UpdateLayout();
    virtual std::shared_ptr<ZellButtonColors> GetButtonColors(ZellButtonState state);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnRectTransformDimensionsChange() override;

protected:
    void Start() override;
    void OnDestroy() override;
    void DoStateTransition(SelectionState state, bool instant) override;

    bool AnimationsOn() const { return EnableAnimations && Animation != nullptr; }

private:
    ZellButtonState state_ = ZellButtonState::None;
    base::ScopedConnection themeToken_;
};

}  // namespace uielements
