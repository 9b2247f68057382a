#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/ClipPlayer.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace events_core {
class CommonEventsGiftBox;
}

namespace event_preparation {

class EventPreparationComplexParticleSystem;

// The gift box of a won group, as it leaves the levels strip: its copy flies onto the square and
// bursts, and the group's items appear where it burst. Sits on the gift box of the strip's item
// template, beside its wobble.
class EventPreparationGiftBoxAnimation : public engine::Component {
public:
    static constexpr const char* AnimationName1 = "EventPreparationGiftBox1";
    static constexpr const char* AnimationName2 = "EventPreparationGiftBox2";
    static constexpr float Duration89 = 89.0f / 60.0f;
    static constexpr float Duration36 = 36.0f / 60.0f;
    static constexpr float Duration28 = 28.0f / 60.0f;
    static constexpr float Duration21 = 21.0f / 60.0f;
    static constexpr float Duration9 = 9.0f / 60.0f;
    static constexpr float Duration5 = 5.0f / 60.0f;
    static constexpr float Distance63 = 63.0f;
    // The whole flight and the whole burst.
    static constexpr float FlightLength = 94.0f / 60.0f;
    static constexpr float BurstLength = 91.0f / 59.0f;

    engine::Ref<engine::RectTransform> _rectTransform;
    std::vector<engine::Ref<engine::Graphic>> _graphics;
    engine::Ref<engine::ClipPlayer> _animation;
    // Builds another box like this one under a parent: how the copy that leaves the strip is made.
    std::function<EventPreparationGiftBoxAnimation*(engine::GameObject* parent)> _copyTemplate;

    // Both clips of the box's own motion, registered with the clip player once.
    static void RegisterClips();

    // A copy under `parent`, resting at its start angle without its wobble, inactive; null without
    // a template.
    EventPreparationGiftBoxAnimation* MakeCopy(engine::GameObject* parent) const;
    // Ready over `giftBox`: active, at its world place and turn, at scale 1 and opaque.
    void Reset(const events_core::CommonEventsGiftBox& giftBox);
    // The flight-path timeline when `isFlightPath`, else the burst; `target` is the square's
    // rectangle, read now, and `particles` the burst's effect (may be null).
    engine::Sequence GetSequence(engine::RectTransform* target, bool isFlightPath,
                                 EventPreparationComplexParticleSystem* particles);
    engine::Sequence GetSequence(engine::RectTransform* target, EventPreparationComplexParticleSystem* particles) {
        return GetSequence(target, false, particles);
    }

    // The world centre of a rectangle.
    static engine::Vector3 WorldCentre(const engine::RectTransform& rect);

private:
    engine::Sequence FlightPath(engine::Vector3 target, EventPreparationComplexParticleSystem* particles);
    engine::Sequence Burst(engine::Vector3 target, EventPreparationComplexParticleSystem* particles);
    void PlayParticles(EventPreparationComplexParticleSystem* particles) const;
    void PlayClip(const char* name) const;
};

}  // namespace event_preparation
