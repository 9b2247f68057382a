/*
 * Creates a banner's view inside the carousel and hands it to the subclass's Init, and looks up
 * the carousel's observer for subclasses.
 */
#include "game/UI/Banners/BannersControllerBase.hpp"

#include "engine/core/Resources.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

void BannersControllerBase::CreateAndInit(zellbanners::IBannersScrollController* scrollController) {
    auto* scrollRect = scrollController ? scrollController->ScrollRect() : nullptr;
    auto* content = scrollRect ? scrollRect->content() : nullptr;
    // A null controller, scroll view or content all end here, so Init is not called.
    if (!content) return;
    Init(engine::Resources::Instantiate(template_, content->gameObject()));
}

std::shared_ptr<zellbanners::SimpleBannersActivityObserver> BannersControllerBase::Observer() {
    std::shared_ptr<zellbanners::SimpleBannersActivityObserver> observer;
    if (core::ProjectContext::IsProjectContext()) (void)core::ProjectContext::TryGetInstance(observer);
    // May be null, so callers check it before use.
    return observer;
}

}  // namespace game
