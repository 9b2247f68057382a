/*
 * Checks how long the tweens that show, hide and replace items last, when their effect fires and
 * how they leave the item, and also the pulse of a shine. The fixture configures three items, two
 * of the Object type and one of the Lighting type. A test asks an item's animation for a tween and
 * either measures it or lets time run and reads the item's material, colour and scale. No Play
 * call is needed, so times count from the moment a tween is built.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/Tweens.hpp"
#include "modules/event_preparation/tests/PreparationUiFixture.hpp"
#include "modules/event_preparation/ui/EventPreparationItemAnimations.hpp"
#include "modules/event_preparation/ui/EventPreparationUiTemplates.hpp"

namespace event_preparation::uitest {
namespace {

using engine::Color;
using Anim = EventPreparationItemSettings::AnimationType;
// Red, green and blue all differ from 1, so an item left white by a tween would not pass for one
// in its own colour.
constexpr Color kColor{0.9f, 0.8f, 0.7f, 1};

class PreparationItemTweens : public PreparationUiTest {
protected:
    void SetUp() override {
        PreparationUiTest::SetUp();
        field = EventPreparationUiTemplates::BuildField(Box("Screen", {1080, 1920})->gameObject());
        field.Field->Init(Picture(1000, 2000), nullptr, nullptr, {800, 1600});
        std::vector<EventPreparationItemSettings> settings;
        for (auto [id, type] :
             {std::pair{"tree", Anim::Object}, std::pair{"glow", Anim::Lighting}, std::pair{"star", Anim::Object}}) {
            EventPreparationItemSettings s;
            s._id = id;
            s._animationType = type;
            s._originalSize = {100, 200};
            s._color = {kColor.r, kColor.g, kColor.b, kColor.a};
            settings.push_back(s);
        }
        field.Items->Configure(settings, {}, {}, std::vector<std::optional<std::string>>{"tree", "glow", "star"},
                               nullptr);
        highlight = EventPreparationUiTemplates::SelectedItemMaterial();
        shader = engine::Shader::Find(engine::Shader::kMultiplyThenOverlay);
    }
    EventPreparationItem* Item(const char* id) { return field.Items->GetItem(id); }
    // The tween placed in a sequence as the screen places it, so a start delay counts.
    static float PlacedLength(engine::Tween tween) {
        engine::Sequence outer = engine::Tweens::Sequence();
        outer.Join(tween);
        const float length = outer.Duration();
        // Killed once measured, so that it does not play on over the item the next case uses.
        outer.Kill();
        return length;
    }
    EventPreparationFieldView field;
    std::shared_ptr<engine::Material> highlight;
    std::shared_ptr<engine::Shader> shader;
};

// The builds go through the base type, so the same six calls are measured on both kinds of item.
// With d = 0.25 the tree's show lasts 0.25 + 1.333 = 1.583 s and its hide 1.5 s, while the glow's
// show stays at 0.5 s.
TEST_F(PreparationItemTweens, EveryTweenLastsWhatItShouldOnBothObjects) {
    using Build = std::function<engine::Tween(EventPreparationItemAnimationBase&)>;
    struct Case {
        const char* what;
        const char* item;
        Build build;
        float length;
    };
    const float d = 0.25f;
    const Case cases[] = {
        {"object simple show", "tree", [](auto& a) { return a.GetSimpleShowTween(); }, 0.4f},
        {"object old show", "tree", [](auto& a) { return a.GetOldShowTween(); }, 2.0f},
        {"object old hide", "tree", [](auto& a) { return a.GetOldHideTween(); }, 2.0f},
        {"object show", "tree", [&](auto& a) { return a.GetShowTween(highlight, shader, d, {}); }, d + 4.0f / 3},
        {"object hide", "tree", [&](auto& a) { return a.GetHideTween(d, {}); }, d + 1.25f},
        {"object replace", "tree", [&](auto& a) { return a.GetReplaceTween(highlight, shader, d, {}); },
         d + 11.0f / 12},
        // Lighting items ignore the stagger; their hides (and the older show) wait a second.
        {"lighting simple show", "glow", [](auto& a) { return a.GetSimpleShowTween(); }, 1},
        {"lighting old show", "glow", [](auto& a) { return a.GetOldShowTween(); }, 2},
        {"lighting old hide", "glow", [](auto& a) { return a.GetOldHideTween(); }, 2},
        {"lighting show", "glow", [&](auto& a) { return a.GetShowTween(highlight, shader, d, {}); }, 0.5f},
        {"lighting hide", "glow", [&](auto& a) { return a.GetHideTween(d, {}); }, 2},
        {"lighting replace", "glow", [&](auto& a) { return a.GetReplaceTween(highlight, shader, d, {}); }, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Item(c.item)->Animation(), nullptr);
        EXPECT_NEAR(PlacedLength(c.build(*Item(c.item)->Animation())), c.length, 1e-3f);
    }
}

TEST_F(PreparationItemTweens, ShowAndReplaceEndAsTheItemWasWithItsEffectPlayedOnce) {
    // Both times are in seconds from the tween's creation and include the 0.1 s stagger: the show
    // has its effect at about 0.767 and ends at 1.433, the replace at 0.433 and 1.017.
    struct Case {
        const char* what;
        bool replace;
        float effectAt, end;
    };
    for (const Case c : {Case{"show", false, 0.1f + 2.0f / 3, 0.1f + 4.0f / 3},
                         Case{"replace", true, 0.1f + 1.0f / 3, 0.1f + 11.0f / 12}}) {
        SCOPED_TRACE(c.what);
        EventPreparationItem* item = Item("tree");
        // A new material each round, compared by pointer: the very same object must be back on the
        // item at the end.
        auto before = std::make_shared<engine::Material>("Before");
        item->SetMaterial(before);
        // Starting from alpha 0 makes the final colour check prove that the tween brought the
        // alpha back to 1.
        item->SetAlpha(0);
        int effects = 0;
        auto* animation = item->Animation();
        engine::Tween tween = c.replace ? animation->GetReplaceTween(highlight, shader, 0.1f, [&] { ++effects; })
                                        : animation->GetShowTween(highlight, shader, 0.1f, [&] { ++effects; });
        Run(0.15f);
        EXPECT_NE(item->Material(), before) << "the highlight copy is on";
        EXPECT_NE(item->Material(), highlight) << "a copy, not the template";
        // This stops 0.03 s before the effect is due and the next run ends 0.03 s after it, which
        // pins the effect to a window of 0.06 s. The last run goes 0.08 s past the end and shows
        // that it does not fire again.
        Run(c.effectAt - 0.15f - 0.03f);
        EXPECT_EQ(effects, 0);
        Run(0.06f);
        EXPECT_EQ(effects, 1);
        Run(c.end - c.effectAt + 0.05f);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(item->Material(), before);
        EXPECT_EQ(item->Image()->transform()->localScale().x, 1);
        EXPECT_EQ(item->Image()->color(), kColor);
        EXPECT_EQ(effects, 1);
    }
}

TEST_F(PreparationItemTweens, HideEndsClearBecauseTheLaterColourTweenDecides) {
    EventPreparationItem* item = Item("tree");
    int effects = 0;
    engine::Tween tween = item->Animation()->GetHideTween(0, [&] { ++effects; });
    Run(1.0f);
    EXPECT_EQ(effects, 1);
    // Both colour tweens still run here; the clear fade, started later, wins.
    EXPECT_LT(item->Image()->color().a, EventPreparationItemAnimationObject::_fadeColor.a);
    // The hide lasts 1.25 s: at 1.0 s it was still running, and at 1.3 s it is over.
    Run(0.3f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(item->Image()->color(), item->ColorClear());
    // Unlike a show, which ends at scale 1, the hide leaves the item at 0.8.
    EXPECT_NEAR(item->Image()->transform()->localScale().x, 0.8f, 1e-4f);
}

TEST_F(PreparationItemTweens, ALightingHidesDelayMovesEveryTweenJoinedAfterIt) {
    // The order of the joins matters, as the glow's wait counts only for what is joined after it.
    // The glow ignores the 0.5 it is given and waits 1 s, so the star ends at 1 + 0.083 + 1.333 =
    // 2.417 s, later than the glow's own 2 s, and sets the whole length.
    engine::Sequence screen = engine::Tweens::Sequence();
    screen.Join(Item("tree")->Animation()->GetHideTween(0, {}));
    screen.Join(Item("glow")->Animation()->GetHideTween(0.5f, {}));
    int effects = 0;
    screen.Join(Item("star")->Animation()->GetShowTween(highlight, shader, 1.0f / 12, [&] { ++effects; }));
    // The star's own wait stays inside it; the lighting's second moves it.
    EXPECT_NEAR(screen.Duration(), 1 + 1.0f / 12 + 4.0f / 3, 1e-3f);
    Item("glow")->ResetColor();
    Run(0.9f);
    EXPECT_FLOAT_EQ(Item("glow")->Image()->color().a, 1) << "the lighting hide waits a second";
    // This reaches 1.85 s, 0.1 s past the star's effect at 1 + 0.083 + 0.667 = 1.75 s.
    Run(0.2f + 1.0f / 12 + 2.0f / 3);
    EXPECT_EQ(effects, 1);
}

TEST_F(PreparationItemTweens, AShineRestartsFromClearEachTimeItIsShown) {
    auto* rt = Box("Shine", {50, 50});
    // Inactive while the component is added and filled in, so the image and both pulse values are
    // in place when SetActive(true) first starts it.
    rt->gameObject()->SetActive(false);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    auto* shine = rt->gameObject()->AddComponent<EventPreparationItemShine>();
    shine->_image = image;
    shine->_pulsationAlpha = 0.3f;
    shine->_pulsationDuration = 0.5f;
    // The first round is cut off with the image at an alpha of about 0.3 or more, so finding 0 at
    // the start of the second shows that the pulse begins anew and does not carry on.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        rt->gameObject()->SetActive(true);
        EXPECT_EQ(image->color().a, 0);
        Run(0.45f);
        EXPECT_TRUE(shine->IsPulsing());
        Run(0.4f);
        EXPECT_LT(image->color().a, 1);
        EXPECT_GE(image->color().a, 0.3f - 1e-4f);
        rt->gameObject()->SetActive(false);
        EXPECT_FALSE(shine->IsPulsing());
    }
}

}  // namespace
}  // namespace event_preparation::uitest
