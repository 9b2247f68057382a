/*
 * Resolves the parts of a banner's scene object that the carousel handles: a reference set on the
 * template wins, otherwise the component is looked up on the object itself.
 */
#include "modules/zellbanners/Banner/SimpleBannerView.hpp"

#include "engine/core/GameObject.hpp"

namespace zellbanners {

engine::RectTransform* SimpleBannerView::Transform() {
    if (_rectTransform) return _rectTransform.Get();
    return gameObject()->GetComponent<engine::RectTransform>();
}

engine::CanvasGroup* SimpleBannerView::CanvasGroup() {
    if (_canvasGroup) return _canvasGroup.Get();
    // Templates that leave it out still fade as a whole.
    auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    // Storing the group spares later calls the lookup and keeps them from reaching the add step
    // again.
    _canvasGroup = group;
    return group;
}

bool SimpleBannerView::IsActive() const { return gameObject()->activeSelf(); }

void SimpleBannerView::SetIsActive(bool value) { gameObject()->SetActive(value); }

engine::RectTransform* SimpleBannerView::ContentContainer() const {
    if (_contentContainer) return _contentContainer.Get();
    return gameObject()->GetComponent<engine::RectTransform>();
}

void SimpleBannerView::DoDestroy() { engine::Destroy(gameObject()); }

}  // namespace zellbanners
