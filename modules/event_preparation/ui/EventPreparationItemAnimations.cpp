/*
 * Composes small colour, scale and material tweens into the timelines of a field item, and runs
 * the glow of an item template. For ordinary items, Append puts steps one after another and Join
 * runs them beside the latest one, with the effect callback placed between steps. Show and replace
 * put a private highlight material on the image by callback and give the former material back at
 * the end. Lighting items use a single colour fade instead. The tweens reach the image through a
 * Ref that is checked on use, so a vanished image turns their steps into plain waiting time.
 */
#include "modules/event_preparation/ui/EventPreparationItemAnimations.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/event_preparation/ui/EventPreparationEffectsHelper.hpp"
#include "modules/event_preparation/ui/EventPreparationItem.hpp"

namespace event_preparation {
namespace {
using engine::Ease;
// Mid grey is the neutral value of overlay blending, so a highlight that ends on it can be swapped
// for the old material without a visible jump.
constexpr engine::Color kNeutral{0.5f, 0.5f, 0.5f, 1};
constexpr float kThird = 1.0f / 3.0f;

// A colour tween of the item's image that first sets the image's alpha when it starts, so a
// delayed or sequenced tween starts from the alpha of that moment.
engine::ValueTween<engine::Color> ColorFrom(EventPreparationItem* item, float startAlpha, engine::Color to,
                                            float duration) {
    engine::Image* image = item->Image();
    engine::Ref<engine::Image> ref(image);
    auto tween = engine::Tweens::To(
        [ref, startAlpha] {
            engine::Image* i = ref.Get();
            // With the image gone there is no colour to start from, and the setter below writes
            // nothing either.
            if (!i) return engine::Color::Clear();
            i->SetColor(i->color().WithAlpha(startAlpha));
            return i->color();
        },
        [ref](engine::Color c) {
            if (engine::Image* i = ref.Get()) i->SetColor(c);
        },
        to, duration);
    // The link needs an object to tie the tween to, so it is left out for an item without an
    // image.
    if (image) tween.SetLink(image->gameObject());
    return tween;
}

// Unlike ColorFrom, this leaves the starting alpha alone: it begins at whatever colour the image
// has when the tween starts, so chained calls continue where the previous one ended.
engine::ValueTween<engine::Color> ColorTo(EventPreparationItem* item, engine::Color to, float duration) {
    engine::Ref<engine::Image> ref(item->Image());
    auto tween = engine::Tweens::To([ref] { return ref ? ref->color() : engine::Color::Clear(); },
                                    [ref](engine::Color c) {
                                        if (engine::Image* i = ref.Get()) i->SetColor(c);
                                    },
                                    to, duration);
    if (item->Image()) tween.SetLink(item->Image()->gameObject());
    return tween;
}

engine::Tween ScaleTo(EventPreparationItem* item, engine::Vector3 to, float duration) {
    // An empty interval of the same length keeps the later steps and the effect callback at their
    // usual times.
    if (!item->Image()) return engine::Tweens::Sequence().AppendInterval(duration);
    return engine::DOScale(item->Image()->transform(), to, duration);
}

// The highlight's colour: overlay mode, linear, no added colour.
engine::Tween MaterialTo(const std::shared_ptr<engine::Material>& material, engine::Color to, float duration) {
    auto tween = EventPreparationEffectsHelper::GetColorTween(material, to, engine::Color::Clear(),
                                                              LightingOverlayType::Overlay, duration, Ease::Linear);
    // The helper may give no tween; the interval below then holds its place in the timeline.
    if (tween) return *tween;
    return engine::Tweens::Sequence().AppendInterval(duration);
}

void SetMaterial(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Material>& material) {
    if (engine::Image* i = image.Get()) i->SetMaterial(material);
}

// Makes a separate material for each call, so tinting the highlight leaves the source material and
// other items that use it unchanged. Without a source it starts from the shader alone.
std::shared_ptr<engine::Material> HighlightCopy(const std::shared_ptr<engine::Material>& material,
                                                const std::shared_ptr<engine::Shader>& shader) {
    if (!material) return std::make_shared<engine::Material>("Highlight", shader);
    return std::make_shared<engine::Material>(*material, shader);
}
}  // namespace

EventPreparationItemAnimationObject::EventPreparationItemAnimationObject(EventPreparationItem* item)
    : EventPreparationItemAnimationBase(item) {}

engine::Tween EventPreparationItemAnimationObject::GetSimpleShowTween() {
    return ColorFrom(Item(), 0, Item()->Color(), 0.4f).SetEase(Ease::OutSine);
}

engine::Tween EventPreparationItemAnimationObject::GetOldShowTween() {
    EventPreparationItem* item = Item();
    const engine::Color c = item->Color(), clear = item->ColorClear();
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.Append(ColorFrom(item, 0, c, 0.4f).SetEase(Ease::OutSine));
    // Together with the first fade this makes five steps of 0.4 s, 2 s in all. The list has to
    // finish on c, or the item would be left invisible.
    for (engine::Color to : {clear, c, clear, c}) sequence.Append(ColorTo(item, to, 0.4f).SetEase(Ease::OutSine));
    return sequence;
}

engine::Tween EventPreparationItemAnimationObject::GetOldHideTween() {
    EventPreparationItem* item = Item();
    const engine::Color c = item->Color(), clear = item->ColorClear();
    engine::Sequence sequence = engine::Tweens::Sequence();
    // Starts from the settings' alpha even if the image was at another one. The loop below must
    // finish on clear for the item to end hidden.
    sequence.Append(ColorFrom(item, c.a, clear, 0.4f).SetEase(Ease::OutSine));
    for (engine::Color to : {c, clear, c, clear}) sequence.Append(ColorTo(item, to, 0.4f).SetEase(Ease::OutSine));
    return sequence;
}

// Lasts four thirds of a second after the delay: fade in and grow, shrink, return to normal size,
// then a last settling of the highlight. The effect runs two thirds of a second in, when the item
// is at its smallest.
engine::Tween EventPreparationItemAnimationObject::GetShowTween(const std::shared_ptr<engine::Material>& material,
                                                                const std::shared_ptr<engine::Shader>& shader,
                                                                float delay, std::function<void()> playEffect) {
    EventPreparationItem* item = Item();
    const engine::Ref<engine::Image> image(item->Image());
    // Read while the timeline is being built, not when it plays: a material set on the image in
    // between is replaced by this one at the end.
    std::shared_ptr<engine::Material> previous = item->Material();
    std::shared_ptr<engine::Material> highlight = HighlightCopy(material, shader);
    const auto [grow, shrink] = item->GetScalesForAnimations();
    engine::Sequence sequence = engine::Tweens::Sequence();
    if (delay > 0) sequence.AppendInterval(delay);
    // Swapped by callback rather than at once, so the old material stays on the image until the
    // delay has passed.
    sequence.AppendCallback([image, highlight] { SetMaterial(image, highlight); });
    sequence.Append(ColorFrom(item, 0, item->Color(), kThird));
    sequence.Join(ScaleTo(item, grow, kThird));
    sequence.Join(MaterialTo(highlight, _overlayColor, kThird));
    sequence.Append(ScaleTo(item, shrink, kThird));
    sequence.Join(MaterialTo(highlight, kNeutral, kThird));
    sequence.AppendCallback([effect = std::move(playEffect)] {
        if (effect) effect();
    });
    sequence.Append(ScaleTo(item, {1, 1, 1}, kThird));
    sequence.Join(MaterialTo(highlight, _overlayColor, kThird));
    sequence.Append(MaterialTo(highlight, kNeutral, kThird));
    sequence.AppendCallback([image, previous] { SetMaterial(image, previous); });
    return sequence;
}

// After the delay the item shrinks until 0.25 s, grows until 0.67 s, runs the effect, and fades
// out by 1.25 s. No highlight is involved, so the image keeps its material. The scale ends at 0.8;
// the show and replace tweens bring it back to 1.
engine::Tween EventPreparationItemAnimationObject::GetHideTween(float delay, std::function<void()> playEffect) {
    EventPreparationItem* item = Item();
    const auto [grow, shrink] = item->GetScalesForAnimations();
    engine::Sequence sequence = engine::Tweens::Sequence();
    if (delay > 0) sequence.AppendInterval(delay);
    sequence.Append(ScaleTo(item, shrink, 0.25f));
    sequence.Join(ColorTo(item, _fadeColor, 0.25f));
    sequence.Append(ScaleTo(item, grow, 5.0f / 12));
    sequence.Join(ColorTo(item, engine::Color::White(), 5.0f / 12));
    sequence.AppendCallback([effect = std::move(playEffect)] {
        if (effect) effect();
    });
    sequence.Append(ScaleTo(item, {0.8f, 0.8f, 0.8f}, 5.0f / 12));
    // Runs 7/12 s, the same as the 0.25 s delay plus 1/3 s of the fade joined below, so both stop
    // together.
    sequence.Join(ColorTo(item, _fadeColor, 7.0f / 12));
    // Joined after the fade, 0.25 s later: from then on it decides the colour, so the item ends clear.
    sequence.Join(ColorTo(item, item->ColorClear(), kThird).SetDelay(0.25f));
    return sequence;
}

// A shorter relative of GetShowTween without the shrinking step: the effect runs as soon as the
// new picture has faded in, one third of a second after the delay.
engine::Tween EventPreparationItemAnimationObject::GetReplaceTween(const std::shared_ptr<engine::Material>& material,
                                                                   const std::shared_ptr<engine::Shader>& shader,
                                                                   float delay, std::function<void()> playEffect) {
    EventPreparationItem* item = Item();
    const engine::Ref<engine::Image> image(item->Image());
    std::shared_ptr<engine::Material> previous = item->Material();
    std::shared_ptr<engine::Material> highlight = HighlightCopy(material, shader);
    const auto grow = item->GetScalesForAnimations().first;
    engine::Sequence sequence = engine::Tweens::Sequence();
    if (delay > 0) sequence.AppendInterval(delay);
    sequence.AppendCallback([image, highlight] { SetMaterial(image, highlight); });
    sequence.Append(ColorFrom(item, 0, item->Color(), kThird));
    sequence.Join(ScaleTo(item, grow, kThird));
    sequence.Join(MaterialTo(highlight, _overlayColor, kThird));
    sequence.AppendCallback([effect = std::move(playEffect)] {
        if (effect) effect();
    });
    sequence.Append(ScaleTo(item, {1, 1, 1}, kThird));
    // Outlasts the scale step it is joined to, 7/12 s against 1/3 s, so the old material returns
    // only 11/12 s after the delay, once the highlight is neutral.
    sequence.Join(MaterialTo(highlight, kNeutral, 7.0f / 12));
    sequence.AppendCallback([image, previous] { SetMaterial(image, previous); });
    return sequence;
}

// ---- lighting items -----------------------------------------------------------------------------

engine::Tween EventPreparationItemAnimationLighting::GetSimpleShowTween() {
    return ColorFrom(Item(), 0, Item()->Color(), 1);
}

engine::Tween EventPreparationItemAnimationLighting::GetOldShowTween() {
    // One second of waiting and one of fading, the same timing that GetLightingTween uses for the
    // old animation when a lighting remains.
    return ColorFrom(Item(), 0, Item()->Color(), 1).SetEase(Ease::OutSine).SetDelay(1);
}

engine::Tween EventPreparationItemAnimationLighting::GetOldHideTween() {
    return ColorFrom(Item(), Item()->Color().a, Item()->ColorClear(), 1).SetEase(Ease::OutSine).SetDelay(1);
}

engine::Tween EventPreparationItemAnimationLighting::GetShowTween(const std::shared_ptr<engine::Material>&,
                                                                  const std::shared_ptr<engine::Shader>&, float,
                                                                  std::function<void()>) {
    // Half a second, equal to the new-style material fade in GetLightingTween, so an item started
    // together with it finishes with it.
    return ColorFrom(Item(), 0, Item()->Color(), 0.5f).SetEase(Ease::OutSine);
}

engine::Tween EventPreparationItemAnimationLighting::GetHideTween(float, std::function<void()>) {
    // Keeps the slow timing of the old hide, a second's wait and a second's fade, although the
    // matching show takes only half a second.
    return GetOldHideTween();
}

engine::Tween EventPreparationItemAnimationLighting::GetReplaceTween(const std::shared_ptr<engine::Material>& material,
                                                                     const std::shared_ptr<engine::Shader>& shader,
                                                                     float delay, std::function<void()> playEffect) {
    return GetShowTween(material, shader, delay, std::move(playEffect));
}

// ---- shine --------------------------------------------------------------------------------------

void EventPreparationItemShine::StopTweens() {
    // Killed without completing: completing the fade-in would run its handler and start a new
    // pulse.
    if (fadeIn_) fadeIn_.Kill(false);
    if (pulse_) pulse_.Kill(false);
    // Cleared handles make a second call harmless.
    fadeIn_ = {};
    pulse_ = {};
}

void EventPreparationItemShine::OnEnable() {
    engine::Image* image = _image.Get();
    if (!image) return;
    image->SetColor(image->color().WithAlpha(0));
    // Ends tweens left from an earlier activation, so that two of them never drive the same alpha.
    StopTweens();
    // The pulse starts only when the fade has reached alpha 1, so with the default values it
    // swings from 1 to 0.5 in 0.8 s and back in another 0.8 s, without end. The handler captures
    // this, so the fade must not outlive the component.
    fadeIn_ = engine::DOFade(image, 1, 0.4f).OnComplete([this] {
        if (engine::Image* i = _image.Get())
            pulse_ = engine::DOFade(i, _pulsationAlpha, _pulsationDuration).SetLoops(-1, engine::LoopType::Yoyo);
    });
}

// The pulse loops forever and would not stop by itself.
void EventPreparationItemShine::OnDisable() { StopTweens(); }

}  // namespace event_preparation
