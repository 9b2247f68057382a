/*
 * Checks how the preparation field lays out its background, sizes and sorts its items, lights
 * them, and how themed buttons take their colours. A field is built inside a box of a given size,
 * Init derives one scale factor from the pictures and the screen, and Configure then makes the
 * items with that factor, so Init has to come first. Lighting works through one shared material,
 * which the tests recognise by its pointer, while fades are followed by running time in small
 * portions around their expected start and end. The button tests use a small theme of their own
 * and drive the state changes directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Shader.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/event_preparation/tests/PreparationUiFixture.hpp"
#include "modules/event_preparation/ui/EventPreparationEffectsHelper.hpp"
#include "modules/event_preparation/ui/EventPreparationUiTemplates.hpp"
#include "modules/event_preparation/ui/ThemedColorListForSelectionState.hpp"
#include "modules/events_core/Core/_SubControllers/Themes/IEventThemesProvider.hpp"

namespace event_preparation::uitest {
namespace {

using engine::Color;
using engine::Vector2;
using Size = EventPreparationItemSettings::SizeType;
using Anim = EventPreparationItemSettings::AnimationType;

::testing::AssertionResult Near(Vector2 a, Vector2 b, float tolerance = 0.01f) {
    // The tolerance holds for each axis by itself and includes its limit. A NaN fails the
    // comparison, so a broken layout never counts as near.
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

EventPreparationItemSettings Item(const std::string& id, int sortingIndex, Size size = Size::Original,
                                  Vector2 position = {}, Vector2 originalSize = {100, 50},
                                  Anim animation = Anim::Object) {
    EventPreparationItemSettings s;
    s._id = id;
    s._sortingIndex = sortingIndex;
    s._sizeType = size;
    s._position = position;
    s._originalSize = originalSize;
    s._animationType = animation;
    // Not white, so a test can tell an item's own colour from an image's plain default.
    s._color = {1, 0.9f, 0.8f, 1};
    return s;
}

EventPreparationLightingSettings Lighting(const std::string& id, int sortingIndex, LightingOverlayType type,
                                          EventPreparationColor color) {
    EventPreparationLightingSettings s;
    s._id = id;
    s._sortingIndex = sortingIndex;
    s._type = type;
    s._color = color;
    return s;
}

// Gives a list even when it is empty, which is a different input from std::nullopt, where there is
// no list.
ItemIds Ids(std::initializer_list<const char*> ids) {
    std::vector<std::optional<std::string>> list;
    for (const char* id : ids) list.emplace_back(id);
    return list;
}

class PreparationField : public PreparationUiTest {
protected:
    // The box is the field's parent and its size is passed separately from the screen's, so a case
    // can have a field shorter than its screen.
    EventPreparationFieldView Build(Vector2 fieldSize) {
        return EventPreparationUiTemplates::BuildField(Box("Screen", fieldSize)->gameObject());
    }
};

TEST_F(PreparationField, LayoutFollowsTheDeviceAndTheScreensShape) {
    struct Case {
        const char* what;
        bool tablet;
        int screenW, screenH;
        Vector2 center;  // centre picture's pixels
        Vector2 landscape;
        Vector2 field;
        float factor;
    };
    // On a phone the centre picture's aspect is 0.5. A screen of 1080 by 1920 (0.5625) is wider,
    // so the width decides: 1080 / 1000 = 1.08. At 1080 by 2400 (0.45) the field's height decides:
    // 1920 / 2000 = 0.96. On a tablet the landscape part is compared instead: 800 by 1600 is
    // narrower than the screen and gives 1536 / 800 = 1.92, or 2048 / 800 = 2.56 when turned,
    // while 1200 by 1000 is wider and gives 2048 / 1000 = 2.048.
    const Case cases[] = {
        // Phone: the picture's aspect against the screen's decides width or height.
        {"phone wider than the picture", false, 1080, 1920, {1000, 2000}, {800, 1600}, {1080, 1920}, 1.08f},
        {"phone narrower than the picture", false, 1080, 2400, {1000, 2000}, {800, 1600}, {1080, 1920}, 0.96f},
        // Tablet: the landscape part's aspect decides.
        {"tablet, landscape part narrower", true, 1536, 2048, {1000, 2000}, {800, 1600}, {1536, 2048}, 1.92f},
        {"tablet turned", true, 2048, 1536, {1000, 2000}, {800, 1600}, {2048, 1536}, 2.56f},
        {"tablet, landscape part wider", true, 1536, 2048, {2400, 1000}, {1200, 1000}, {1536, 2048}, 2.048f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset(c.screenW, c.screenH, c.tablet, {static_cast<float>(c.screenW), static_cast<float>(c.screenH)});
        EventPreparationFieldView view = Build(c.field);
        view.Field->Init(Picture(static_cast<int>(c.center.x), static_cast<int>(c.center.y)), Picture(300, 40),
                         Picture(200, 40), c.landscape);
        const float f = c.factor;
        EXPECT_NEAR(view.Field->BgScaleFactor(), f, 1e-4f);
        // The height always comes from the landscape part.
        EXPECT_TRUE(Near(view.Field->CenterRectTransform()->sizeDelta(), {c.center.x * f, c.landscape.y * f}, 0.05f));
        EXPECT_TRUE(Near(view.Field->CenterRectTransform()->anchoredPosition(), {0, 0}));
        // Sides: their own widths, half a screen pixel (here one canvas unit = one pixel) over the centre.
        const float offset = c.center.x * f * 0.5f - 0.5f;
        // In the first case the offset is 1080 / 2 - 0.5 = 539.5, so the left side sits at -539.5
        // and the right one at 539.5.
        EXPECT_TRUE(Near(view.Field->LeftSideRectTransform()->sizeDelta(), {300 * f, c.landscape.y * f}, 0.05f));
        EXPECT_TRUE(Near(view.Field->RightSideRectTransform()->sizeDelta(), {200 * f, c.landscape.y * f}, 0.05f));
        EXPECT_TRUE(Near(view.Field->LeftSideRectTransform()->anchoredPosition(), {-offset, 0}, 0.05f));
        EXPECT_TRUE(Near(view.Field->RightSideRectTransform()->anchoredPosition(), {offset, 0}, 0.05f));
    }
}

TEST_F(PreparationField, WithoutSideSpritesTheSidesStayHiddenAndUntouched) {
    Reset(1536, 2048, true, {1536, 2048});
    EventPreparationFieldView view = Build({1536, 2048});
    view.Field->Init(Picture(1000, 2000), nullptr, nullptr, {800, 1600});
    EXPECT_FALSE(view.Field->LeftSideRectTransform()->gameObject()->activeSelf());
    EXPECT_FALSE(view.Field->RightSideRectTransform()->gameObject()->activeSelf());
    EXPECT_TRUE(Near(view.Field->LeftSideRectTransform()->sizeDelta(), {0, 0}));
    // The factor is 1536 / 800 = 1.92, giving 1000 * 1.92 = 1920 by 1600 * 1.92 = 3072; missing
    // sides do not change the centre.
    EXPECT_TRUE(Near(view.Field->CenterRectTransform()->sizeDelta(), {1920, 3072}, 0.05f));
    // A background with no pixels at all lays out to nothing rather than dividing by zero.
    view.Field->Init(nullptr, nullptr, nullptr, {0, 0});
    // Any finite factor will do for an empty background; no particular value is promised.
    EXPECT_TRUE(std::isfinite(view.Field->BgScaleFactor()));
}

TEST_F(PreparationField, ItemsAreSizedByTheirSizeType) {
    EventPreparationFieldView view = Build({1080, 1920});
    view.Field->Init(Picture(1000, 2000), nullptr, nullptr, {800, 1600});  // f = 1.08
    // An original size of zero makes the item take its size from the sprite, here 40 by 30 pixels.
    EventPreparationItemSettings fromSprite = Item("sprite", 0, Size::Original, {10, 20}, {0, 0});
    fromSprite._sprite = Picture(40, 30);
    view.Items->Configure(
        {Item("original", 0, Size::Original, {100, 200}, {50, 60}), fromSprite, Item("field", 0, Size::FullField),
         Item("landscape", 0, Size::FullFieldLandscape), Item("screen", 0, Size::FullScreen)},
        {}, {}, Ids({"original", "sprite", "field", "landscape", "screen"}), nullptr);
    struct Case {
        const char* id;
        Vector2 size;
    };
    // With the factor 1.08, "original" is 50 by 60 scaled to 54 by 64.8 and "sprite" is 40 by 30
    // scaled to 43.2 by 32.4. "field" takes the centre's width and the landscape height, 1080 by
    // 1728, and "landscape" the landscape part, 864 by 1728. "screen" is the full 1080 by 1920
    // with no factor applied.
    const Case cases[] = {{"original", {54, 64.8f}},
                          {"sprite", {43.2f, 32.4f}},
                          {"field", {1080, 1728}},
                          {"landscape", {864, 1728}},
                          {"screen", {1080, 1920}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EventPreparationItem* item = view.Items->GetItem(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(Near(item->RectTransform()->sizeDelta(), c.size, 0.01f));
        // The image inside the item has to follow the item's own size, or the picture would not
        // fill its rect.
        EXPECT_TRUE(Near(item->_imageRectTransform->sizeDelta(), c.size, 0.01f));
    }
    // Original items sit at their position from the field's lower-left corner.
    EventPreparationItem* original = view.Items->GetItem("original");
    // Positions are scaled like sizes: 100 * 1.08 = 108 and 200 * 1.08 = 216. The pivot at the
    // lower-left corner is what makes this the item's corner and not its centre.
    EXPECT_TRUE(Near(original->RectTransform()->anchoredPosition(), {108, 216}));
    EXPECT_TRUE(Near(original->RectTransform()->pivot(), {0, 0}));
    EXPECT_TRUE(Near(view.Items->GetItem("sprite")->RectTransform()->anchoredPosition(), {10.8f, 21.6f}));
}

TEST_F(PreparationField, GrowAndShrinkMoveTheShortestSideByEightAndThreeUnits) {
    EventPreparationFieldView view = Build({1080, 1920});
    view.Field->Init(Picture(1000, 2000), nullptr, nullptr, {800, 1600});
    view.Field->SetBgScaleFactor(1);
    // The empty id list shows nothing yet, but the settings are kept, so ShowItem can make the
    // item from them afterwards.
    view.Items->Configure({Item("tall", 0, Size::Original, {}, {100, 250})}, {}, {}, Ids({}), nullptr);
    EventPreparationItem* item = view.Items->ShowItem("tall");
    item->Field()->SetBgScaleFactor(1);
    // ShowItem has already sized the item, so the size is computed again now that the factor is 1
    // and the item measures 100 by 250.
    item->CalculateSizeDelta();
    // The shorter side, 100, sets both scales: (100 + 8) / 100 = 1.08 and (100 - 3) / 100 = 0.97.
    // The same scale applies to x and y, so the picture keeps its shape and the long side moves
    // further, by 20 units when growing.
    const auto [grow, shrink] = item->GetScalesForAnimations();
    EXPECT_NEAR(grow.x, 1.08f, 1e-5f);
    EXPECT_NEAR(grow.y, 1.08f, 1e-5f);
    EXPECT_EQ(grow.z, 1);
    EXPECT_NEAR(shrink.x, 0.97f, 1e-5f);
    EXPECT_NEAR(shrink.y, 0.97f, 1e-5f);
    EXPECT_EQ(shrink.z, 1);
}

TEST_F(PreparationField, ShowingHidingAndSortingItemsById) {
    EventPreparationFieldView view = Build({1080, 1920});
    view.Field->Init(Picture(1000, 2000), nullptr, nullptr, {800, 1600});
    // The settings come unsorted on purpose. "lonely" has settings but is not in the id list, and
    // "ghost" is in the list without settings, so neither becomes an item.
    view.Items->Configure({Item("top", 5), Item("bottom", 1), Item("middle", 3), Item("lonely", 2)}, {}, {},
                          Ids({"top", "bottom", "middle", "ghost"}), nullptr);
    ASSERT_EQ(view.Items->Items().size(), 3u) << "an id without settings makes no item";
    // Sorted: a higher sorting index draws later (on top).
    EXPECT_EQ(view.Items->GetItem("bottom")->gameObject()->GetSiblingIndex(), 0u);
    EXPECT_EQ(view.Items->GetItem("middle")->gameObject()->GetSiblingIndex(), 1u);
    EXPECT_EQ(view.Items->GetItem("top")->gameObject()->GetSiblingIndex(), 2u);

    EventPreparationItem* first = view.Items->ShowItem("top");
    EXPECT_EQ(view.Items->ShowItem("top"), first) << "showing an id twice makes one item";
    EXPECT_EQ(view.Items->Items().size(), 3u);
    EXPECT_EQ(view.Items->gameObject()->childCount(), 3u);

    // Hiding only deactivates the object. The item stays in the collection, which is why the same
    // pointer comes back from GetItem below, and an unknown id is passed over.
    view.Items->HideItems(Ids({"top", "ghost"}));
    EXPECT_FALSE(first->gameObject()->activeSelf());
    first->SetAlpha(0.2f);
    EXPECT_EQ(view.Items->GetItem("top"), first);
    EXPECT_TRUE(first->gameObject()->activeSelf()) << "GetItem shows the item";
    EXPECT_FLOAT_EQ(first->Image()->color().a, 0.2f) << "GetItem keeps its colour";
    EXPECT_EQ(view.Items->ShowItem("top")->Image()->color(), first->Color()) << "ShowItem resets the colour";
    // No list at all shows nothing; it does not stand for every item.
    EXPECT_EQ(view.Items->ShowItems(std::nullopt).size(), 0u);
    EXPECT_EQ(view.Items->GetItems(Ids({"ghost", "middle"})).size(), 1u);

    // A second configuration reuses the items it made before.
    view.Items->Configure({Item("top", 5), Item("bottom", 1), Item("middle", 3)}, {}, {}, Ids({"middle"}), nullptr);
    EXPECT_EQ(view.Items->Items().size(), 3u);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(view.Items->GetItem("middle")->gameObject()->activeSelf());
}

// A field with four items around two lightings: "dusk" at sorting index 10 and "night" at 20. The
// item "at10" ties with "dusk" to test the strict comparison, and "high" at 25 lies above both.
class PreparationLighting : public PreparationField {
protected:
    void SetUp() override {
        PreparationField::SetUp();
        view = Build({1080, 1920});
        view.Field->Init(Picture(1000, 2000), nullptr, nullptr, {800, 1600});
        view.Items->Configure({Item("low", 5), Item("at10", 10), Item("mid", 15), Item("high", 25)},
                              {Lighting("dusk", 10, LightingOverlayType::Multiply, {0.2f, 0.3f, 0.6f, 0.8f}),
                               Lighting("night", 20, LightingOverlayType::Overlay, {0.1f, 0.1f, 0.4f, 1})},
                              {}, Ids({"low", "at10", "mid", "high"}), nullptr);
        // The one material shared by everything lit. Switching lightings changes its colours and
        // not the object, so this pointer stays good for comparing throughout a test.
        lit = view.Items->CurrentLightingMaterial();
    }
    // Compares the pointer, so a fading copy with equal colours does not count as lit. GetItem
    // also activates the item, which leaves its material alone.
    bool Lit(const char* id) { return view.Items->GetItem(id)->Material() == lit; }
    EventPreparationFieldView view;
    std::shared_ptr<engine::Material> lit;
};

TEST_F(PreparationLighting, TheHighestSortingIndexLightsEverythingStrictlyBelowIt) {
    EXPECT_EQ(view.Items->CurrentLighting(), nullptr);
    EXPECT_EQ(view.Field->_centerImage->material(), nullptr);

    // "night" is repeated and "low" names an item, not a lighting; both extras are dropped and two
    // entries remain.
    view.Items->ShowLighting(Ids({"dusk", "night", "night", "low"}));
    ASSERT_NE(view.Items->CurrentLighting(), nullptr);
    EXPECT_EQ(*view.Items->CurrentLighting()->_id, "night");
    EXPECT_EQ(view.Items->CurrentLightingList().size(), 2u) << "no duplicates";
    // "night" at 20 lights the items at 5, 10 and 15 and leaves the one at 25 alone.
    EXPECT_TRUE(Lit("low"));
    EXPECT_TRUE(Lit("at10"));
    EXPECT_TRUE(Lit("mid"));
    EXPECT_FALSE(Lit("high"));
    EXPECT_EQ(view.Field->_centerImage->material(), lit);
    EXPECT_EQ(lit->shader()->name(), engine::Shader::kMultiplyThenOverlay);
    // The shader has a multiply colour and an overlay colour. The type in use fills its own slot
    // and the other gets its neutral value, clear for multiply and _ClearGray for overlay, so it
    // has no effect.
    EXPECT_EQ(lit->GetColor("_Color1"), Color::Clear()) << "overlay";
    EXPECT_EQ(lit->GetColor("_Color2"), (Color{0.1f, 0.1f, 0.4f, 1}));

    // Removing the highest lighting hands over to the next one still in the list, so "dusk" takes
    // effect without being shown again.
    view.Items->HideLighting(Ids({"night"}));
    EXPECT_EQ(*view.Items->CurrentLighting()->_id, "dusk");
    EXPECT_TRUE(Lit("low"));
    EXPECT_FALSE(Lit("at10")) << "an equal sorting index is not lit";
    EXPECT_FALSE(Lit("mid"));
    EXPECT_EQ(lit->GetColor("_Color1"), (Color{0.2f, 0.3f, 0.6f, 0.8f})) << "multiply";
    EXPECT_EQ(lit->GetColor("_Color2"), EventPreparationEffectsHelper::_ClearGray);

    // An item made while a lighting is on takes the lit rule at once.
    view.Items->HideLighting(Ids({"dusk"}));
    EXPECT_EQ(view.Items->CurrentLighting(), nullptr);
    EXPECT_EQ(view.Items->GetItem("low")->Material(), nullptr);
    EXPECT_EQ(view.Field->_centerImage->material(), nullptr);
}

TEST_F(PreparationLighting, ShowTimelineChangesTheListAtOnceAndFadesMaterialsInAndOut) {
    view.Items->ShowLighting(Ids({"night"}));
    struct Case {
        bool old;
        float delay, duration;
    };
    // The newer style fades over 0.5 s at once; the older one waits 1 s and then fades over 1 s.
    for (const Case c : {Case{false, 0, 0.5f}, Case{true, 1, 1}}) {
        SCOPED_TRACE(c.old ? "older" : "newer");
        // Replaces the list left by the previous pass. If "night" stayed on, "mid" would still be
        // lit when the second pass checks it below.
        view.Items->ShowLighting(Ids({"dusk"}));
        ASSERT_TRUE(Lit("low"));
        auto timeline = view.Items->GetShowLightingTween(Ids({"night", "ghost"}), c.old);
        ASSERT_TRUE(timeline);
        EXPECT_EQ(*view.Items->CurrentLighting()->_id, "night") << "the list changes when the timeline is built";
        EXPECT_FALSE(Lit("mid")) << "nothing changes before it plays";
        Step();
        if (c.delay > 0) {
            // Stops 0.1 s before the delay ends, and the next 0.15 s carry the timeline just past
            // it.
            Run(c.delay - 0.1f);
            EXPECT_FALSE(Lit("mid")) << "still waiting";
            Run(0.15f);
        }
        // At its start: lit items keep the lit material, entering ones take a fading copy.
        EXPECT_TRUE(Lit("low"));
        auto* entering = view.Items->GetItem("mid")->Material().get();
        ASSERT_NE(entering, nullptr);
        // "mid" at 15 is above "dusk" but below "night", so it has to fade in while "low" is
        // already lit. Fading the shared material itself would also change the items that are lit
        // now.
        EXPECT_NE(entering, lit.get());
        EXPECT_EQ(view.Items->GetItem("high")->Material(), nullptr);
        // Still inside the fade, so "mid" holds its copy; the next 0.15 s cross the end, where the
        // shared material takes its place.
        Run(c.duration - 0.1f);
        EXPECT_FALSE(Lit("mid"));
        Run(0.15f);
        EXPECT_TRUE(Lit("mid")) << "at the end the lit rule holds";
        EXPECT_TRUE(Lit("at10"));
        EXPECT_FALSE(Lit("high"));
        EXPECT_TRUE(ColorNear(lit->GetColor("_Color2"), {0.1f, 0.1f, 0.4f, 1}));
    }
    // The result is empty when no id names a lighting, so callers have to check it before using
    // the timeline.
    EXPECT_FALSE(view.Items->GetShowLightingTween(Ids({"ghost"}), false)) << "ids that name no lighting";
    EXPECT_FALSE(view.Items->GetHideLightingTween(std::nullopt, false));
}

TEST_F(PreparationLighting, SwitchingTheLastOneOffFadesAfterASecondThenRemovesEveryMaterial) {
    for (const auto& [old, duration] : {std::pair{false, 0.5f}, std::pair{true, 1.0f}}) {
        SCOPED_TRACE(old ? "older" : "newer");
        // The second pass starts from a material already faded to neutral, so the full colour
        // expected below also shows that ShowLighting sets the colours again.
        view.Items->ShowLighting(Ids({"dusk"}));
        auto timeline = view.Items->GetHideLightingTween(Ids({"dusk"}), old);
        ASSERT_TRUE(timeline);
        // The list empties as soon as the timeline is built, although the items stay lit until the
        // fade is over.
        EXPECT_EQ(view.Items->CurrentLighting(), nullptr);
        Run(0.95f);
        EXPECT_TRUE(Lit("low")) << "the second's wait";
        EXPECT_EQ(lit->GetColor("_Color1"), (Color{0.2f, 0.3f, 0.6f, 0.8f}));
        // Both styles wait 1 s first. This reaches 1.35 s of 1.5 in the newer style and 1.85 s of
        // 2 in the older, late in the fade but before its end.
        Run(duration - 0.1f);
        EXPECT_TRUE(Lit("low"));
        EXPECT_LT(lit->GetColor("_Color1").a, 0.8f) << "fading";
        // Now at 1.55 s and 2.05 s, just past the end. The material comes off only here, since
        // removing it earlier would cut the fade short.
        Run(0.2f);
        EXPECT_EQ(view.Items->GetItem("low")->Material(), nullptr);
        EXPECT_EQ(view.Field->_centerImage->material(), nullptr);
        EXPECT_EQ(view.Field->_leftSideImage->material(), nullptr);
        EXPECT_TRUE(ColorNear(lit->GetColor("_Color1"), Color::Clear())) << "faded to the neutral values";
        EXPECT_TRUE(ColorNear(lit->GetColor("_Color2"), EventPreparationEffectsHelper::_ClearGray));
    }
}

TEST_F(PreparationLighting, AColourStepCompositesOnlyTheLitPicturesAgain) {
    backend_->EnableOffscreenRendering();
    view.Items->ShowLighting(Ids({"night"}));
    // The first frame composes the lit copies, so the count is taken after it.
    Step();
    // The counter is shared by all graphics, so the test compares differences and never absolute
    // values.
    const std::uint64_t before = engine::Graphic::LitCompositions();
    Step();
    EXPECT_EQ(engine::Graphic::LitCompositions(), before) << "nothing changed: every lit copy is reused";
    // Changes the shared material in place, as a fade step does, which makes every copy composed
    // from it out of date.
    EventPreparationEffectsHelper::SetColor(lit.get(), {0.2f, 0.2f, 0.5f, 1}, Color::Clear(),
                                            LightingOverlayType::Overlay);
    Step();
    // "low", "at10" and "mid" lie below "night", and the centre picture is the fourth. "high" is
    // not lit, and the sides have no sprites and stay hidden.
    EXPECT_EQ(engine::Graphic::LitCompositions(), before + 4) << "the three lit items and the background";
}

// ---- themed buttons ---------------------------------------------------------------------------

class ButtonTheme final : public events_core::IEventThemesProvider {
public:
    void SetTheme(const std::string&) override {}
    // Both colours carry an alpha of their own, 0.9 and 0.4, so a test can see whether the theme's
    // alpha or the list's was used. Other keys return false.
    bool GetColor(const std::string& key, themes::Color& color) override {
        if (key == "normal") color = {0.1f, 0.2f, 0.3f, 0.9f};
        else if (key == "pressed") color = {0.7f, 0.6f, 0.5f, 0.4f};
        else return false;
        return true;
    }
    bool GetSprite(const std::string&, themes::SpritePtr&) override { return false; }
    bool GetSpriteExtended(const std::string&, themes::SpritePtr&, float&) override { return false; }
    bool GetState(const std::string&, bool&) override { return false; }
};

// Lets the test drive the state changes a pointer would make.
class PreparationTestButton final : public ButtonWithThemedSelectionStates {
public:
    using ButtonWithThemedSelectionStates::DoStateTransition;
};

class PreparationThemedButton : public PreparationUiTest {
protected:
    void SetUp() override {
        PreparationUiTest::SetUp();
        // Registered under the same 101 and 7 that the tests pass to Initialize, or the button
        // would not find this theme.
        themes->AddThemesProvider(101, 7, std::make_shared<ButtonTheme>());
        auto* rt = Box("Button", {200, 80});
        graphic = rt->gameObject()->AddComponent<engine::Image>();
        second = Box("Icon", {20, 20}, rt->gameObject())->gameObject()->AddComponent<engine::Image>();
        button = rt->gameObject()->AddComponent<PreparationTestButton>();
        button->SetTargetGraphic(graphic);
        // Turns off the selectable's own transition, so the colours checked come from the themed
        // lists alone.
        button->SetTransition(engine::Selectable::Transition::None);
    }
    // Adds a list to the button's own object, where the button looks for the one matching its
    // state. The tests call it before Initialize, which already applies the Normal list.
    ThemedColorListForSelectionState* List(SelectionState state, std::vector<themes::ThemedColorData> elements,
                                           float alpha = 1) {
        auto* list = button->gameObject()->AddComponent<ThemedColorListForSelectionState>();
        list->_selectionState = state;
        list->_elements = std::move(elements);
        list->_alpha = alpha;
        return list;
    }
    std::shared_ptr<events_core::SubControllerThemes> themes = std::make_shared<events_core::SubControllerThemes>();
    engine::Image* graphic = nullptr;
    engine::Image* second = nullptr;
    PreparationTestButton* button = nullptr;
};

TEST_F(PreparationThemedButton, StatesColourFromTheirListsOrTheNormalOne) {
    // The flag in the middle chooses the alpha: true takes the theme's 0.9, false takes the list's
    // own 0.5.
    List(SelectionState::Normal, {{graphic, true, "normal"}, {second, false, "normal"}}, 0.5f);
    // The missing key comes second, so the first graphic is still coloured before the pass stops.
    List(SelectionState::Pressed, {{graphic, true, "pressed"}, {second, true, "missing"}});
    const Color before = graphic->color();
    EXPECT_EQ(graphic->color(), before) << "nothing is coloured before Initialize";
    button->Initialize(101, 7, themes);
    EXPECT_EQ(graphic->color(), (Color{0.1f, 0.2f, 0.3f, 0.9f})) << "the theme's alpha";
    EXPECT_EQ(second->color(), (Color{0.1f, 0.2f, 0.3f, 0.5f})) << "the list's alpha";

    // White is none of the theme's colours, so an untouched icon can be recognised after the state
    // change.
    second->SetColor(Color::White());
    button->DoStateTransition(SelectionState::Pressed, true);
    EXPECT_EQ(button->State(), SelectionState::Pressed);
    EXPECT_EQ(graphic->color(), (Color{0.7f, 0.6f, 0.5f, 0.4f}));
    EXPECT_EQ(second->color(), Color::White()) << "the pass stops at a key the theme lacks";

    button->SetInteractable(false);
    EXPECT_EQ(button->State(), SelectionState::Disabled);
    EXPECT_EQ(graphic->color(), (Color{0.1f, 0.2f, 0.3f, 0.9f})) << "no Disabled list: the Normal one";
}

TEST_F(PreparationThemedButton, AnimatedChangesFadeAndEndExactlyWhenStopped) {
    auto* normal = List(SelectionState::Normal, {{graphic, true, "normal"}});
    List(SelectionState::Disabled, {{graphic, true, "pressed"}});
    button->Initialize(101, 7, themes);
    // Switched on after Initialize, so the first colouring is immediate and the change to Disabled
    // is the first one to fade.
    button->ChangeStateWithAnimation = true;
    button->SetInteractable(false);
    // The fade is still running after 0.1 s and has to be over after 0.4 s in total.
    Run(0.1f);
    EXPECT_NE(graphic->color(), (Color{0.7f, 0.6f, 0.5f, 0.4f})) << "still fading";
    Run(0.3f);
    EXPECT_EQ(graphic->color(), (Color{0.7f, 0.6f, 0.5f, 0.4f}));
    // Applies the Normal list directly while the button stays Disabled, so this fade runs from the
    // pressed colour back to the normal one.
    normal->Apply(true);
    Run(0.05f);
    // Stopped after 0.05 s, the fade jumps to its target; staying at a mixed colour would leave
    // the button looking like neither state.
    normal->StopAnimation();
    EXPECT_EQ(graphic->color(), (Color{0.1f, 0.2f, 0.3f, 0.9f})) << "stopping ends at the target";
    EXPECT_FALSE(normal->IsAnimating());
}

}  // namespace
}  // namespace event_preparation::uitest
