/*
 * Colours the banner gradient from the event's theme, once at Initialize and again on each theme
 * change. SetColors looks up the controller and its themes afresh each time, and leaves the
 * gradient as it is when one of them is absent.
 */
#include "modules/events_postcard/ui/PostcardBannerGradients.hpp"

#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace events_postcard {

void PostcardBannerGradients::Initialize(std::uint32_t eventId) {
    // With the switch off nothing is stored or connected, so EventId() stays 0 on a fresh
    // component.
    if (!_isNeedSetColor) return;
    _eventId = eventId;
    themeChanged_ = themes::ThemeManager::OnThemeChanged().Connect([this] { SetColors(); });
    SetColors();
}

void PostcardBannerGradients::SetColors() {
    auto* gradient = _gradient.Get();
    auto* controller = PostcardController::Instance();
    if (!gradient || !controller) return;
    const auto& themes = controller->SubControllers().Themes();
    if (!themes) return;
    // Part 0 is the banner's own theme; neither the app's nor the event root's colours stand in.
    bool solid = false;
    (void)themes->GetState(_eventId, 0, _keyStateSolid, solid, false, false);
    themes::Color top;
    themes::Color bottom;
    if (solid) {
        (void)themes->GetColor(_eventId, 0, _keyColorSolid, top, false, false);
        // Two equal ends make the gradient appear as one flat colour, so the solid case needs no
        // separate drawing path.
        bottom = top;
    } else {
        (void)themes->GetColor(_eventId, 0, _keyColorTop, top, false, false);
        (void)themes->GetColor(_eventId, 0, _keyColorBottom, bottom, false, false);
    }
    gradient->m_color1 = top;
    gradient->m_color2 = bottom;
    gradient->ManualUpdate();
}

}  // namespace events_postcard
