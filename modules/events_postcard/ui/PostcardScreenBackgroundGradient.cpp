/*
 * Paints the two background halves from two theme colours, and changes neither half unless both
 * gradients and both colours are there.
 */
#include "modules/events_postcard/ui/PostcardScreenBackgroundGradient.hpp"

#include "modules/events_postcard/ui/PostcardUiServices.hpp"

namespace events_postcard {

void PostcardScreenBackgroundGradient::Initialize(std::uint32_t eventId) {
    _eventId = eventId;
    if (_isNeedSetColor) SetColors();
}

void PostcardScreenBackgroundGradient::SetColors() {
    if (!_gradientTop || !_gradientBottom) return;
    const auto side = PostcardUiServices::EventColorWritten(_eventId, _keyColorSide);
    const auto center = PostcardUiServices::EventColorWritten(_eventId, _keyColorCenter);
    if (!side || !center) return;
    // The halves mirror each other, so the centre colour meets itself at the seam.
    _gradientTop->m_color1 = *side;
    _gradientTop->m_color2 = *center;
    _gradientBottom->m_color1 = *center;
    _gradientBottom->m_color2 = *side;
    _gradientTop->ManualUpdate();
    _gradientBottom->ManualUpdate();
}

}  // namespace events_postcard
