/*
 * Moves a gift box to a target and fades it out there as a particle effect plays, along one of two
 * timelines. MakeCopy builds a hidden copy, Reset lays it over the source box, and GetSequence
 * then builds the motion from that place. The flight path gets its squash and turn from the two
 * clips that RegisterClips provides and moves the box itself; the burst is made of tweens alone.
 * Both leave the box transparent and out of its resting scale, so Reset has to come before another
 * run.
 */
#include "modules/event_preparation/ui/EventPreparationGiftBoxAnimation.hpp"

#include <array>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/event_preparation/ui/EventPreparationComplexParticleSystem.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsGiftBox.hpp"

namespace event_preparation {
namespace {

// The burst's table counts in fifty-ninths of a second.
constexpr float F59(float frames) { return frames / 59.0f; }

// The box gathers itself before it leaves: a squash, a stretch and a shake, back at rest when the
// flight starts.
engine::Sequence GatherClip(engine::GameObject& box) {
    // Scales take 8 + 8 + 12 and turns 4 times 7 sixtieths, so both end at 28, the pause
    // FlightPath leaves for this clip. A longer clip would run into the next one.
    engine::Transform* t = box.transform();
    engine::Sequence clip = engine::Tweens::Sequence();
    clip.Append(engine::DOScale(t, engine::Vector3{1.18f, 0.82f, 1}, 8.0f / 60.0f).SetEase(engine::Ease::OutQuad));
    clip.Append(engine::DOScale(t, engine::Vector3{0.9f, 1.14f, 1}, 8.0f / 60.0f).SetEase(engine::Ease::InOutQuad));
    clip.Append(engine::DOScale(t, engine::Vector3{1, 1, 1}, 12.0f / 60.0f).SetEase(engine::Ease::OutBack));
    clip.Insert(0, engine::DOLocalRotate(t, -8, 7.0f / 60.0f));
    clip.Insert(7.0f / 60.0f, engine::DOLocalRotate(t, 8, 7.0f / 60.0f));
    clip.Insert(14.0f / 60.0f, engine::DOLocalRotate(t, -4, 7.0f / 60.0f));
    clip.Insert(21.0f / 60.0f, engine::DOLocalRotate(t, 0, 7.0f / 60.0f));
    return clip;
}

// Along the flight the box grows as it nears the player, turns once about itself and settles.
engine::Sequence FlightClip(engine::GameObject& box) {
    // The scales add up to 50 sixtieths, while the path lasts 36. The box therefore reaches its
    // target as the second step ends, and the last 14 are the squash and recovery after landing.
    engine::Transform* t = box.transform();
    engine::Sequence clip = engine::Tweens::Sequence();
    clip.Append(engine::DOScale(t, 1.35f, 20.0f / 60.0f).SetEase(engine::Ease::OutQuad));
    clip.Append(engine::DOScale(t, 1.15f, 16.0f / 60.0f).SetEase(engine::Ease::InOutQuad));
    clip.Append(engine::DOScale(t, engine::Vector3{1.25f, 0.95f, 1}, 6.0f / 60.0f));
    clip.Append(engine::DOScale(t, 1.15f, 8.0f / 60.0f).SetEase(engine::Ease::OutBack));
    clip.Insert(0, engine::DOLocalRotate(t, 360, 36.0f / 60.0f, engine::RotateMode::FastBeyond360)
                       .SetEase(engine::Ease::InOutQuad));
    // A full turn looks the same as none, so the angle is put back to 0 unseen. The reference is
    // tested because the box may be gone by then.
    clip.InsertCallback(36.0f / 60.0f, [ref = engine::Ref<engine::Transform>(t)] {
        if (ref) ref->SetLocalRotationZ(0);
    });
    return clip;
}

}  // namespace

void EventPreparationGiftBoxAnimation::RegisterClips() {
    // Clips are stored under names shared by all boxes; the test makes a repeated call do nothing.
    if (!engine::ClipPlayer::HasClip(AnimationName1)) engine::ClipPlayer::RegisterClip(AnimationName1, GatherClip);
    if (!engine::ClipPlayer::HasClip(AnimationName2)) engine::ClipPlayer::RegisterClip(AnimationName2, FlightClip);
}

engine::Vector3 EventPreparationGiftBoxAnimation::WorldCentre(const engine::RectTransform& rect) {
    // The midpoint of two opposite corners is the centre whatever the rectangle's pivot, which its
    // own position would not give.
    const auto corners = rect.GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f,
            (corners[0].z + corners[2].z) * 0.5f};
}

EventPreparationGiftBoxAnimation* EventPreparationGiftBoxAnimation::MakeCopy(engine::GameObject* parent) const {
    if (!_copyTemplate || !parent) return nullptr;
    EventPreparationGiftBoxAnimation* copy = _copyTemplate(parent);
    if (!copy) return nullptr;
    if (auto* wobble = copy->gameObject()->GetComponent<events_core::CommonEventsGiftBox>()) {
        // The angle is set before the wobble is switched off, so the copy does not keep a tilt
        // from it.
        wobble->SetStartAngle(0);
        wobble->SetEnabled(false);
    }
    // The flying box never takes a tap meant for what lies under it.
    for (const auto& graphic : copy->_graphics)
        if (graphic) graphic->SetRaycastTarget(false);
    // The copy takes the size this box has now, which may differ from what the template builds.
    if (_rectTransform && copy->_rectTransform) copy->_rectTransform->SetSizeDelta(_rectTransform->sizeDelta());
    // Hidden until Reset activates it.
    copy->gameObject()->SetActive(false);
    return copy;
}

void EventPreparationGiftBoxAnimation::Reset(const events_core::CommonEventsGiftBox& giftBox) {
    engine::GameObject* self = gameObject();
    self->SetActive(true);
    engine::Transform* t = transform();
    t->SetPosition(giftBox.transform()->position());
    // The source's turn is a world angle but only a local one can be set here, so the parent's
    // turn is taken off: a source at 10 degrees under a parent at 30 gives -20.
    const float parentTurn = t->parent() ? t->parent()->rotationZ() : 0.0f;
    t->SetLocalRotationZ(giftBox.transform()->rotationZ() - parentTurn);
    t->SetLocalScale({1, 1, 1});
    // The last place among its siblings draws it over the square and the strip.
    self->SetAsLastSibling();
    // Opaque again in its own tint: our box takes its colour from the tint, not from its picture.
    for (const auto& graphic : _graphics)
        if (graphic) graphic->SetColor(graphic->color().WithAlpha(1));
}

void EventPreparationGiftBoxAnimation::PlayParticles(EventPreparationComplexParticleSystem* particles) const {
    if (!particles) return;
    // The place is read when the effect starts, so it plays where the box has got to, not where it
    // set out.
    particles->transform()->SetPosition(transform()->position());
    particles->Play();
}

void EventPreparationGiftBoxAnimation::PlayClip(const char* name) const {
    // Without a player the box keeps its shape, and the timeline runs on with the same timing.
    if (auto* player = _animation.Get()) (void)player->Play(name);
}

engine::Sequence EventPreparationGiftBoxAnimation::GetSequence(engine::RectTransform* target, bool isFlightPath,
                                                               EventPreparationComplexParticleSystem* particles) {
    // The target's place is fixed here; a later move of its rectangle is not followed. Without a
    // target the box performs where it stands.
    const engine::Vector3 at = target ? WorldCentre(*target) : transform()->position();
    engine::Sequence sequence = isFlightPath ? FlightPath(at, particles) : Burst(at, particles);
    // Linking here covers both timelines, tying them to the box's object.
    sequence.SetLink(gameObject());
    return sequence;
}

engine::Sequence EventPreparationGiftBoxAnimation::FlightPath(engine::Vector3 target,
                                                              EventPreparationComplexParticleSystem* particles) {
    engine::Transform* t = transform();
    // The height still to climb shapes the curve. From y = 100 to a target at (50, 500) it is 400,
    // so the box passes (-150, 500) and (50, 700) before dropping onto the target. A target below
    // makes it negative and mirrors both offsets. It depends on the box's present position, so
    // Reset must come first.
    const float a = target.y - t->position().y;
    const std::array<engine::Vector3, 3> path{engine::Vector3{target.x - a / 2, target.y, target.z},
                                              engine::Vector3{target.x, target.y + a / 2, target.z}, target};
    engine::Ref<EventPreparationGiftBoxAnimation> self(this);
    engine::Ref<EventPreparationComplexParticleSystem> effect(particles);
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.AppendCallback([self] {
        if (self) self->PlayClip(AnimationName1);
    });
    // The appended steps add up to 28 + 36 + 21 + 9 = 94 sixtieths, which FlightLength repeats;
    // change them together.
    sequence.AppendInterval(Duration28);
    sequence.AppendCallback([self] {
        if (self) self->PlayClip(AnimationName2);
    });
    sequence.Append(engine::DOPath(t, path, Duration36, engine::PathType::CatmullRom, 10));
    sequence.AppendInterval(Duration21);
    // Without a rectangle a pause of equal length stands in for the rise, so the total stays the
    // same.
    if (_rectTransform)
        sequence.Append(engine::DOAnchorPosY(_rectTransform.Get(), Distance63, Duration9).SetRelative());
    else sequence.AppendInterval(Duration9);
    // Placed by absolute time, 4 sixtieths into the closing rise. The fades below start at the
    // same moment and end at 94, together with the timeline.
    sequence.InsertCallback(Duration89, [self, effect] {
        if (self) self->PlayParticles(effect.Get());
    });
    for (const auto& graphic : _graphics)
        if (graphic) sequence.Insert(Duration89, engine::DOFade(graphic.Get(), 0, Duration5));
    return sequence;
}

engine::Sequence EventPreparationGiftBoxAnimation::Burst(engine::Vector3 target,
                                                         EventPreparationComplexParticleSystem* particles) {
    engine::Transform* t = transform();
    engine::RectTransform* rect = _rectTransform.Get();
    // Lifts are shares of the box's height, so the bounce suits any size: at 200 high, -0.15 is a
    // drop of 30 and 0.69 a rise of 138.
    const float h = rect ? rect->rect().height : 0.0f;
    engine::Ref<EventPreparationGiftBoxAnimation> self(this);
    engine::Ref<EventPreparationComplexParticleSystem> effect(particles);
    engine::Sequence s = engine::Tweens::Sequence();
    // The helpers take start and end frames, not lengths: 10 to 15 is inserted at 10/59 and lasts
    // 5/59 of a second. Steps of one kind must not overlap, since they would write the same
    // property.
    auto scale = [&s, t](float from, float to, engine::Vector3 value) {
        s.Insert(F59(from), engine::DOScale(t, value, F59(to - from)));
    };
    auto rotate = [&s, t](float from, float to, float degrees) {
        s.Insert(F59(from), engine::DOLocalRotate(t, degrees, F59(to - from)));
    };
    // A rise is up, a drop down, both relative to where the box is when the step starts.
    auto lift = [&s, rect](float from, float to, float by) {
        if (rect) s.Insert(F59(from), engine::DOAnchorPosY(rect, by, F59(to - from)).SetRelative());
    };
    rotate(0, 10, 10);
    scale(0, 10, {1.28f, 1.28f, 1.28f});
    rotate(10, 15, 0);
    scale(10, 15, {0.85f, 0.85f, 0.85f});
    lift(10, 15, -0.15f * h);
    // An absolute move between two relative lifts: it starts as the first drop ends and finishes
    // at 25, where the next begins. The earlier drop thus does not shift the landing place, while
    // the later lifts count from the target.
    s.Insert(F59(15), engine::DOMove(t, target, F59(10)));
    scale(15, 18, {0.8f, 1.14f, 0.88f});
    scale(18, 25, {1, 1, 1});
    lift(25, 35, -0.24f * h);
    scale(25, 30, {0.8f, 1.14f, 0.88f});
    scale(30, 35, {1.15f, 0.83f, 1});
    lift(35, 45, 0.69f * h);
    scale(35, 45, {1.39f, 2.08f, 1.49f});
    lift(45, 50, -0.36f * h);
    scale(45, 50, {2, 2, 2});
    scale(50, 63, {2.29f, 1.78f, 1.43f});
    rotate(50, 53, -8.74f);
    rotate(53, 57, 9.7f);
    rotate(57, 60, -8.74f);
    rotate(60, 63, -4.37f);
    rotate(63, 66, 0);
    scale(63, 66, {1, 1, 1});
    lift(66, 70, 0.77f * h);
    scale(66, 70, {2.34f, 2.28f, 2.5f});
    // At 70 the effect, the last rise and the fade start together, so the particles cover the
    // vanishing box.
    s.InsertCallback(F59(70), [self, effect] {
        if (self) self->PlayParticles(effect.Get());
    });
    lift(70, 80, 0.32f * h);
    for (const auto& graphic : _graphics)
        if (graphic) s.Insert(F59(70), engine::DOFade(graphic.Get(), 0, F59(10)));
    // These run after the fade has ended at 80, but the last one carries the timeline to 91, the
    // length BurstLength states.
    scale(81, 83, {2.74f, 2.71f, 2.6f});
    scale(83, 86, {3.13f, 2.5f, 2.71f});
    scale(86, 91, {3.34f, 2.48f, 3});
    return s;
}

}  // namespace event_preparation
