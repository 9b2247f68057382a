/*
 * Fills the finish popups' contents at the moment their height is asked for, so showing and
 * measuring are one call. One kind paints a gradient from the event's theme, the other passes the
 * event to its award views. Both look things up by EventId, so the id has to be set first, and
 * missing data leaves the template as it is while the configured height is still returned.
 */
#include "modules/events_postcard/ui/PostcardFinishContents.hpp"

#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"
#include "modules/events_postcard/ui/PostcardUiKeys.hpp"

namespace events_postcard {

float PostcardFinishPopupContentBase::ShowAndGetHeight() {
    SetColors();
    return _height;
}

void PostcardFinishPopupContentBase::SetColors() {
    auto* gradient = _gradient.Get();
    const auto [themes, part] = GetThemes();
    if (!gradient || !themes) return;
    // Only this event's own part counts: a theme without both keys leaves the template's look.
    themes::Color top;
    themes::Color bottom;
    // Both colours are read into locals before either is applied, so a theme with just one of the
    // keys cannot leave a half-changed gradient.
    if (!themes->GetColor(EventId, part, _colorKeyTop, top, false, false)) return;
    if (!themes->GetColor(EventId, part, _colorKeyBottom, bottom, false, false)) return;
    gradient->m_color1 = top;
    gradient->m_color2 = bottom;
    gradient->SetEnabled(true);
    gradient->ManualUpdate();
}

std::pair<events_core::CommonEventThemesController*, std::uint32_t> PostcardFinishContent::GetThemes() {
    auto* controller = PostcardController::Instance();
    // The null pointer makes SetColors return early.
    if (!controller) return {nullptr, 0};
    return {controller->SubControllers().Themes().get(), 0};
}

void PostcardFinishPopupContentWin::SetEventId(std::uint32_t eventId) {
    CommonFinishPopupContent::SetEventId(eventId);
    if (auto* list = _themedColorList.Get()) list->Initialize(kPostcardEventType, eventId);
}

float PostcardFinishPopupContentWin::ShowAndGetHeight() {
    TryShowAward();
    return _height;
}

void PostcardFinishPopupContentWin::TryShowAward() {
    auto* controller = PostcardController::Instance();
    if (!controller) return;
    const auto ev = controller->Processor().GetEvent(EventId);
    if (!ev) return;
    for (const auto& view : _awardViews)
        if (auto* award = view.Get()) award->TryShowAward(*ev);
}

}  // namespace events_postcard
