/*
 * Checks when themed components apply a theme and what they write to their targets. CountingThemed
 * counts its applications, which shows the timing apart from any colour or sprite. The other tests
 * use the real colour, sprite, state and property components on small object trees. A component
 * applies when it is enabled and when the theme changes, but remembers the theme it last applied
 * and skips a repeat. Several tests therefore need a SetTheme call before a changed key or entry
 * shows.
 */
#include "engine/core/GameObject.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/themes/Components/ThemedLists.hpp"
#include "modules/themes/tests/ThemeTestSupport.hpp"

namespace themes::testing {
namespace {

// Counts how often it puts the theme on the scene.
class CountingThemed : public ThemedComponent {
public:
    int applied = 0;
    int initialized = 0;

protected:
    void OnApply() override { ++applied; }
    void OnInitialize() override { ++initialized; }
};

class ThemedComponentTest : public ThemeTest {
protected:
    void SetUp() override {
        ThemeTest::SetUp();
        catalog = Catalog();
        sprite = engine::Sprite::Create(engine::Texture::Create(4, 4));
        // Only Dark has sprites, so the sprite tests must switch to theme 1 to see one. The
        // multipliers 0 and 3 cover the value read as 1 and one taken as it stands.
        catalog->Themes[1]->CommonSprites = {{"Icon", sprite, 0},
                                             {"Wide", engine::Sprite::Create(engine::Texture::Create(20, 10)), 3}};
        manager = Start(catalog);
    }
    std::shared_ptr<ThemesCatalog> catalog;
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<ThemeManager> manager;
};

TEST_F(ThemedComponentTest, AppliesOnEnableAndOnChangeButNotTwiceForOneTheme) {
    auto* component = engine::GameObject::Create("Themed")->AddComponent<CountingThemed>();
    EXPECT_EQ(component->applied, 1);
    // Enabling again finds theme 0 both current and last applied, so the count stays at 1. The
    // switch to theme 1 raises it to 2, while initialization is not repeated.
    component->SetEnabled(false);
    component->SetEnabled(true);
    EXPECT_EQ(component->applied, 1) << "the same theme is not applied again";
    manager->SetTheme(1);
    EXPECT_EQ(component->applied, 2);
    EXPECT_EQ(component->initialized, 1);
    EXPECT_EQ(component->AppliedTheme(), 1);
}

TEST_F(ThemedComponentTest, ADisabledComponentMissesChangesAndCatchesUpWhenEnabled) {
    auto* component = engine::GameObject::Create("Themed")->AddComponent<CountingThemed>();
    component->SetEnabled(false);
    // The change passes the disabled component by, so it still remembers theme 0. On enabling, 0
    // differs from the current 1 and it applies once more.
    manager->SetTheme(1);
    EXPECT_EQ(component->applied, 1);
    component->SetEnabled(true);
    EXPECT_EQ(component->applied, 2);
    EXPECT_EQ(component->AppliedTheme(), 1);
}

TEST_F(ThemedComponentTest, AnObjectSwitchedOffAndOnKeepsOneSubscriptionAndMissesChangesWhileOff) {
    // Pooled list rows go off and on every scroll frame.
    auto* component = engine::GameObject::Create("Themed")->AddComponent<CountingThemed>();
    // Taken while the component is subscribed. A subscription added at each activation without one
    // being removed would raise this by 3 after the loop.
    const std::size_t listeners = ThemeManager::OnThemeChanged().Count();
    for (int i = 0; i < 3; ++i) {
        component->gameObject()->SetActive(false);
        component->gameObject()->SetActive(true);
    }
    EXPECT_EQ(ThemeManager::OnThemeChanged().Count(), listeners);
    component->gameObject()->SetActive(false);
    manager->SetTheme(1);
    EXPECT_EQ(component->applied, 1);
    component->gameObject()->SetActive(true);
    EXPECT_EQ(component->applied, 2);
    EXPECT_EQ(component->AppliedTheme(), 1);
}

TEST_F(ThemedComponentTest, ADestroyedComponentNoLongerListens) {
    auto* component = engine::GameObject::Create("Themed")->AddComponent<CountingThemed>();
    const std::size_t listeners = ThemeManager::OnThemeChanged().Count();
    engine::DestroyImmediate(component->gameObject());
    EXPECT_EQ(ThemeManager::OnThemeChanged().Count(), listeners - 1);
    manager->SetTheme(1);  // must not reach the destroyed component
}

TEST_F(ThemedComponentTest, AComponentEnabledBeforeTheManagerAppliesAtTheNextChange) {
    // Removes the manager that SetUp started, so the component is enabled with none to ask and
    // applies nothing. The final count of 1 covers Start and SetTheme together: the component's
    // subscription outlives the wait, and one application follows.
    ThemeManager::ResetStatic();
    auto* component = engine::GameObject::Create("Themed")->AddComponent<CountingThemed>();
    EXPECT_EQ(component->applied, 0);
    manager = Start(catalog);
    manager->SetTheme(1);
    EXPECT_EQ(component->applied, 1);
}

TEST_F(ThemedComponentTest, ColourKeepsTheGraphicsAlphaUnlessAskedAndFindsItsTargetInChildren) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* child = engine::GameObject::Create("Child", root);
    child->SetActive(false);
    auto* image = child->AddComponent<engine::Image>();
    image->SetColor({0.2f, 0.2f, 0.2f, 0.5f});
    auto* themed = root->AddComponent<ThemedColorCommon>();
    themed->SetKey("MainColor");
    themed->SetUseAlpha(false);
    // Off and on does not apply the new key, because theme 0 counts as applied already; the switch
    // to theme 1 does. Without use of alpha, blue (0, 0, 1, 1) arrives as (0, 0, 1, 0.5). With it,
    // the next switch writes red with alpha 1.
    themed->SetEnabled(false);
    themed->SetEnabled(true);
    manager->SetTheme(1);
    EXPECT_EQ(themed->Graphic(), image) << "inactive children are searched too";
    EXPECT_EQ(image->color(), (Color{0, 0, 1, 0.5f}));
    themed->SetUseAlpha(true);
    manager->SetTheme(0);
    EXPECT_EQ(image->color(), kRed);
    themed->SetKey("Missing");
    manager->SetTheme(1);
    EXPECT_EQ(image->color(), kRed) << "a missing key keeps the colour";
}

TEST_F(ThemedComponentTest, AKeyGivenAtConstructionAppliesWhenTheComponentIsAdded) {
    manager->SetTheme(1);
    engine::GameObject* object = engine::GameObject::Create("Icon");
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor({1, 1, 1, 0.5f});
    // The key must be there before the component is first enabled. Set afterwards, it would wait
    // for the next theme change, as the first application would already have passed without it.
    object->AddComponent<ThemedColorCommon>("MainColor", false);
    EXPECT_EQ(image->color(), (Color{0, 0, 1, 0.5f}));
    object->AddComponent<ThemedSpriteCommon>("Icon", true);
    EXPECT_EQ(image->sprite(), sprite);
}

TEST_F(ThemedComponentTest, SpritesTakeTheirMultiplierWithZeroReadAsOne) {
    engine::GameObject* object = engine::GameObject::Create("Icon");
    auto* image = object->AddComponent<engine::Image>();
    image->SetPixelsPerUnitMultiplier(5);
    auto* themed = object->AddComponent<ThemedSpriteCommon>();
    themed->SetKey("Icon");
    themed->SetUsePPU(true);
    manager->SetTheme(1);
    EXPECT_EQ(image->sprite(), sprite);
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier(), 1);
}

TEST_F(ThemedComponentTest, ListsApplyEachEntryOnItsOwn) {
    engine::GameObject* object = engine::GameObject::Create("Lists");
    auto* a = engine::GameObject::Create("A", object)->AddComponent<engine::Image>();
    engine::GameObject* bObject = engine::GameObject::Create("B", object);
    bObject->AddComponent<engine::RectTransform>();
    auto* b = bObject->AddComponent<engine::Image>();
    auto* colours = object->AddComponent<ThemedColorList>();
    colours->Add({a, true, "MainColor"});
    colours->Add({b, true, "Missing"});
    // An entry without a target is not stored, so two of the three remain. "Missing" is stored but
    // leaves b white.
    colours->Add({});
    EXPECT_EQ(colours->Elements().size(), 2u);
    EXPECT_EQ(a->color(), kRed) << "added while active: applied at once";
    EXPECT_EQ(b->color(), Color::White());

    auto* sprites = object->AddComponent<ThemedSpriteList>();
    // Light has no "Wide", so b gets nothing until the switch to Dark. The flags ask for the
    // multiplier and the native size; the width is the texture's 20 pixels divided by the image's
    // pixels per unit, read after the multiplier became 3.
    sprites->Add({b, true, true, "Wide"});
    manager->SetTheme(1);
    EXPECT_EQ(a->color(), kBlue);
    EXPECT_FLOAT_EQ(b->pixelsPerUnitMultiplier(), 3);
    ASSERT_NE(b->rectTransform(), nullptr);
    EXPECT_FLOAT_EQ(b->rectTransform()->sizeDelta().x, 20.0f / b->pixelsPerUnit())
        << "native size at the new multiplier";
    EXPECT_NE(b->rectTransform()->sizeDelta().x, 100.0f);
}

TEST_F(ThemedComponentTest, StatesShowObjectsAndEnableComponentsAndMissingKeysLeaveThem) {
    engine::GameObject* object = engine::GameObject::Create("States");
    engine::GameObject* snow = engine::GameObject::Create("Snow", object);
    engine::GameObject* other = engine::GameObject::Create("Other", object);
    // Serves only as a component whose enabled flag can be watched. The state lists differ in what
    // they switch: one the active flag of an object, the other the enabled flag of a component.
    // "ShowSnow" is false in Light and true in Dark, so both go from off to on.
    auto* target = engine::GameObject::Create("Target", object)->AddComponent<CountingThemed>();
    auto* states = object->AddComponent<ThemedStateList>();
    states->Add({snow, "ShowSnow"});
    states->Add({other, "Missing"});
    auto* components = object->AddComponent<ThemedComponentStateList>();
    components->Add({target, "ShowSnow"});
    EXPECT_FALSE(snow->activeSelf());
    EXPECT_FALSE(target->enabled());
    manager->SetTheme(1);
    EXPECT_TRUE(snow->activeSelf());
    EXPECT_TRUE(target->enabled());
    EXPECT_TRUE(other->activeSelf());
}

TEST_F(ThemedComponentTest, AnEntryAddedWhileInactiveWaitsForTheNextThemeChange) {
    engine::GameObject* object = engine::GameObject::Create("Lists");
    auto* image = object->AddComponent<engine::Image>();
    auto* colours = object->AddComponent<ThemedColorList>();
    object->SetActive(false);
    colours->Add({image, true, "MainColor"});
    EXPECT_EQ(image->color(), Color::White());
    // Activation compares themes, not entries: theme 0 was applied before the entry came, so
    // nothing runs. The entry gets its colour with the next change, unlike one added while the
    // object is active.
    object->SetActive(true);
    EXPECT_EQ(image->color(), Color::White()) << "the theme it last applied is still current";
    manager->SetTheme(1);
    EXPECT_EQ(image->color(), kBlue);
}

TEST_F(ThemedComponentTest, NamedColourPropertiesGoThroughTheSetterTable) {
    engine::GameObject* object = engine::GameObject::Create("Button");
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor({1, 1, 1, 0.25f});
    auto* selectable = object->AddComponent<engine::Selectable>();
    auto* list = object->AddComponent<ThemedColorPropertyList>();
    list->SetTarget(selectable);
    // Filled in directly, so nothing is applied until SetTheme. The unknown and the empty property
    // name are skipped without stopping the list or touching another colour: pressedColor turns
    // blue and normalColor stays white.
    list->Properties() = {
        {"MainColor", "pressedColor", true}, {"MainColor", "noSuchProperty", true}, {"MainColor", "", true}};
    auto* onImage = object->AddComponent<ThemedColorPropertyList>();
    onImage->SetTarget(image);
    // The false keeps the image's alpha on this route too, so blue arrives as (0, 0, 1, 0.25).
    // Each list writes to its own target, although both sit on the same object.
    onImage->Properties() = {{"MainColor", "color", false}};
    manager->SetTheme(1);
    EXPECT_EQ(selectable->colors().pressedColor, kBlue);
    EXPECT_EQ(selectable->colors().normalColor, Color::White());
    EXPECT_EQ(image->color(), (Color{0, 0, 1, 0.25f}));
}

}  // namespace
}  // namespace themes::testing
