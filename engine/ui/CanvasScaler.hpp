#pragma once

#include "engine/core/Math.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {

// Sets its canvas's scale factor each frame from the screen size.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const noexcept { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    Vector2 referenceResolution() const noexcept { return referenceResolution_; }
    // Sides at or below 0 are an argument error.
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const noexcept { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    // 0 matches the width, 1 the height, between them a blend in log space.
    float matchWidthOrHeight() const noexcept { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = mathf::Clamp01(match); }
    float scaleFactor() const noexcept { return constantScale_; }
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const noexcept { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu > 0 ? ppu : 100; }

    // The factor for a screen of this size.
    float ScaleFor(Vector2 screen) const;
    // Applies it to the canvas now (the UI does so in every layout phase).
    void Apply();

protected:
    void OnEnable() override { Apply(); }

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080, 1920};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float constantScale_ = 1;
    float referencePixelsPerUnit_ = 100;
};

}  // namespace engine
