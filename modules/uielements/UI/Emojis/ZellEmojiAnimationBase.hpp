/*
 * Declares the saved pose of a face part, the base that saves and restores those poses, and the
 * faces that build their own timelines. Elements and ElementStates run in parallel, so an index
 * names the same part in both. SaveInitialState has to run while the face is at rest, and
 * RestoreInitialState before another play, since faces compute their targets from the pose they
 * find.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace uielements {

// The pose of one part of a face.
class ZellEmojiElementState {
public:
    // Reads the position and scale relative to the parent, but the rotation in world space.
    void SaveElementState(const engine::RectTransform& element);
    // Turns the world rotation back into a local one using the parent's rotation at the time of
    // the call, so a parent has to be restored before its children.
    void RestoreElementState(engine::RectTransform& element) const;

    engine::Vector2 _anchoredPosition{};
    engine::Vector3 _scale{1, 1, 1};
    float _rotation = 0;  // world rotation about z, degrees
};

// A face template's own scripted animation; its parts' poses are saved once and restored before
// each play.
class ZellEmojiAnimationBase : public engine::Component {
public:
    int EmojiId = 0;
    // The parts to save and restore; null entries are allowed and skipped. List a parent ahead of
    // its children because of the world rotation in the saved state.
    std::vector<engine::Ref<engine::RectTransform>> Elements;
    std::vector<ZellEmojiElementState> ElementStates;
    engine::Ref<engine::RectTransform> Rect;

    // The face animation alone; its completion runs `onComplete`.
    virtual engine::Sequence PlayAnimation(std::function<void()> onComplete) = 0;
    // Replaces any earlier save, so calling it in the middle of an animation would make that pose
    // the new rest pose.
    virtual void SaveInitialState();
    virtual void RestoreInitialState();
    // Works through the tween id, which each face's timeline sets to this game object.
    virtual void StopAllAnimations();
    // The face animation's length in seconds.

protected:
    // Fills Rect from the component's own transform unless it was already set.
    void Awake() override;
};

// The eleven faces. Each names its parts as the template wires them.
class ZellEmojiAnimation1 : public ZellEmojiAnimationBase {
public:
    engine::Ref<engine::RectTransform> LeftBrow, RightBrow, LeftEye, RightEye;
    engine::Sequence PlayAnimation(std::function<void()> onComplete) override;
};

class ZellEmojiAnimation2 : public ZellEmojiAnimationBase {
public:
    engine::Ref<engine::RectTransform> EmojiRoot, Hat, Face, Horn;
    engine::Sequence PlayAnimation(std::function<void()> onComplete) override;
};

class ZellEmojiAnimation3 : public ZellEmojiAnimationBase {
public:
    engine::Ref<engine::RectTransform> Mouth, Eye, Glasses, Hand;
    engine::Sequence PlayAnimation(std::function<void()> onComplete) override;
};

class ZellEmojiAnimation4 : public ZellEmojiAnimationBase {
public:
    engine::Ref<engine::RectTransform> LeftEye, RightEye, Mouth, LeftHand, RightHand;
    engine::Sequence PlayAnimation(std::function<void()> onComplete) override;
};

class ZellEmojiAnimation5 : public ZellEmojiAnimationBase {
public:
    // Hand and OkHand take turns: the play starts with Hand active and swaps to OkHand near the
    // end.
    engine::Ref<engine::RectTransform> Hat, LeftBrow, RightBrow, LeftEye, RightEye, Mouth, Hand, OkHand;
    engine::Sequence PlayAnimation(std::function<void()> onComplete) override;
};

class ZellEmojiAnimation6 : public ZellEmojiAnimationBase {
public:
    engine::Ref<engine::RectTransform> Mouth, Glasses, LeftBrow, RightBrow;
    engine::Sequence PlayAnimation(std::function<void()> onComplete) override;
};

class ZellEmojiAnimation7 : public ZellEmojiAnimationBase {
public:
    engine::Ref<engine::RectTransform> LeftStar, RightStar;
    engine::Sequence PlayAnimation(std::function<void()> onComplete) override;
};

class ZellEmojiAnimation8 : public ZellEmojiAnimationBase {
public:
    engine::Ref<engine::RectTransform> LeftEyebrow, RightEyebrow, LeftEye, RightEye, Hand, Mouth;
    // Faded separately from the motion of Hand; its alpha is not part of the saved pose.
    engine::Ref<engine::Image> HandImage;
    engine::Sequence PlayAnimation(std::function<void()> onComplete) override;
};

class ZellEmojiAnimation9 : public ZellEmojiAnimationBase {
public:
    engine::Ref<engine::RectTransform> LeftEyebrow, RightEyebrow, Eyes, Hand, Mouth;
    engine::Sequence PlayAnimation(std::function<void()> onComplete) override;
};

class ZellEmojiAnimation10 : public ZellEmojiAnimationBase {
public:
    engine::Ref<engine::RectTransform> RightEye, LeftHand, RightHand;
    engine::Ref<engine::Image> LeftHandImage, RightHandImage;
    engine::Sequence PlayAnimation(std::function<void()> onComplete) override;
};

class ZellEmojiAnimation11 : public ZellEmojiAnimationBase {
public:
    engine::Ref<engine::RectTransform> LeftEyebrow, RightEyebrow, LeftEye, RightEye, Monocle;
    engine::Sequence PlayAnimation(std::function<void()> onComplete) override;
};

}  // namespace uielements
