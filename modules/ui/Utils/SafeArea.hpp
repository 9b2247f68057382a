#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "modules/ui/ZellUI/SafeAreaBase.hpp"

namespace engine {
class RectTransform;
}

namespace ui {

// What both fitters share: the first measurement (retried while the layout still looks square)
// and the watch that re-applies when the safe area or the screen width changes.
class SafeAreaFitter : public SafeAreaBase {
public:
    // A caller's apply follows a screen of another shape too, whether or not the watch below has
    // seen it yet this frame.
    void Apply() override {
        FollowAnotherShape();
        Apply(false);
    }
    void ApplyForce() override {
        FollowAnotherShape();
        Apply(true);
    }
    virtual void Apply(bool force) = 0;

protected:
    void LateUpdate() override;
    // When the screen is not the size the full-screen rect was measured on (a desktop window
    // resized, or a turn), the canvases are placed for the new size and the rect measured anew.
    void FollowAnotherShape();
    // False while the recorded rect is square and fewer than three readings were taken.
    [[nodiscard]] bool Initialize();
    virtual engine::Rect MeasureInitialRect() = 0;
    // The full-screen rect measured again after the screen took another shape than a turn of the
    // one it was measured on.
    virtual engine::Rect MeasureFullScreenAgain() { return MeasureInitialRect(); }
    // The recorded size turned to the screen's orientation, and the platform area scaled into it.
    engine::Rect ScaledArea(bool force, float& width, float& height);

    bool isInitialized_ = false;
    engine::Rect initialRect_{};
    engine::Rect lastArea_{};
    int width_ = 0;
    int ratioCheckCount_ = 0;
    // The screen's size when the full-screen rect was measured.
    int measuredWidth_ = 0, measuredHeight_ = 0;

private:
    void RecordMeasuredSides();
    [[nodiscard]] bool ScreenChangedSize() const;
};

// Sizes four border bars to the insets of the safe area inside a full-screen rect.
class SafeAreaBorders : public SafeAreaFitter {
public:
    using SafeAreaFitter::Apply;
    void Apply(bool force) override;
    void OnRotate(ZellScreenOrientation) override {}

    void SetFullScreen(engine::RectTransform* rect);
    // Template settings.
    void SetBars(engine::RectTransform* top, engine::RectTransform* bottom, engine::RectTransform* left,
                 engine::RectTransform* right);
    void SetAutoApply(bool value) { autoApply_ = value; }
    engine::RectTransform* Top() const { return top_.Get(); }
    engine::RectTransform* Bottom() const { return bottom_.Get(); }
    engine::RectTransform* Left() const { return left_.Get(); }
    engine::RectTransform* Right() const { return right_.Get(); }

protected:
    void Start() override;
    engine::Rect MeasureInitialRect() override;

private:
    engine::Ref<engine::RectTransform> fullScreen_;
    engine::Ref<engine::RectTransform> top_, bottom_, left_, right_;
    bool autoApply_ = true;
};

// Places its own rect inside the safe area of its parent, optionally ignoring the top or bottom inset.
class SafeAreaContent : public SafeAreaFitter {
public:
    using SafeAreaFitter::Apply;
    void Apply(bool force) override;
    void OnRotate(ZellScreenOrientation newOrientation) override;

    virtual float BottomSafeAreaSize() const { return bottomSize_; }
    virtual void SetBottomSafeAreaSize(float value) { bottomSize_ = value; }
    virtual float TopSafeAreaSize() const { return topSize_; }
    virtual void SetTopSafeAreaSize(float value) { topSize_ = value; }

    // Template settings.
    void SetManualApply(bool value) { manualApply_ = value; }
    void SetIgnoreTop(bool value) { ignoreTop_ = value; }
    void SetIgnoreBottom(bool value) { ignoreBottom_ = value; }

protected:
    void Start() override;
    engine::Rect MeasureInitialRect() override;
    engine::Rect MeasureFullScreenAgain() override;

private:
    bool manualApply_ = false;
    bool ignoreTop_ = false;
    bool ignoreBottom_ = false;
    ZellScreenOrientation currentOrientation_ = ZellScreenOrientation::Nothing;
    float bottomSize_ = 0;
    float topSize_ = 0;
};

}  // namespace ui
