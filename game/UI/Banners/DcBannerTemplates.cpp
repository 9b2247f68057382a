/*
 * Registers the phone and tablet banner templates, each as a factory that builds a new root object
 * on request.
 */
#include "game/UI/Banners/DcBannerTemplates.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/dailychallenge/UI/DailyChallengeBannerTemplates.hpp"
#include "modules/zellbanners/Banner/SimpleBannerView.hpp"

namespace game {

void DcBannerTemplates::Register() {
    using Templates = dailychallenge::DailyChallengeBannerTemplates;
    for (const bool tablet : {false, true}) {
        const std::string name = tablet ? Templates::BannerTablet : Templates::BannerPhone;
        // Name and flag are captured by value because the factory can run after this loop has
        // ended.
        engine::Resources::RegisterTemplate(name, [name, tablet] {
            auto* root = engine::GameObject::Create(name);
            root->AddComponent<engine::RectTransform>()->SetSizeDelta(
                {tablet ? 260.0f : 420.0f, tablet ? 200.0f : 300.0f});
            // DcBannersController::Init looks for this view and throws when it is not there.
            root->AddComponent<zellbanners::SimpleBannerView>();
            Templates::Build(root, tablet);
            return root;
        });
    }
}

}  // namespace game
