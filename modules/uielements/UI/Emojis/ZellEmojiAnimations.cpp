/*
 * Saves and restores the poses of face parts and builds the timelines of the eleven faces. A face
 * that offsets its parts first reads their current positions and angles, derives absolute targets
 * from them, and places tweens through Parts into a Timeline, whose Finish returns the sequence. A
 * play begun from a displaced pose would therefore shift its targets, so the parts must be back in
 * the saved pose beforehand. Several faces end away from that pose and leave the way back to
 * RestoreInitialState. The id given to each sequence is the one StopAllAnimations kills by.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/uielements/Controller/Constants.hpp"
#include "modules/uielements/UI/Emojis/ZellEmojiAnimationBase.hpp"

namespace uielements {

namespace {

// Euler z of the world rotation in [0, 360), as the faces read their starting angles.
float WorldZ(const engine::Transform* t) {
    // fmod keeps the sign of its input, so negative angles need the extra turn: -30 stays -30 and
    // becomes 330, while 725 becomes 5.
    float z = std::fmod(t->rotationZ(), 360.0f);
    return z < 0 ? z + 360 : z;
}

// Sets a world angle through the local one: for a target of 45 under a parent turned by 30, the
// local angle becomes 15. The result holds only until the parent turns.
void SetWorldZ(engine::Transform& t, float z) {
    engine::Transform* parent = t.parent();
    t.SetLocalRotationZ(parent ? z - parent->rotationZ() : z);
}

// A face's timeline: tweens placed at their start times, padded to the face's total length.
class Timeline {
public:
    // The owner serves as the id, which StopAllAnimations uses to find the sequence. The sequence
    // itself is linear, so the windows play at the times written in the faces and easing stays
    // with the single tweens. An empty `onComplete` is allowed.
    Timeline(engine::GameObject* owner, std::function<void()> onComplete) {
        sequence_ = engine::Tweens::Sequence();
        sequence_.SetId(owner).SetLink(owner).SetEase(engine::Ease::Linear);
        sequence_.OnComplete([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
    }

    // The default ease of every face tween is in-out sine.
    template <class T>
    void At(float from, float to, T tween, engine::Ease ease = Constants::ZellBoth) {
        tween.SetEase(ease);
        Place(from, to, tween);
    }
    // Same as At, but eased by a sampled curve in place of a named ease.
    template <class T>
    void AtCurve(float from, float to, T tween, const engine::AnimationCurve& curve) {
        tween.SetEase(curve);
        Place(from, to, tween);
    }
    // Does not move end_, so a callback later than the last tween has to be covered by the total
    // passed to Finish.
    void Call(float at, std::function<void()> callback) { sequence_.InsertCallback(at, std::move(callback)); }

    // Pads with an idle interval up to `total`. Face 5 has its last tween end at 1.3 and passes
    // 1.5, which adds 0.2 s before completion. A total below the last end shortens nothing.
    engine::Sequence Finish(float total) {
        if (total > end_) sequence_.AppendInterval(total - end_);
        return sequence_;
    }

private:
    // The tween's own duration decides how long it runs; `to` only feeds end_. The two must agree,
    // which is why callers create their tweens with the duration to - from.
    void Place(float from, float to, const engine::TweenBase& tween) {
        sequence_.Insert(from, tween);
        end_ = std::max(end_, to);
    }

    engine::Sequence sequence_;
    float end_ = 0;
};

using engine::RotateMode;
// kShort turns the shorter way round to the target angle. kFull runs to the number as written,
// which face 7 needs for turns of 720 degrees.
constexpr RotateMode kShort = RotateMode::Fast;
constexpr RotateMode kFull = RotateMode::FastBeyond360;

engine::RectTransform* R(const engine::Ref<engine::RectTransform>& ref) { return ref.Get(); }

// Tween shapes used by the faces; each is over the window [from, to].
struct Parts {
    // A reference, so the Timeline must outlive this object. Each helper drops its tween when the
    // part is null; a face with an unset part still plays the others over the same total time.
    Timeline& line;

    void Y(float from, float to, engine::RectTransform* part, float y, engine::Ease ease = Constants::ZellBoth) {
        if (part) line.At(from, to, engine::DOAnchorPosY(part, y, to - from), ease);
    }
    void Pos(float from, float to, engine::RectTransform* part, engine::Vector2 p,
             engine::Ease ease = Constants::ZellBoth) {
        if (part) line.At(from, to, engine::DOAnchorPos(part, p, to - from), ease);
    }
    // The angle is in world space; LocalZ below takes one relative to the parent. Pair this with
    // starting angles from Zw, and LocalZ with those from Zl.
    void Z(float from, float to, engine::RectTransform* part, float z, RotateMode mode,
           engine::Ease ease = Constants::ZellBoth) {
        if (part) line.At(from, to, engine::DORotate(part, z, to - from, mode), ease);
    }
    void LocalZ(float from, float to, engine::RectTransform* part, float z, RotateMode mode = kShort,
                engine::Ease ease = Constants::ZellBoth) {
        if (part) line.At(from, to, engine::DOLocalRotate(part, z, to - from, mode), ease);
    }
    void Scale(float from, float to, engine::RectTransform* part, engine::Vector3 s,
               engine::Ease ease = Constants::ZellBoth) {
        if (part) line.At(from, to, engine::DOScale(part, s, to - from), ease);
    }
    void Scale(float from, float to, engine::RectTransform* part, float s, engine::Ease ease = Constants::ZellBoth) {
        Scale(from, to, part, engine::Vector3{s, s, s}, ease);
    }
    void ScaleY(float from, float to, engine::RectTransform* part, float y, engine::Ease ease = Constants::ZellBoth) {
        if (part) line.At(from, to, engine::DOScaleY(part, y, to - from), ease);
    }
    // Starts from `alphaFrom` and not from the alpha the image has at that moment.
    void Fade(float from, float to, engine::Image* image, float alphaFrom, float alphaTo) {
        if (image)
            line.At(from, to, engine::DOFade(image, alphaTo, to - from).From(alphaFrom, true), Constants::ZellBoth);
    }
};

// These readers return zero for a null part, so faces can compute offsets without checks; the
// Parts helpers then drop the tweens of that part.
engine::Vector2 P(engine::RectTransform* part) { return part ? part->anchoredPosition() : engine::Vector2{}; }
float PY(engine::RectTransform* part) { return part ? part->anchoredPosition().y : 0; }
float Zw(engine::RectTransform* part) { return part ? WorldZ(part) : 0; }
float Zl(engine::RectTransform* part) { return part ? part->localRotationZ() : 0; }
void SetAlpha(engine::Image* image, float alpha) {
    if (image) image->SetColor(image->color().WithAlpha(alpha));
}
// Active flags are not part of the saved pose, so a face that changes them has to set them again
// at the start of a play.
void Activate(engine::RectTransform* part, bool active) {
    if (part) part->gameObject()->SetActive(active);
}

}  // namespace

// ---- state ------------------------------------------------------------------------------------

void ZellEmojiElementState::SaveElementState(const engine::RectTransform& element) {
    _anchoredPosition = element.anchoredPosition();
    _scale = element.localScale();
    _rotation = element.rotationZ();
}

void ZellEmojiElementState::RestoreElementState(engine::RectTransform& element) const {
    element.SetAnchoredPosition(_anchoredPosition);
    element.SetLocalScale(_scale);
    // Uses the parent's present rotation. If the parent were restored after this element, it would
    // carry the element away from its saved world angle.
    SetWorldZ(element, _rotation);
}

void ZellEmojiAnimationBase::Awake() {
    if (!Rect) Rect = engine::RectTransform::Of(transform());
}

void ZellEmojiAnimationBase::SaveInitialState() {
    ElementStates.clear();
    for (const auto& element : Elements) {
        ZellEmojiElementState state;
        if (element) state.SaveElementState(*element);
        // A null element still gets a default entry; skipping it would shift every later state
        // onto the wrong part.
        ElementStates.push_back(state);
    }
}

void ZellEmojiAnimationBase::RestoreInitialState() {
    // Bounded by both lists, since Elements may have changed length after the save. With nothing
    // saved, the loop does not run.
    for (std::size_t i = 0; i < ElementStates.size() && i < Elements.size(); ++i)
        if (Elements[i]) ElementStates[i].RestoreElementState(*Elements[i]);
}

// Kills every tween that carries this object's id, completing it first.
void ZellEmojiAnimationBase::StopAllAnimations() { engine::Tweens::Kill(engine::TweenId(gameObject()), true); }

// ---- the faces --------------------------------------------------------------------------------

engine::Sequence ZellEmojiAnimation1::PlayAnimation(std::function<void()> onComplete) {
    Timeline line(gameObject(), std::move(onComplete));
    Parts f{line};
    auto *lb = R(LeftBrow), *rb = R(RightBrow), *le = R(LeftEye), *re = R(RightEye);
    // Read once before any tween runs. All later heights are absolute offsets from these, so the
    // steps do not add up and lby at 0.8 s is the rest height again.
    const float lby = PY(lb), rby = PY(rb);
    // A blink: both eyes close by 0.2 s and reopen by 0.4 s while the brows dip by 2 and return.
    f.ScaleY(0, 0.2f, le, 0);
    f.ScaleY(0, 0.2f, re, 0);
    f.Y(0, 0.2f, lb, lby - 2);
    f.Y(0, 0.2f, rb, rby - 2);
    f.ScaleY(0.2f, 0.4f, le, 1);
    f.ScaleY(0.2f, 0.4f, re, 1);
    f.Y(0.2f, 0.4f, lb, lby);
    f.Y(0.2f, 0.4f, rb, rby);
    f.Y(0.4f, 0.6f, lb, lby + 3);
    f.Y(0.4f, 0.6f, rb, rby + 3);
    f.Z(0.4f, 0.6f, lb, -6, kFull);
    f.Z(0.4f, 0.6f, rb, 6, kFull);
    f.Y(0.6f, 0.8f, lb, lby - 1);
    f.Y(0.6f, 0.8f, rb, rby - 5);
    // A wink of the right eye alone. It is shut by 0.8 s, and with no tween until 1.0 s it stays
    // shut for 0.2 s before reopening.
    f.ScaleY(0.6f, 0.8f, re, 0);
    f.Z(0.6f, 0.8f, rb, -15, kFull);
    f.Y(0.8f, 1.0f, lb, lby);
    f.Y(1.0f, 1.2f, rb, rby);
    f.ScaleY(1.0f, 1.2f, re, 1);
    // The brows return to world angle 0, not to an angle read at the start.
    f.Z(1.0f, 1.2f, lb, 0, kShort);
    f.Z(1.0f, 1.2f, rb, 0, kShort);
    return line.Finish(1.2f);
}

engine::Sequence ZellEmojiAnimation2::PlayAnimation(std::function<void()> onComplete) {
    Timeline line(gameObject(), std::move(onComplete));
    Parts f{line};
    auto *root = R(EmojiRoot), *hat = R(Hat), *face = R(Face), *horn = R(Horn);
    const engine::Vector2 hatStart = P(hat);
    // The raised hat position is used twice, at 0 s and at 0.55 s; both aim at the same point
    // because it is derived from the start position.
    const engine::Vector2 hatUp = hatStart + engine::Vector2{-2, 2};
    f.Z(0, 0.25f, root, 15, kShort);
    f.Pos(0, 0.25f, hat, hatUp);
    // Only x and y grow; z stays at 1.
    f.Scale(0, 0.25f, horn, engine::Vector3{2.333f, 2.333f, 1});
    f.Scale(0.25f, 0.5f, horn, engine::Vector3{1.466f, 1.466f, 1});
    f.Scale(0.25f, 0.5f, face, 0.863f);
    // The hat starts 0.05 s after the face and the horn but ends with them at 0.5 s, so it trails
    // the squeeze. The same delay returns at 0.55 s.
    f.Pos(0.3f, 0.5f, hat, hatStart);
    f.Scale(0.3f, 0.5f, hat, engine::Vector3{0.964f, 0.964f, 1});
    f.Scale(0.5f, 0.75f, horn, engine::Vector3{2.333f, 2.333f, 1});
    f.Scale(0.5f, 0.75f, face, 1);
    f.Pos(0.55f, 0.75f, hat, hatUp);
    f.Scale(0.55f, 0.75f, hat, engine::Vector3{1.035f, 1.035f, 1});
    // Closing step: the tilt, the hat and all scales go back to 0, the start position and 1. The
    // face already reached 1 at 0.75 s, so its tween just holds it.
    f.Z(0.75f, 1.05f, root, 0, kShort);
    f.Pos(0.75f, 1.05f, hat, hatStart);
    f.Scale(0.75f, 1.05f, hat, 1);
    f.Scale(0.75f, 1.05f, face, 1);
    f.Scale(0.75f, 1.05f, horn, 1);
    return line.Finish(1.05f);
}

engine::Sequence ZellEmojiAnimation3::PlayAnimation(std::function<void()> onComplete) {
    Timeline line(gameObject(), std::move(onComplete));
    Parts f{line};
    auto *mouth = R(Mouth), *eye = R(Eye), *glasses = R(Glasses), *hand = R(Hand);
    const engine::Vector2 handStart = P(hand), mouthStart = P(mouth);
    const float glassesY = PY(glasses), glassesZ = Zw(glasses);
    // The hand first draws back by (-5, -0.88) and then swings out to (16, 8). Both offsets count
    // from handStart, so the swing covers 21 units in x.
    f.Z(0, 0.2f, hand, 8, kShort, Constants::ZellIn);
    f.Pos(0, 0.2f, hand, handStart + engine::Vector2{-5, -0.88f}, Constants::ZellIn);
    f.Z(0.2f, 0.5f, hand, 50, kFull);
    f.Pos(0.2f, 0.5f, hand, handStart + engine::Vector2{16, 8});
    // Begins at 0.35 s while the hand is still swinging until 0.5 s, which makes the lift look
    // caused by the hand.
    f.Y(0.35f, 0.55f, glasses, glassesY + 15, Constants::ZellOut);
    f.Z(0.35f, 0.55f, glasses, glassesZ + 15, kFull, Constants::ZellOut);
    f.Pos(0.5f, 0.7f, mouth, mouthStart + engine::Vector2{5, -4});
    f.Z(0.5f, 0.7f, mouth, 20, kFull);
    // The eye narrows to 0.05 and reopens straight away; the mouth returns in the same window as
    // the reopening.
    f.ScaleY(0.7f, 0.9f, eye, 0.05f);
    f.ScaleY(0.9f, 1.1f, eye, 1);
    f.Pos(0.9f, 1.1f, mouth, mouthStart);
    f.Z(0.9f, 1.1f, mouth, 0, kShort);
    // The hand and the glasses return together in the last 0.2 s, after the mouth and the eye have
    // settled.
    f.Z(1.1f, 1.3f, hand, 0, kShort);
    f.Pos(1.1f, 1.3f, hand, handStart);
    f.Y(1.1f, 1.3f, glasses, glassesY);
    f.Z(1.1f, 1.3f, glasses, 0, kFull);
    return line.Finish(1.3f);
}

engine::Sequence ZellEmojiAnimation4::PlayAnimation(std::function<void()> onComplete) {
    Timeline line(gameObject(), std::move(onComplete));
    Parts f{line};
    auto *le = R(LeftEye), *re = R(RightEye), *mouth = R(Mouth), *lh = R(LeftHand), *rh = R(RightHand);
    // Everything the two raises and the lowering need is read here. A hand resting at 10 is sent
    // to -30 and later back to 10, both by the shorter way.
    const float lhZ = Zw(lh), rhZ = Zw(rh), lhY = PY(lh), rhY = PY(rh), leY = PY(le), reY = PY(re);
    // The raised pose, used twice with different windows. The eyes take a separate window for
    // their rotation because in the second raise they finish turning at 1.2 s, before the rest at
    // 1.4 s.
    auto raise = [&](float from, float to, float eyesFrom, float eyesTo, float eyesZ) {
        f.Z(from, to, lh, lhZ - 40, kShort);
        f.Z(from, to, rh, rhZ - 40, kShort);
        f.Y(from, to, lh, lhY + 3);
        f.Y(from, to, rh, rhY + 5);
        f.Y(from, to, le, leY + 7);
        f.Y(from, to, re, reY + 7);
        f.Z(eyesFrom, eyesTo, le, eyesZ, kShort);
        f.Z(eyesFrom, eyesTo, re, eyesZ, kShort);
        f.Scale(from, to, mouth, 1.4f);
    };
    raise(0, 0.3f, 0, 0.3f, 0);
    f.Z(0.4f, 0.9f, lh, lhZ, kShort);
    f.Z(0.4f, 0.9f, rh, rhZ, kShort);
    f.Y(0.4f, 0.9f, lh, lhY);
    f.Y(0.4f, 0.9f, rh, rhY);
    f.Y(0.4f, 0.9f, le, leY);
    f.Y(0.4f, 0.9f, re, reY);
    f.Scale(0.4f, 0.9f, mouth, 1);
    // While everything else is lowered, the eyes tilt to 5 and are done 0.2 s earlier; the second
    // raise turns them back to 0.
    f.Z(0.4f, 0.7f, le, 5, kShort);
    f.Z(0.4f, 0.7f, re, 5, kShort);
    // The face ends in the raised pose, so another play needs RestoreInitialState first, or it
    // would raise the parts from there.
    raise(0.9f, 1.4f, 0.9f, 1.2f, 0);
    return line.Finish(1.4f);
}

engine::Sequence ZellEmojiAnimation5::PlayAnimation(std::function<void()> onComplete) {
    // An earlier play ends with OkHand shown and Hand hidden, and restoring poses does not touch
    // active flags, so both are set here.
    Activate(R(OkHand), false);
    Activate(R(Hand), true);
    Timeline line(gameObject(), std::move(onComplete));
    Parts f{line};
    auto *hat = R(Hat), *lb = R(LeftBrow), *rb = R(RightBrow), *le = R(LeftEye), *re = R(RightEye), *mouth = R(Mouth),
         *hand = R(Hand), *ok = R(OkHand);
    // One height serves each pair: both brows move relative to the left brow, and both eyes
    // relative to the left eye.
    const float browY = PY(lb), eyeY = PY(le), mouthY = PY(mouth), handZ = Zw(hand);
    const engine::Vector2 handStart = P(hand), okStart = P(ok);
    // No later tween turns the hat back; it stays tilted to the end.
    f.Z(0.2f, 0.4f, hat, Zw(hat) - 25, kShort);
    for (auto* brow : {lb, rb}) f.Y(0.2f, 0.6f, brow, browY - 5);
    for (auto* eye : {le, re}) f.Y(0.2f, 0.6f, eye, eyeY - 5);
    f.Y(0.2f, 0.6f, mouth, mouthY - 5);
    f.Z(0.3f, 0.7f, hand, handZ + 75, kShort);
    f.Pos(0.3f, 0.7f, hand, handStart + engine::Vector2{12, 12});
    f.Z(0.7f, 1.0f, hand, handZ - 4, kShort);
    f.Pos(0.7f, 1.0f, hand, handStart);
    for (auto* brow : {lb, rb}) f.Y(0.7f, 1.0f, brow, browY);
    for (auto* eye : {le, re}) f.Y(0.7f, 1.0f, eye, eyeY);
    f.Y(0.7f, 1.0f, mouth, mouthY);
    // The callback runs long after this function returns, so it holds Refs, and Activate checks
    // them for null at that time.
    engine::Ref<engine::RectTransform> handRef(hand), okRef(ok);
    // The swap falls at 1.0 s, exactly when Hand is back at its start and the motion of OkHand
    // begins.
    line.Call(1.0f, [handRef, okRef] {
        Activate(handRef.Get(), false);
        Activate(okRef.Get(), true);
    });
    // OutBack overshoots the target and settles back. OkHand ends moved by (-12, -6) and turned to
    // 15.
    f.Z(1.0f, 1.3f, ok, 15, kShort, engine::Ease::OutBack);
    f.Pos(1.0f, 1.3f, ok, okStart + engine::Vector2{-12, -6}, engine::Ease::OutBack);
    // The last tween ends at 1.3 s, so the final pose is held for 0.2 s.
    return line.Finish(1.5f);
}

engine::Sequence ZellEmojiAnimation6::PlayAnimation(std::function<void()> onComplete) {
    Timeline line(gameObject(), std::move(onComplete));
    Parts f{line};
    auto *mouth = R(Mouth), *glasses = R(Glasses), *lb = R(LeftBrow), *rb = R(RightBrow);
    const engine::Vector2 mouthStart = P(mouth), glassesStart = P(glasses);
    // Read from the right brow and used for both, so the two brows end at the same height.
    const float browY = PY(rb);
    // The enlarged pose is reached at 0.6 s and held until 0.8 s, since no tween covers that gap.
    f.Scale(0.3f, 0.6f, mouth, 2);
    f.Pos(0.3f, 0.6f, mouth, mouthStart + engine::Vector2{0, 1});
    f.Pos(0.3f, 0.6f, glasses, glassesStart + engine::Vector2{0, 5});
    for (auto* brow : {lb, rb}) f.Y(0.3f, 0.6f, brow, browY + 3);
    f.Scale(0.8f, 1.1f, mouth, 1);
    f.Pos(0.8f, 1.1f, mouth, mouthStart);
    f.Pos(0.8f, 1.1f, glasses, glassesStart);
    for (auto* brow : {lb, rb}) f.Y(0.8f, 1.1f, brow, browY);
    // Idle for 0.3 s at each end: the first tween starts at 0.3 s and the last ends at 1.1 s.
    return line.Finish(1.4f);
}

engine::Sequence ZellEmojiAnimation7::PlayAnimation(std::function<void()> onComplete) {
    Timeline line(gameObject(), std::move(onComplete));
    Parts f{line};
    // Two whole turns in 0.6 s, in opposite directions. 720 is the same heading as 0, so stars
    // that rest upright end upright. The short mode would not turn them at all.
    f.Z(0.3f, 0.9f, R(LeftStar), 720, kFull);
    f.Z(0.3f, 0.9f, R(RightStar), -720, kFull);
    return line.Finish(1.2f);
}

engine::Sequence ZellEmojiAnimation8::PlayAnimation(std::function<void()> onComplete) {
    // Hidden at once, because the fade only starts at 0.3 s and an earlier play leaves the image
    // at alpha 1.
    SetAlpha(HandImage.Get(), 0);
    Timeline line(gameObject(), std::move(onComplete));
    Parts f{line};
    auto *lb = R(LeftEyebrow), *rb = R(RightEyebrow), *le = R(LeftEye), *re = R(RightEye), *hand = R(Hand),
         *mouth = R(Mouth);
    const engine::Vector2 lbStart = P(lb), rbStart = P(rb), mouthStart = P(mouth), handStart = P(hand);
    f.Pos(0.3f, 0.6f, hand, handStart + engine::Vector2{11, 0});
    f.LocalZ(0.3f, 0.6f, hand, Zl(hand) + 30);
    // The hand is opaque after 0.1 s while it keeps moving until 0.6 s.
    f.Fade(0.3f, 0.4f, HandImage.Get(), 0, 1);
    // Two steps on the same parts from 0.3 s: the later one decides while both run.
    auto step = [&](float to, float brow, float eyes, float mouthY, float mouthScale) {
        f.Pos(0.3f, to, lb, lbStart + engine::Vector2{0, brow});
        f.Pos(0.3f, to, rb, rbStart + engine::Vector2{0, brow});
        f.ScaleY(0.3f, to, le, eyes);
        f.ScaleY(0.3f, to, re, eyes);
        f.Pos(0.3f, to, mouth, mouthStart + engine::Vector2{0, mouthY});
        f.ScaleY(0.3f, to, mouth, mouthScale);
    };
    // The second call gives the final values: from 0.5 to 0.6 s only its tweens still run, so the
    // brows end at +4, the eyes at 1.4 and the mouth at -3 with scale 1.4. Nothing returns them
    // before the end.
    step(0.5f, 7, 1.6f, -1.5f, 1.6f);
    step(0.6f, 4, 1.4f, -3, 1.4f);
    return line.Finish(1.5f);
}

engine::Sequence ZellEmojiAnimation9::PlayAnimation(std::function<void()> onComplete) {
    Timeline line(gameObject(), std::move(onComplete));
    const engine::AnimationCurve& curve = Constants::DefaultCurve();
    auto *lb = R(LeftEyebrow), *rb = R(RightEyebrow), *eyes = R(Eyes), *hand = R(Hand), *mouth = R(Mouth);
    const engine::Vector2 handStart = P(hand);
    // The hand angle is local and goes with DOLocalRotate; the brow angle is world and goes with
    // DORotate. Mixing them would aim wrong under a turned parent.
    const float handZ = Zl(hand), mouthY = PY(mouth), eyesY = PY(eyes), lbY = PY(lb), rbY = PY(rb), rbZ = Zw(rb);
    // Moves to the displaced pose or back to rest. It calls the Timeline directly to use the
    // shared curve, so it needs its own null checks, which Parts does for the other faces.
    auto pose = [&](float from, float to, bool away) {
        if (hand) {
            line.AtCurve(from, to,
                         engine::DOAnchorPos(hand, away ? handStart + engine::Vector2{-7, 1} : handStart, to - from),
                         curve);
            line.AtCurve(from, to, engine::DOLocalRotate(hand, away ? handZ - 10 : handZ, to - from), curve);
        }
        if (mouth) line.AtCurve(from, to, engine::DOAnchorPosY(mouth, away ? mouthY + 1 : mouthY, to - from), curve);
        if (eyes) line.AtCurve(from, to, engine::DOAnchorPosY(eyes, away ? eyesY + 1 : eyesY, to - from), curve);
        if (lb) line.AtCurve(from, to, engine::DOAnchorPosY(lb, away ? lbY + 3 : lbY, to - from), curve);
        if (rb) {
            line.AtCurve(from, to, engine::DOAnchorPosY(rb, away ? rbY + 3 : rbY, to - from), curve);
            line.AtCurve(from, to, engine::DORotate(rb, away ? rbZ - 8 : rbZ, to - from, away ? kFull : kShort), curve);
        }
    };
    // Displaced by 0.4 s, held until 0.5 s, at rest by 0.9 s, then idle until 1.2 s.
    pose(0, 0.4f, true);
    pose(0.5f, 0.9f, false);
    return line.Finish(1.2f);
}

engine::Sequence ZellEmojiAnimation10::PlayAnimation(std::function<void()> onComplete) {
    // Both hands are hidden again here because a play ends with them visible, and saved poses do
    // not include alpha.
    SetAlpha(LeftHandImage.Get(), 0);
    SetAlpha(RightHandImage.Get(), 0);
    Timeline line(gameObject(), std::move(onComplete));
    Parts f{line};
    auto *re = R(RightEye), *lh = R(LeftHand), *rh = R(RightHand);
    const engine::Vector2 lhStart = P(lh), rhStart = P(rh);
    f.Fade(0, 0.1f, LeftHandImage.Get(), 0, 1);
    f.Fade(0, 0.1f, RightHandImage.Get(), 0, 1);
    // The hands rise by 14 and tilt by 29 in mirrored directions, each from its own starting
    // angle.
    f.Pos(0, 0.3f, lh, lhStart + engine::Vector2{0, 14});
    f.LocalZ(0, 0.3f, lh, Zl(lh) + 29);
    f.Pos(0, 0.3f, rh, rhStart + engine::Vector2{0, 14});
    f.LocalZ(0, 0.3f, rh, Zl(rh) - 29);
    // Moves both hands outward by 3 and back. Its offsets keep the 14 of the rise, because targets
    // count from the start position; with y at 0 the hands would drop during the wave.
    auto wave = [&](float from, float mid, float to) {
        f.Pos(from, mid, lh, lhStart + engine::Vector2{-3, 14});
        f.Pos(from, mid, rh, rhStart + engine::Vector2{3, 14});
        f.Pos(mid, to, lh, lhStart + engine::Vector2{0, 14}, engine::Ease::Linear);
        f.Pos(mid, to, rh, rhStart + engine::Vector2{0, 14}, engine::Ease::Linear);
    };
    wave(0.4f, 0.7f, 0.9f);
    // The right eye winks during the second wave: nearly shut at 1.25 s, open again at 1.5 s,
    // together with the hands' return.
    f.ScaleY(1.1f, 1.25f, re, 0.125f);
    wave(1.1f, 1.3f, 1.5f);
    f.ScaleY(1.3f, 1.5f, re, 1);
    // The hands stay raised and visible to the end, with a pause of 0.3 s after the last wave.
    return line.Finish(1.8f);
}

engine::Sequence ZellEmojiAnimation11::PlayAnimation(std::function<void()> onComplete) {
    Timeline line(gameObject(), std::move(onComplete));
    Parts f{line};
    auto *lb = R(LeftEyebrow), *rb = R(RightEyebrow), *le = R(LeftEye), *re = R(RightEye), *monocle = R(Monocle);
    const engine::Vector2 lbStart = P(lb), rbStart = P(rb), monocleStart = P(monocle);
    // `dy` counts from the resting height, not from the current one, so right(…, 3) after right(…,
    // 1) ends at 3 and not 4.
    auto right = [&](float from, float to, float dy) { f.Pos(from, to, rb, rbStart + engine::Vector2{0, dy}); };
    auto left = [&](float from, float to, float dy) { f.Pos(from, to, lb, lbStart + engine::Vector2{0, dy}); };
    right(0, 0.2f, 3);
    // The tilt of the right brow and the shift and tilt of the monocle are not undone later; they
    // last to the end of the play.
    f.LocalZ(0, 0.2f, rb, Zl(rb) - 10);
    f.Pos(0, 0.2f, monocle, monocleStart + engine::Vector2{0, 1});
    f.LocalZ(0, 0.2f, monocle, Zl(monocle) + 5);
    // Closes and reopens both eyes with a dip of the brows. It returns the right brow to +3 and
    // the left one to 0, so the raised right brow from the first step survives each blink.
    auto blink = [&](float from, float mid, float to) {
        right(from, mid, 1);
        left(from, mid, -2);
        f.ScaleY(from, mid, re, 0.222f);
        f.ScaleY(from, mid, le, 0.166f);
        right(mid, to, 3);
        left(mid, to, 0);
        f.ScaleY(mid, to, re, 1);
        f.ScaleY(mid, to, le, 1);
    };
    blink(0.2f, 0.4f, 0.6f);
    // Between the blinks the eyes open wider than at rest, to 1.111 and 1.083, and both brows lift
    // by one more unit.
    right(0.75f, 1.05f, 4);
    left(0.75f, 1.05f, 1);
    f.ScaleY(0.75f, 1.05f, re, 1.111f);
    f.ScaleY(0.75f, 1.05f, le, 1.083f);
    // Starts from the widened pose and brings the eyes back to 1; the right brow remains at +3 for
    // the last 0.3 s.
    blink(1.05f, 1.25f, 1.45f);
    return line.Finish(1.75f);
}

}  // namespace uielements
