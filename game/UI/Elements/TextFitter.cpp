/*
 * Keeps a rectangle as large as its text and a container as large as that rectangle plus margins.
 * TextFitter::Compute measures the label, resizes its own rectangle and raises OnDimensionsChange;
 * TextFitContainer, subscribed in Start, answers with Recalculate and reports a real change
 * through ContainerSizeChanged. AllowChangesProcessing is the guard they share, which stops their
 * own resizing from starting Compute again. The font size converters at the end are independent of
 * this.
 */
#include "game/UI/Elements/TextFitter.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

engine::RectTransform* TextFitter::RectTransform() {
    if (!_rectTransform) _rectTransform = rectTransform();
    return _rectTransform.Get();
}

void TextFitter::Awake() {
    // Without a localized component nothing is connected, and the fitter then reacts to dimension
    // changes only.
    if (_isSubscribed || !_localizedComponent) return;
    _isSubscribed = true;
    changed_ = _localizedComponent->Changed.Connect([this] { OnTextChanged(); });
}

void TextFitter::OnDestroy() {
    changed_.Disconnect();
    _isSubscribed = false;
}

void TextFitter::OnRectTransformDimensionsChange() {
    if (AllowChangesProcessing) Compute();
}

void TextFitter::SetSize(engine::RectTransform::Axis axis, float size) {
    engine::RectTransform* rect = RectTransform();
    if (!rect) return;
    // Resizing can call OnRectTransformDimensionsChange, which would enter Compute again. The old
    // value is put back instead of true, so a guard set by a caller stays in force.
    const bool allowed = AllowChangesProcessing;
    AllowChangesProcessing = false;
    rect->SetSizeWithCurrentAnchors(axis, size);
    AllowChangesProcessing = allowed;
}

void TextFitter::Compute() {
    engine::Label* label = _text.Get();
    engine::RectTransform* rect = RectTransform();
    if (!label || !rect) return;
    switch (_fitMode) {
        case FitMode::Horizontal:
            SetSize(engine::RectTransform::Axis::Horizontal, label->GetPreferredValues().x);
            break;
        case FitMode::Vertical: {
            const engine::Rect area = rect->rect();
            // Measured against the current width, so the height includes the lines that wrapping
            // adds.
            SetSize(engine::RectTransform::Axis::Vertical, label->GetPreferredValues(area.width, area.height).y);
            break;
        }
        case FitMode::All:
            SetSize(engine::RectTransform::Axis::Horizontal, label->GetPreferredValues().x);
            SetSize(engine::RectTransform::Axis::Vertical, label->GetPreferredValues().y);
            break;
        default: throw base::ArgumentOutOfRangeException("_fitMode");
    }
    // Listeners may resize a parent and so this rectangle too; the guard keeps that from starting
    // another pass.
    AllowChangesProcessing = false;
    OnDimensionsChange.Raise(rect);
    AllowChangesProcessing = true;
}

engine::RectTransform* TextFitContainer::Container() {
    if (!_container) _container = rectTransform();
    return _container.Get();
}

engine::Vector2 TextFitContainer::Size() {
    engine::RectTransform* container = Container();
    return container ? container->sizeDelta() : engine::Vector2{};
}

void TextFitContainer::Start() {
    if (!_isSubscribed && _listener) {
        _isSubscribed = true;
        dimensions_ = _listener->OnDimensionsChange.Connect([this](engine::RectTransform* rect) { Recalculate(rect); });
    }
    // The text may have been measured before the subscription existed, so the first size is
    // computed directly.
    RecalculateContainerSize();
}

void TextFitContainer::OnDestroy() {
    dimensions_.Disconnect();
    _isSubscribed = false;
}

void TextFitContainer::RecalculateContainerSize() {
    if (TextFitter* listener = _listener.Get()) Recalculate(listener->RectTransform());
}

void TextFitContainer::Recalculate(engine::RectTransform* labelRect) {
    engine::RectTransform* container = Container();
    if (!container || !labelRect) return;
    const engine::Rect own = container->rect();
    const engine::Rect label = labelRect->rect();
    float width = own.width, height = own.height;
    bool changed = false;
    if (_horizontalDependency) {
        width = std::max(_minWidth, label.width + _containerSettings.Left + _containerSettings.Right);
        // An unchanged size is neither set nor reported, which lets the layout come to rest.
        if (width != own.width) {
            container->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
            changed = true;
        }
    }
    if (_verticalDependency) {
        // With margins of 38 and 38 and a minimum of 132, a label 104 high gives 180, while one of
        // 52 gives 128 and the minimum wins.
        height = std::max(_minHeight, label.height + _containerSettings.Top + _containerSettings.Bottom);
        if (height != own.height) {
            container->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
            changed = true;
        }
    }
    if (changed) ContainerSizeChanged.Raise(this, engine::Vector2{width, height});
    if (TextFitter* listener = _listener.Get()) listener->AllowChangesProcessing = true;
}

float FontSizeConverter::UIToWorldSpace(float uiFontSize, const engine::Canvas* canvas) {
    const float scale = canvas ? canvas->scaleFactor() : 1;
    // A null canvas counts as scale 1. At scale 2 a font size of 10 becomes 5 times the factor;
    // WorldSpaceToUI divides by the same ratio and gives 10 again.
    return _ConversionFactor / scale * uiFontSize;
}

float FontSizeConverter::WorldSpaceToUI(float worldSpaceFontSize, const engine::Canvas* canvas) {
    const float scale = canvas ? canvas->scaleFactor() : 1;
    return worldSpaceFontSize / (_ConversionFactor / scale);
}

}  // namespace game
