#pragma once

#include <memory>
#include <optional>

#include "engine/render/Material.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Sequence.hpp"
#include "modules/event_preparation/Settings/EventPreparationItemsSettings.hpp"

namespace event_preparation {

using LightingOverlayType = EventPreparationLightingSettings::LightingOverlayType;

// The three colours of a lighting or highlight material ("_Color1" multiplies, "_Color2"
// overlays, "_Color3" adds), set at once or as one timeline.
class EventPreparationEffectsHelper {
public:
    EventPreparationEffectsHelper() = delete;

    static constexpr engine::Color _ClearGray{0.5f, 0.5f, 0.5f, 0};

    // Nothing without a material.
    static void SetColor(engine::Material* material, engine::Color color, engine::Color additionalColor,
                         LightingOverlayType type);
    // The three colour changes, all starting together and lasting `duration`; none without a
    // material. The material is held by the timeline while it runs.
    static std::optional<engine::Sequence> GetColorTween(const std::shared_ptr<engine::Material>& material,
                                                         engine::Color color, engine::Color additionalColor,
                                                         LightingOverlayType type, float duration, engine::Ease ease);
};

engine::Color ToEngineColor(const EventPreparationColor& color);

}  // namespace event_preparation
