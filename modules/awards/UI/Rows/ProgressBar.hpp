#pragma once

#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace awards {

// The progress strip of a cup cell: a line over a background, as wide as the progress share of
// its parent and never thinner than `_minimalSize` while it shows.
class ProgressBar : public engine::UIBehaviour {
public:
    // The rectangle whose width is 100 %.
    engine::Ref<engine::RectTransform> _parent;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _progressLine;
    float _minimalSize = 0;

    // A progress of 0 hides the line unless `showZero`; above 1 fills the parent.
    void SetProgress(float progress, bool showZero);
    void UpdateColors();
};

}  // namespace awards
