/*
 * Registers a factory that builds the tournaments' card for the carousel.
 */
#include "game/UI/Banners/TournamentsBannerTemplates.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/tournaments/UI/TournamentsBanner.hpp"
#include "modules/zellbanners/Banner/SimpleBannerView.hpp"

namespace game {

void TournamentsBannerTemplates::Register() {
    engine::Resources::RegisterTemplate(Banner, [] {
        // Read inside the factory, so the size is chosen when a card is built: 260 by 200 on a
        // tablet, 420 by 300 otherwise.
        const bool tablet = core::ScreenUtils::IsTablet();
        auto* root = engine::GameObject::Create(Banner);
        root->AddComponent<engine::RectTransform>()->SetSizeDelta({tablet ? 260.0f : 420.0f, tablet ? 200.0f : 300.0f});
        // TournamentsBannersController::Init throws for a view that lacks either of these two
        // components.
        root->AddComponent<zellbanners::SimpleBannerView>();
        root->AddComponent<tournaments::TournamentsBanner>();
        return root;
    });
}

}  // namespace game
