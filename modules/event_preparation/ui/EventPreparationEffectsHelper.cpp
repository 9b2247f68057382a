/*
 * Writes a lighting's colours into the three colour slots of a material, at once or as a timeline
 * whose tweens run side by side. Multiply puts the colour in the first slot and _ClearGray in the
 * second; any other type clears the first and puts the colour in the second; the third takes the
 * additional colour either way. The tween ends on the values the immediate call sets, so a change
 * to this mapping has to be made in both methods.
 */
#include "modules/event_preparation/ui/EventPreparationEffectsHelper.hpp"

#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"

namespace event_preparation {
namespace {
constexpr std::string_view kColor1 = engine::Shader::kColor1;
constexpr std::string_view kColor2 = engine::Shader::kColor2;
constexpr std::string_view kColor3 = engine::Shader::kColor3;
}  // namespace

engine::Color ToEngineColor(const EventPreparationColor& color) { return {color.r, color.g, color.b, color.a}; }

void EventPreparationEffectsHelper::SetColor(engine::Material* material, engine::Color color,
                                             engine::Color additionalColor, LightingOverlayType type) {
    if (!material) return;
    if (type == LightingOverlayType::Multiply) {
        material->SetColor(kColor1, color);
        material->SetColor(kColor2, _ClearGray);
    } else {
        material->SetColor(kColor1, engine::Color::Clear());
        material->SetColor(kColor2, color);
    }
    material->SetColor(kColor3, additionalColor);
}

std::optional<engine::Sequence> EventPreparationEffectsHelper::GetColorTween(
    const std::shared_ptr<engine::Material>& material, engine::Color color, engine::Color additionalColor,
    LightingOverlayType type, float duration, engine::Ease ease) {
    // An empty optional, not an empty timeline, so the caller has to test the result before using
    // it.
    if (!material) return std::nullopt;
    const bool multiply = type == LightingOverlayType::Multiply;
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.Join(engine::DOColor(material, std::string(kColor1), multiply ? color : engine::Color::Clear(), duration)
                      .SetEase(ease));
    sequence.Join(
        engine::DOColor(material, std::string(kColor2), multiply ? _ClearGray : color, duration).SetEase(ease));
    sequence.Join(engine::DOColor(material, std::string(kColor3), additionalColor, duration).SetEase(ease));
    return sequence;
}

}  // namespace event_preparation
