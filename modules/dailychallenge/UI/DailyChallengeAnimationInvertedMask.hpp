#pragma once

#include "engine/core/Ref.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace dailychallenge {

// The calendar's flying star (or level image): shown only while it flies.
class DailyChallengeAnimationBehaviour : public engine::UIBehaviour {
public:
    engine::Ref<engine::RectTransform> Rect;
    engine::Ref<engine::Image> Image;

    void SetShown(bool shown);
    bool Shown() const;
};

// Covers its whole rectangle except an elliptic hole inscribed in `Hole`'s rectangle. Built as
// one strip between the hole's outline and the rectangle's edge, so no stencil is needed.
class DailyChallengeInvertedMaskGraphic : public engine::Graphic {
public:
    engine::Ref<engine::RectTransform> Hole;
    // Segments of the hole's outline; the rectangle's corners are added to them.
    static constexpr int Segments = 64;

protected:
    void OnPopulateMesh(engine::Mesh& mesh) override;
};

// The reveal layer of the star fly: it covers the calendar except the hole, which grows until
// the whole calendar shows.
class DailyChallengeAnimationInvertedMask : public engine::UIBehaviour {
public:
    engine::Ref<engine::RectTransform> MaskImageRect;
    engine::Ref<DailyChallengeInvertedMaskGraphic> MaskImage;
    engine::Ref<engine::CanvasGroup> CanvasGroup;

    void SetShown(bool shown);
    bool Shown() const;
};

}  // namespace dailychallenge
