#pragma once

#include <cstdint>

#include "base/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"

namespace game {

enum class FitMode : std::int32_t { Horizontal = 0, Vertical = 1, All = 2 };

// Sizes a label's rect to its text's preferred size whenever the text or the rect changes.
class TextFitter : public engine::UIBehaviour {
public:
    engine::Ref<engine::Label> _text;
    engine::Ref<localization::LocalizedLabelComponent> _localizedComponent;
    FitMode _fitMode = FitMode::Vertical;
    // While false, changes of the rect's dimensions are ignored.
    bool AllowChangesProcessing = true;

    base::Event<engine::RectTransform*> OnDimensionsChange;

    engine::RectTransform* RectTransform();
    // For code that sets the label's text itself, without a localized component.
    void OnTextChanged() { Compute(); }
    // Sizes the rect to the text and reports it; an unknown mode is an out-of-range error.
    void Compute();

    void OnRectTransformDimensionsChange() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetSize(engine::RectTransform::Axis axis, float size);

    engine::Ref<engine::RectTransform> _rectTransform;
    base::ScopedConnection changed_;
    bool _isSubscribed = false;
};

struct ContainerSettings {
    float Top = 0, Bottom = 0, Left = 0, Right = 0;
};

// Grows the element holding a label to the label's size plus insets, with a minimum, and reports
// the new size.
class TextFitContainer : public engine::UIBehaviour {
public:
    engine::Ref<TextFitter> _listener;
    ContainerSettings _containerSettings;
    bool _horizontalDependency = false;
    bool _verticalDependency = true;
    float _minWidth = 0;
    float _minHeight = 0;

    base::Event<TextFitContainer*, engine::Vector2> ContainerSizeChanged;

    engine::Vector2 Size();
    void RecalculateContainerSize();
    void Recalculate(engine::RectTransform* labelRect);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::RectTransform* Container();

    engine::Ref<engine::RectTransform> _container;
    base::ScopedConnection dimensions_;
    bool _isSubscribed = false;
};

// Font sizes between a canvas and world space.
class FontSizeConverter {
public:
    FontSizeConverter() = delete;
    static constexpr float _ConversionFactor = 0.2702896f;
    static float UIToWorldSpace(float uiFontSize, const engine::Canvas* canvas);
    static float WorldSpaceToUI(float worldSpaceFontSize, const engine::Canvas* canvas);
};

}  // namespace game
