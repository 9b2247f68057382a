#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"

namespace events_postcard {

// The screen's two-part background: side colour at the edges, centre colour in the middle, taken
// from the event's theme once per opening.
class PostcardScreenBackgroundGradient : public engine::Component {
public:
    engine::Ref<uielements::UIGradient> _gradientTop;
    engine::Ref<uielements::UIGradient> _gradientBottom;
    bool _isNeedSetColor = true;
    std::string _keyColorSide;
    std::string _keyColorCenter;

    void Initialize(std::uint32_t eventId);
    // Missing gradients, or no themes at all, keep the template's colours.
    void SetColors();

private:
    std::uint32_t _eventId = 0;
};

}  // namespace events_postcard
