/*
 * Builds the falling stars as two runtime templates, one per orientation, and puts a playing copy
 * into the main camera's world. Registration hands the engine a builder under each name; `Create`
 * instantiates the one asked for, lets the scale setter fit it to the camera, moves it to the
 * height of the given root's top edge and then starts it. The setter carries the list of particle
 * systems, so scaling and playing both go through it.
 */
#include "modules/dailychallenge/UI/DailyChallengeParticles.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTemplates.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTheme.hpp"
#include "modules/uielements/UI/Animations/SmallAnimations.hpp"

namespace dailychallenge {

namespace {

// Above the screens' canvases, which the main camera draws.
constexpr int kSortingOrder = 500;

// Makes a root with the scale setter and one child particle system per colour. The two
// orientations differ in the width of the strip the stars start from: 9 against 5.4.
engine::GameObject* Build(const char* name, bool landscape) {
    auto* root = engine::GameObject::Create(name);
    // Inactive while it is put together, so that nothing plays before the setter's list and the
    // systems' settings are complete; the last step turns it on.
    root->SetActive(false);
    auto* setter = root->AddComponent<uielements::ParticleSystemScaleSetter>();
    setter->_rootTransformForScale = root->transform();
    // Sized for a camera five units high; a larger camera scales the effect up with it.
    setter->_scaleParams = {5, 1, 10, 2};
    const std::array<std::pair<DailyThemeColorKey, engine::Color>, 3> colours{{
        {DailyThemeColorKey::cup_unlocked, engine::Color::Rgba(255, 204, 0)},
        {DailyThemeColorKey::win_screen_flares_color, engine::Color::Rgba(255, 240, 170)},
        {DailyThemeColorKey::calendar_progress_bar, engine::Color::Rgba(0, 122, 255)},
    }};
    static const auto star = DailyChallengeTemplates::StarSprite(32);
    int index = 0;
    for (const auto& [key, fallback] : colours) {
        auto* child = engine::GameObject::Create("Stars" + std::to_string(index), root);
        auto* system = child->AddComponent<engine::ParticleSystem>();
        system->SetLoop(false);
        system->SetDuration(2.0f);
        system->SetRateOverTime(6);
        // 18 stars at once, then 6 a second for the 2 seconds of the run: about 30 per system, 90
        // for the three.
        system->SetBursts({{0.0f, 18}});
        system->SetStartLifetime(2.8f);
        system->SetStartSpeed(1.6f);
        system->SetStartSize(index == 1 ? 0.12f : 0.2f);
        system->SetStartColor(DailyColor(key, fallback));
        system->SetGravityModifier(0.1f);
        system->SetShapeType(engine::ParticleSystem::ShapeType::Rectangle);
        system->SetShapeSize({landscape ? 9.0f : 5.4f, 0.4f});
        // Seeds 31, 32 and 33: fixed, so a run repeats, yet different, so the three colours do not
        // put their stars on the same spots.
        system->SetRandomSeed(static_cast<std::uint32_t>(31 + index));
        system->renderer()->SetSprite(star);
        system->renderer()->SetSortingOrder(kSortingOrder);
        uielements::ParticleSystemScaleSetter::ParticleSystemLifetimeLerpParams params;
        params.ParticleSystem = system;
        params.SetGravity = true;
        // The same 0.1 as the system's gravity modifier above; change the two together.
        params.GravityRefValue = 0.1f;
        params.SetShapeScale = true;
        params.TabletShapeScale = {1.3f, 1, 1};
        setter->_particleSystems.push_back(params);
        ++index;
    }
    root->SetActive(true);
    return root;
}

}  // namespace

void DailyChallengeParticles::Register() {
    engine::Resources::RegisterTemplate(PortraitTemplate, [] { return Build(PortraitTemplate, false); });
    engine::Resources::RegisterTemplate(LandscapeTemplate, [] { return Build(LandscapeTemplate, true); });
}

engine::GameObject* DailyChallengeParticles::Create(engine::GameObject* root, bool landscape) {
    // Covers a caller that comes before the registration: one missing name registers both.
    if (!engine::Resources::HasTemplate(landscape ? LandscapeTemplate : PortraitTemplate)) Register();
    engine::GameObject* instance =
        engine::Resources::Instantiate(landscape ? LandscapeTemplate : PortraitTemplate, nullptr);
    if (!instance) return nullptr;
    auto* setter = instance->GetComponent<uielements::ParticleSystemScaleSetter>();
    engine::Camera* camera = engine::Camera::main();
    if (camera && setter) {
        setter->Setup(camera->orthographicSize());
        // The root's top edge as the camera sees it: through the canvas's own camera, or in
        // screen pixels for an overlay canvas.
        engine::Vector3 top = camera->ScreenToWorldPoint({0, 0, 0});
        if (auto* rect = root ? engine::RectTransform::Of(root->transform()) : nullptr) {
            const auto corners = rect->GetWorldCorners();
            // Corners 1 and 2 serve as the ends of the top edge. Of this middle point just the
            // height reaches the final position, as x is taken from the main camera.
            const engine::Vector3 edge{(corners[1].x + corners[2].x) / 2, corners[1].y, corners[1].z};
            auto* canvas = root->GetComponentInParent<engine::Canvas>();
            engine::Canvas* rootCanvas = canvas ? canvas->rootCanvas() : nullptr;
            const engine::Camera* uiCamera =
                rootCanvas && rootCanvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay
                    ? rootCanvas->worldCamera()
                    : nullptr;
            const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(uiCamera, edge);
            top = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        }
        const engine::Vector3 at = camera->transform()->position();
        instance->transform()->SetPosition({at.x, top.y, 0});
    }
    // Started after scaling and placing, so that the first burst already leaves from the right
    // spot.
    if (setter) setter->PlayParticles(true);
    return instance;
}

std::function<engine::GameObject*(engine::GameObject*, bool)> DailyChallengeParticles::Factory() {
    return [](engine::GameObject* root, bool landscape) { return Create(root, landscape); };
}

}  // namespace dailychallenge
