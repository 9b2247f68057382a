/*
 * Checks how the preparation effects colour materials and how their particle systems adapt to the
 * camera and are pooled. The first test needs no scene and compares setting colours at once with
 * tweening to them. The second builds an effect by hand and checks scale, rate and sorting. The
 * last two go through the container, which hands out effects for items, trails and single objects;
 * they share a fixture with an orthographic size of 10, for which a scale of 2 is expected.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/Shader.hpp"
#include "modules/event_preparation/tests/PreparationUiFixture.hpp"
#include "modules/event_preparation/ui/EventPreparationEffectsHelper.hpp"
#include "modules/event_preparation/ui/EventPreparationUiTemplates.hpp"

namespace event_preparation::uitest {
namespace {

using engine::Color;
using Anim = EventPreparationItemSettings::AnimationType;

// The neutral second colour that the Multiply case expects in _Color2.
constexpr Color kGray = EventPreparationEffectsHelper::_ClearGray;

TEST(PreparationEffectsHelper, SetColorAndTheColourTweenGiveEachTypeItsThreeColours) {
    struct Case {
        LightingOverlayType type;
        Color color1, color2;
    };
    const Color c{0.2f, 0.4f, 0.6f, 0.8f}, added{0.1f, 0, 0, 0.5f};
    // Multiply puts the main colour in _Color1 and gray in _Color2; Overlay clears _Color1 and
    // puts the main colour in _Color2. The added colour goes to _Color3 in both.
    const Case cases[] = {{LightingOverlayType::Multiply, c, kGray}, {LightingOverlayType::Overlay, Color::Clear(), c}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type));
        engine::Material material("m");
        EventPreparationEffectsHelper::SetColor(&material, c, added, k.type);
        EXPECT_EQ(material.GetColor("_Color1"), k.color1);
        EXPECT_EQ(material.GetColor("_Color2"), k.color2);
        EXPECT_EQ(material.GetColor("_Color3"), added);

        auto tweened = std::make_shared<engine::Material>("t");
        // The tween starts from Overlay with white, so at least _Color2 and _Color3 differ from
        // their targets in both cases and an idle tween would be noticed.
        EventPreparationEffectsHelper::SetColor(tweened.get(), {1, 1, 1, 1}, Color::Clear(),
                                                LightingOverlayType::Overlay);
        auto tween =
            EventPreparationEffectsHelper::GetColorTween(tweened, c, added, k.type, 0.5f, engine::Ease::Linear);
        ASSERT_TRUE(tween);
        // Run one after another, three steps of 0.5 would last 1.5.
        EXPECT_NEAR(tween->Duration(), 0.5f, 1e-5f) << "the three steps run together";
        // Complete jumps to the end values, so no frames are needed; the comparison allows for the
        // rounding of interpolation.
        tween->Complete();
        EXPECT_TRUE(ColorNear(tweened->GetColor("_Color1"), k.color1));
        EXPECT_TRUE(ColorNear(tweened->GetColor("_Color2"), k.color2));
        EXPECT_TRUE(ColorNear(tweened->GetColor("_Color3"), added));
    }
    // A null material must be accepted: SetColor returns quietly and GetColorTween gives an empty
    // tween.
    EventPreparationEffectsHelper::SetColor(nullptr, c, added, LightingOverlayType::Multiply);
    EXPECT_FALSE(EventPreparationEffectsHelper::GetColorTween(nullptr, c, added, LightingOverlayType::Multiply, 1,
                                                              engine::Ease::Linear));
}

class PreparationEffects : public PreparationUiTest {
protected:
    // Builds an effect with one child system per sorting order and fills _particleSystems
    // directly, in the order given, so index 0 in the test is the first order passed. Each system
    // starts with a distance rate of 3.
    EventPreparationComplexParticleSystem* Effect(std::initializer_list<int> orders) {
        auto* rt = Box("Effect", {10, 10});
        auto* effect = rt->gameObject()->AddComponent<EventPreparationComplexParticleSystem>();
        for (int order : orders) {
            auto* system =
                engine::GameObject::Create("System", rt->gameObject())->AddComponent<engine::ParticleSystem>();
            system->renderer()->SetSortingOrder(order);
            system->SetRateOverDistanceMultiplier(3);
            effect->_particleSystems.push_back(system);
        }
        return effect;
    }
};

TEST_F(PreparationEffects, ScaleRateSortingAndShaderFollowTheCamera) {
    auto* effect = Effect({3, 5});
    // A camera size of 10 gives scale 2, so the designed size is 5. The distance rate goes the
    // other way: 3 * 5 / 10 = 1.5.
    effect->SetScale(10);
    EXPECT_EQ(effect->_particleSystems[0]->transform()->localScale().x, 2) << "twice the designed camera size";
    effect->SetRate(10);
    EXPECT_FLOAT_EQ(effect->_particleSystems[1]->rateOverDistanceMultiplier(), 1.5f) << "rate over distance halves";
    // The lowest order moves to the given base and the others keep their distance from it: 3 and 5
    // become 100 and 102. The second call with 50 shows that repeated calls do not add up.
    effect->SetSortingOrder(100);
    EXPECT_EQ(effect->Renderers()[0]->sortingOrder(), 100);
    EXPECT_EQ(effect->Renderers()[1]->sortingOrder(), 102);
    effect->SetSortingOrder(50);
    EXPECT_EQ(effect->Renderers()[0]->sortingOrder(), 50);
    EXPECT_EQ(effect->Renderers()[1]->sortingOrder(), 52);
    effect->SetSortingLayer("Overlay");
    EXPECT_EQ(effect->Renderers()[1]->sortingLayerName(), "Overlay");
    EXPECT_EQ(effect->Renderers()[0]->sharedMaterial()->shaderKind(), engine::ShaderKind::Additive);
    effect->SetEmission(7);
    EXPECT_EQ(effect->_particleSystems[0]->rateOverTime(), 7);
}

class PreparationEffectPools : public PreparationUiTest {
protected:
    void SetUp() override {
        PreparationUiTest::SetUp();
        auto* cameraObject = engine::GameObject::Create("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        // Set before the container's Init receives the camera; the scale of 2 expected in the
        // tests below comes from this size.
        camera->SetOrthographicSize(10);
        container = EventPreparationUiTemplates::BuildParticleSystemsContainer(canvas_);
        // Read before Init and before any trail is handed out, because the template is itself a
        // pool entry and later carries the adjusted rate.
        trailTemplateMultiplier = container->_trailParticleSystem->_particleSystems[0]->rateOverDistanceMultiplier();
        container->Init(camera);
        field = EventPreparationUiTemplates::BuildField(Box("Screen", {1080, 1920})->gameObject());
        field.Field->Init(Picture(1000, 2000), nullptr, nullptr, {800, 1600});
        std::vector<EventPreparationItemSettings> settings;
        // The lighting item sits between object items on purpose: it shows whether a result list
        // keeps a gap for it or closes up.
        for (auto [id, type] : {std::pair{"a", Anim::Object}, std::pair{"glow", Anim::Lighting},
                                std::pair{"b", Anim::Object}, std::pair{"c", Anim::Object}}) {
            EventPreparationItemSettings s;
            s._id = id;
            s._animationType = type;
            s._sprite = Picture(200, 100);
            settings.push_back(s);
        }
        field.Items->Configure(settings, {}, {}, std::vector<std::optional<std::string>>{"a", "glow", "b", "c"},
                               container);
    }
    std::vector<EventPreparationItem*> Items(std::initializer_list<const char*> ids) {
        std::vector<EventPreparationItem*> items;
        for (const char* id : ids) items.push_back(field.Items->GetItem(id));
        return items;
    }
    engine::Camera* camera = nullptr;
    EventPreparationParticleSystemsContainer* container = nullptr;
    EventPreparationFieldView field;
    float trailTemplateMultiplier = 0;
};

TEST_F(PreparationEffectPools, ItemEffectsKeepTheirItemsPlacesAndPoolsOnlyGrow) {
    // The result lines up with the request, entry by entry: index 1 belongs to "glow" and stays
    // null, so callers must check each entry before using it.
    const auto fresh = container->GetNewItemsParticleSystems(Items({"a", "glow", "b"}));
    ASSERT_EQ(fresh.size(), 3u);
    EXPECT_NE(fresh[0], nullptr);
    EXPECT_EQ(fresh[1], nullptr) << "a lighting item's entry is empty";
    ASSERT_NE(fresh[2], nullptr);
    EXPECT_EQ(fresh[0], container->_newItemParticleSystem.Get()) << "the template is the pool's first entry";
    EXPECT_EQ(fresh[2]->gameObject()->parent(), field.Items->GetItem("b")->gameObject());
    // A 200 x 100 picture: 10 particles a second, emitted from its sprite.
    EXPECT_FLOAT_EQ(fresh[2]->_particleSystems[0]->rateOverTime(), 10);
    EXPECT_EQ(fresh[2]->_particleSystems[0]->shapeType(), engine::ParticleSystem::ShapeType::Sprite);
    EXPECT_EQ(fresh[2]->_particleSystems[0]->shapeSprite(), field.Items->GetItem("b")->Image()->sprite());
    EXPECT_EQ(fresh[0]->_particleSystems[0]->transform()->localScale().x, 2) << "scaled to the camera";
    const std::size_t pool = container->NewItemsPoolSize();

    // Entry 0 moves to whichever item asks first; the pool does not shrink.
    const auto again = container->GetNewItemsParticleSystems(Items({"c"}));
    ASSERT_EQ(again.size(), 1u);
    // Effects are not reserved for an item. The entry that was under "a" is now under "c", so a
    // pointer kept from an earlier call may have moved to another item.
    EXPECT_EQ(again[0], fresh[0]);
    EXPECT_EQ(again[0]->gameObject()->parent(), field.Items->GetItem("c")->gameObject());
    EXPECT_EQ(container->NewItemsPoolSize(), pool);

    // Unlike the new-item list, this one closes up: "b" is third in the request but second in the
    // result, so the indexes of the two lists must not be mixed.
    const auto old = container->GetOldItemsParticleSystems(Items({"a", "glow", "b"}));
    ASSERT_EQ(old.size(), 2u) << "lighting items are left out";
    EXPECT_NE(old[0], nullptr);
    EXPECT_NE(old[1], nullptr);
    EXPECT_NE(old[0], old[1]);
}

TEST_F(PreparationEffectPools, TrailsCarryTheCameraAdjustmentOnceAndSingleEffectsAreScaled) {
    const auto trails = container->GetTrailsParticleSystems(3);
    ASSERT_EQ(trails.size(), 3u);
    EXPECT_EQ(trails[0], container->_trailParticleSystem.Get());
    for (auto* trail : trails) {
        // The template is the first entry and the source of the others, so a copy of an already
        // adjusted trail, adjusted again, would end at a quarter of the rate instead of half.
        EXPECT_FLOAT_EQ(trail->_particleSystems[0]->rateOverDistanceMultiplier(), trailTemplateMultiplier / 2);
        EXPECT_EQ(trail->_particleSystems[0]->transform()->localScale().x, 2);
    }
    // Asking for fewer trails returns just that many, while the pool keeps the three it has.
    EXPECT_EQ(container->GetTrailsParticleSystems(2).size(), 2u);
    EXPECT_EQ(container->TrailsPoolSize(), 3u);
    for (auto* single : {container->GetOldGiftBoxParticleSystem(), container->GetNewGiftBoxParticleSystem(),
                         container->GetOldLightingParticleSystems(), container->GetNewLightingParticleSystems()}) {
        ASSERT_NE(single, nullptr);
        EXPECT_EQ(single->_particleSystems[0]->transform()->localScale().x, 2);
    }
    // The order reaches trails handed out earlier, without asking the container for them again.
    container->ConfigureSortingOrder(40);
    for (auto* trail : trails) EXPECT_EQ(trail->Renderers()[0]->sortingOrder(), 40);
    EXPECT_EQ(container->GetOldGiftBoxParticleSystem()->Renderers()[0]->sortingOrder(), 40);
}

}  // namespace
}  // namespace event_preparation::uitest
