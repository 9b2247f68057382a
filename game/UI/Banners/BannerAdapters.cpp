/*
 * Passes show and hide requests on to the carousel's base adapter, after letting a one-time
 * override replace the animated flag.
 */
#include "game/UI/Banners/BannerAdapters.hpp"

namespace game {

namespace {

// The override's value when it has one, else `fallback`; the override is spent either way.
bool Take(std::optional<bool>& override, bool fallback) {
    // Read before the reset. With an override of false and a fallback of true, this call gives
    // false and the next one true.
    const bool value = override.value_or(fallback);
    override.reset();
    return value;
}

}  // namespace

void UIElementsIntegrationSimpleActivityAdapter::Show(bool animated, ui::Action callback) {
    // The qualified name reaches the base version; a plain Show would call this override again
    // without end.
    SimpleBannerActivityAdapter::Show(Take(ShowAnimatedArgumentOverride, animated), std::move(callback));
}

void UIElementsIntegrationSimpleActivityAdapter::Hide(bool animated, ui::Action callback) {
    SimpleBannerActivityAdapter::Hide(Take(HideAnimatedArgumentOverride, animated), std::move(callback));
}

void EventsCoreZellBannersIntegration::DoAnimationShow(bool isFirstShow, std::function<void()> onDone) {
    // The flag is inverted: a first show records that the banner was not shown before.
    if (auto* meta = MetaData()) meta->SetWasShownBefore(!isFirstShow);
    Show(Take(ShowAnimatedArgumentOverride, true), std::move(onDone));
}

void EventsCoreZellBannersIntegration::DoAnimationHide(std::function<void()> onDone) {
    Hide(Take(HideAnimatedArgumentOverride, true), std::move(onDone));
}

void EventsCoreZellBannersIntegration::OnFocusChange(bool hasFocus) {
    SimpleBannerActivityAdapter::OnFocusChange(hasFocus);
    OnFocusChanged.Raise(hasFocus);
}

}  // namespace game
