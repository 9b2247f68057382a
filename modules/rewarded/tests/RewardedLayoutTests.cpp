/*
 * Checks the popup's layout and motion against numbers worked out by hand, with no real popup
 * built. The tests put together small trees of rect transforms, assign the component's public
 * fields directly, call its configuring method and read back the resulting rects, scales and
 * anchors. The two animated components are instead driven by stepping the engine in fixed frames
 * and sampling values on the way. The fixture resets the engine and the screen utilities around
 * each test, because both are static state that the next test would otherwise inherit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/rewarded/UI/Content/RewardedPopupContent.hpp"
#include "modules/rewarded/UI/Layout/RewardedLayout.hpp"

namespace rewarded {
namespace {

// A null parent makes a root. The rect transform is added here because R() and the layout code
// under test look it up or are handed it straight away.
engine::GameObject* Node(const std::string& name, engine::GameObject* parent) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    return object;
}

engine::RectTransform* R(engine::GameObject* object) { return object->GetComponent<engine::RectTransform>(); }

// A content of a fixed height.
class FixedContent final : public RewardedPopupContentBase {
public:
    // Public so that a test may vary it; the configurator learns the content's height through
    // GetHeight().
    float height = 100;
    void ConfigureUi() override {}
    float GetHeight() override { return height; }
};

// A part of fixed height and offsets.
class FixedPart final : public RewardedPopupContentPart {
public:
    // GetHeight() leaves the offsets out, so the composite has to add them itself: a part of 50
    // with 8 above and 9 below takes 67.
    float height = 0, top = 0, bottom = 0;
    void ConfigureUi() override {}
    float GetHeight() override { return height; }
    float GetOffsetTop() override { return top; }
    float GetOffsetBottom() override { return bottom; }
};

class RewardedLayoutTest : public ::testing::Test {
protected:
    // Resetting first drops whatever an earlier test may have left in the engine before it is set
    // running again, and the screen utilities start from their test defaults.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        core::ScreenUtils::ResetForTests();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        core::ScreenUtils::ResetForTests();
    }
};

// The popup's skeleton: a screen-sized root, the panel with its inner area, a title and the
// three slots, sized by a configurator with its default numbers.
struct Skeleton {
    // These are plain pointers into the object tree and the struct has no destructor, so whoever
    // builds a Skeleton destroys its root. The pointers must not be used after that.
    engine::GameObject* root;
    RewardedUiConfigurator* configurator;
    FixedContent* content;
    engine::RectTransform* slots[3];

    // The screen size becomes the root's size, and the root is what the configurator measures as
    // its room. The parts left with default anchors, the panel, the inner area and the slots, get
    // their final size from the configurator.
    explicit Skeleton(engine::Vector2 screen) {
        root = Node("Root", nullptr);
        R(root)->SetSizeDelta(screen);
        auto* panel = Node("Panel", root);
        auto* inner = Node("Inner", panel);
        auto* title = Node("Title", inner);
        // Stretched along the top edge with its pivot there, the title takes its width from the
        // inner area and grows downwards when its height is set.
        R(title)->SetAnchorMin({0, 1});
        R(title)->SetAnchorMax({1, 1});
        R(title)->SetPivot({0.5f, 1});
        auto* parent = Node("ContentParent", inner);
        // Stretched to the whole inner area, so a content offset measured inside this parent
        // equals the offset inside the inner area.
        R(parent)->SetAnchorMin({0, 0});
        R(parent)->SetAnchorMax({1, 1});
        content = Node("Content", parent)->AddComponent<FixedContent>();
        configurator = root->AddComponent<RewardedUiConfigurator>();
        configurator->_rootRectTransform = R(root);
        configurator->_contentRectTransform = R(panel);
        configurator->_innerContentRectTransform = R(inner);
        configurator->_titleRectTransform = R(title);
        for (auto*& slot : slots) slot = R(Node("Slot", inner));
        // The order is fixed by the cases below: slot 0 holds the special button, slot 1 the main
        // one, and slot 2 the cancel button of a centred popup.
        configurator->_buttonsRectTransforms = {slots[0], slots[1], slots[2]};
    }
    // The y axis points up, so a slot further down has a more negative anchored y; flipping the
    // sign gives its distance below the top, as the cases write it.
    float SlotTop(int index) const { return -slots[index]->anchoredPosition().y; }
};

TEST_F(RewardedLayoutTest, TheConfiguratorSizesThePanelAndPlacesTheSlotsAsComputedByHand) {
    // The first fields are the inputs; `width` and those after it are expected results. `inset` is
    // the margin on one side between the panel and its inner area, and `contentTop` is the title's
    // height plus 32, or 0 with no title.
    struct Case {
        const char* name;
        float screenWidth;
        bool bottom, special, title;
        float preferredTitle;
        float width, inset, height, titleHeight, contentTop;
        float slotTops[3];  // -1: not placed
    };
    // Widths stop at 327 centred and 365 at the bottom, and give way on narrow screens: 300 - 2 x
    // 16 = 268 and 360 - 2 x 5 = 350. A title is at least 28 high, so 20 and 10 become 28 while 40
    // stays. Slots follow the content 10 apart: in the first case the content ends at 60 + 100 =
    // 160, where slot 1 starts, and slot 2 starts at 160 + 50 + 10 = 220.
    const Case cases[] = {
        // 16 + (32 + 28) + 100 + 2 x 50 + 10
        {"centred, title, no special", 400, false, false, true, 20, 327, 24, 286, 28, 60, {-1, 160, 220}},
        // 16 + (32 + 40) + 100 + 3 x 50 + 2 x 10
        {"centred, tall title, special", 400, false, true, true, 40, 327, 24, 358, 40, 72, {172, 232, 292}},
        // 30 + 100 + 1 x 50: the bottom popup's cancel is its cross
        {"bottom, no title, no special", 380, true, false, false, 20, 365, 35, 180, 0, 0, {-1, 100, -1}},
        // 30 + (32 + 28) + 100 + 2 x 50 + 10
        {"bottom, title, special", 500, true, true, true, 10, 365, 35, 300, 28, 60, {160, 220, -1}},
        // narrower than 327 + 2 x 16: the screen less both margins; 16 + 100 + 3 x 50 + 2 x 10
        {"narrow centred, no title, special", 300, false, true, false, 0, 268, 24, 286, 0, 0, {100, 160, 220}},
        {"narrow bottom", 360, true, false, true, 28, 350, 35, 240, 28, 60, {-1, 160, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Skeleton skeleton({c.screenWidth, 800});
        skeleton.configurator->ConfigureWidth(c.bottom);
        skeleton.configurator->ConfigureHeight(skeleton.content, c.special, c.preferredTitle, c.title, c.bottom);
        const engine::Rect panel = skeleton.configurator->_contentRectTransform->rect();
        EXPECT_FLOAT_EQ(panel.width, c.width);
        EXPECT_FLOAT_EQ(panel.height, c.height);
        const engine::Rect inner = skeleton.configurator->_innerContentRectTransform->rect();
        // The inset comes off both sides, so a centred 327 leaves 327 - 2 x 24 = 279 and a bottom
        // 365 leaves 295.
        EXPECT_FLOAT_EQ(inner.width, c.width - 2 * c.inset);
        EXPECT_FLOAT_EQ(skeleton.configurator->_titleRectTransform->rect().height, c.titleHeight);
        EXPECT_FLOAT_EQ(-skeleton.content->Rt()->anchoredPosition().y, c.contentTop);
        EXPECT_FLOAT_EQ(skeleton.content->Rt()->rect().height, 100);
        for (int i = 0; i < 3; ++i) {
            // A slot the configurator has no button for keeps whatever position it had, so nothing
            // is expected of it.
            if (c.slotTops[i] < 0) continue;
            EXPECT_FLOAT_EQ(skeleton.SlotTop(i), c.slotTops[i]) << "slot " << i;
            EXPECT_FLOAT_EQ(skeleton.slots[i]->rect().height, 50) << "slot " << i;
        }
        // The skeleton goes before the next case builds its own, so that the cases stay apart in
        // the engine.
        engine::DestroyImmediate(skeleton.root);
    }
}

TEST_F(RewardedLayoutTest, APanelTallerThanTheScreenIsShrunkToFitIt) {
    for (const bool bottom : {false, true}) {
        SCOPED_TRACE(bottom);
        Skeleton skeleton({400, 300});
        // The scale goes to this separate node, not to the panel, which is why the panel's own
        // rect below still has its full, unshrunk height.
        auto* fit = Node("Fit", skeleton.root);
        skeleton.configurator->_fitRectTransform = R(fit);
        skeleton.configurator->ConfigureWidth(bottom);
        skeleton.configurator->ConfigureHeight(skeleton.content, true, 20, true, bottom);
        // 16 + 60 + 100 + 3 x 50 + 2 x 10 = 346 (centred) or 30 + 60 + 100 + 2 x 50 + 10 = 300 (bottom)
        const float height = bottom ? 300 : 346;
        // The margin is kept above and below: 300 - 2 x 16 = 268 centred, for a scale of 268 /
        // 346, about 0.77, and 300 - 2 x 5 = 290 at the bottom, for 290 / 300, about 0.97.
        const float room = 300 - 2 * (bottom ? 5.0f : 16.0f);
        EXPECT_FLOAT_EQ(skeleton.configurator->_contentRectTransform->rect().height, height);
        EXPECT_FLOAT_EQ(fit->transform()->localScale().x, room / height);
        // The pivot decides where the shrunk popup stays put: a bottom popup keeps its lower edge
        // in place, a centred one shrinks towards its middle.
        EXPECT_EQ(R(fit)->pivot().y, bottom ? 0.0f : 0.5f);
        // The same configurator runs again with more room. The scale must return to 1, so it has
        // to be written even when nothing needs shrinking, or a popup once shrunk would stay
        // small.
        skeleton.configurator->_rootRectTransform->SetSizeDelta({400, 800});
        skeleton.configurator->ConfigureHeight(skeleton.content, true, 20, true, bottom);
        EXPECT_FLOAT_EQ(fit->transform()->localScale().x, 1) << "room enough";
        engine::DestroyImmediate(skeleton.root);
    }
}

TEST_F(RewardedLayoutTest, TheCompositeStacksItsPartsWithTheirOffsetsAndGaps) {
    struct Case {
        const char* name;
        bool bottom;
        // Written as {height, top, bottom}, the order in which the loop below unpacks them.
        std::vector<std::array<float, 3>> parts;  // height, top, bottom
        float height;
        std::vector<float> tops;
    };
    // Between two parts there is one gap, not the sum of their facing offsets: in the centred case
    // 24, not 32 + 24. The second part thus starts at 32 + 125 + 24 = 181, and in the bottom case
    // at 8 + 125 + 16 = 149. The first part's top offset and the last part's bottom offset count
    // in full, and no parts at all give a height of 0.
    const Case cases[] = {
        {"none", false, {}, 0, {}},
        {"one", false, {{50, 8, 9}}, 67, {8}},
        // 32 + 125 + 24 (gap) + 40 + 32
        {"two centred", false, {{125, 32, 32}, {40, 24, 32}}, 253, {32, 181}},
        // 8 + 125 + 16 (gap) + 40 + 16
        {"two bottom", true, {{125, 8, 8}, {40, 16, 16}}, 205, {8, 149}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = Node("Parent", nullptr);
        R(parent)->SetSizeDelta({300, 600});
        auto* root = Node("Composite", parent);
        // Stretched along the parent's top edge, the composite takes the parent's width of 300 and
        // has just its height left to set, which the check of sizeDelta relies on.
        R(root)->SetAnchorMin({0, 1});
        R(root)->SetAnchorMax({1, 1});
        R(root)->SetPivot({0.5f, 1});
        auto* composite = root->AddComponent<RewardedPopupContentComposite>();
        std::vector<RewardedPopupContentPart*> parts;
        for (const auto& [height, top, bottom] : c.parts) {
            auto* part = Node("Part", root)->AddComponent<FixedPart>();
            part->height = height;
            part->top = top;
            part->bottom = bottom;
            parts.push_back(part);
        }
        // Passed by address, so it has to stay alive while the composite is in use; the
        // composite's tree is destroyed before the item goes out of scope.
        RewardedItem item;
        item.IsBottomPopup = c.bottom;
        // The part list's order is the stacking order from the top. Setup must lay the parts out
        // by itself, since the checks follow with no ConfigureUi() call.
        composite->Setup(&item, nullptr, parts);
        EXPECT_FLOAT_EQ(composite->GetHeight(), c.height);
        EXPECT_FLOAT_EQ(R(root)->sizeDelta().y, c.height);
        for (std::size_t i = 0; i < c.tops.size(); ++i) {
            EXPECT_FLOAT_EQ(-parts[i]->Rt()->anchoredPosition().y, c.tops[i]) << i;
            EXPECT_FLOAT_EQ(parts[i]->Rt()->rect().width, 300) << "across the full width";
        }
        engine::DestroyImmediate(parent);
    }
}

TEST_F(RewardedLayoutTest, TheNoAdContentIsAnIconCentredAndAnIconWithItsTitleAtTheBottom) {
    auto* root = Node("NoAds", nullptr);
    R(root)->SetSizeDelta({300, 10});
    auto* content = root->AddComponent<RewardedPopupContentNoAds>();
    content->_iconContainer = R(Node("Icon", root));
    auto* text = Node("Text", root);
    // Anchored to the bottom edge, so the text's y of 24 further down is a distance up from the
    // bottom, while the icon's negative y is measured down from the top.
    R(text)->SetAnchorMin({0, 0});
    R(text)->SetAnchorMax({1, 0});
    content->_text = text->AddComponent<engine::Label>();
    RewardedItem item;
    content->Setup(&item, nullptr);
    // 134 is 70 + 2 x 32: the same 70 as in the bottom layout's sum, with 32 above, where the icon
    // sits, and 32 below.
    EXPECT_FLOAT_EQ(content->GetHeight(), 134);
    EXPECT_FLOAT_EQ(content->_iconContainer->anchoredPosition().y, -32);
    EXPECT_FALSE(text->activeSelf());
    // The same content is switched over after a centred setup, so the bottom layout must bring
    // back the text that the centred one has hidden.
    content->SetIsBottom(true);
    content->ConfigureUi();
    EXPECT_TRUE(text->activeSelf());
    EXPECT_FLOAT_EQ(content->_iconContainer->anchoredPosition().y, -38);
    // 70 + 38 + the text's height (never below 20) + 2 x 24.
    const float textHeight = R(text)->rect().height;
    EXPECT_GE(textHeight, 20);
    // The text's height depends on the font, so it is compared with the label's own wish at the
    // full width of 300 and not with a fixed number.
    EXPECT_FLOAT_EQ(textHeight, std::max(20.0f, content->_text->GetPreferredValues(300, 0).y));
    EXPECT_FLOAT_EQ(content->GetHeight(), 70 + 38 + textHeight + 48);
    EXPECT_FLOAT_EQ(R(text)->anchoredPosition().y, 24);
    // With the floor raised to 400 the total is 70 + 38 + 400 + 48 = 556, which shows that the
    // floor is read on each ConfigureUi().
    content->_minTextHeight = 400;
    content->ConfigureUi();
    EXPECT_FLOAT_EQ(content->GetHeight(), 70 + 38 + 400 + 48) << "the least text height";
}

TEST_F(RewardedLayoutTest, TheMaskLeavesTheTargetUncoveredAndFallsBackToHalves) {
    auto* full = Node("Full", nullptr);
    R(full)->SetSizeDelta({1000, 2000});
    // Four pieces surround the hole: top and bottom span the full width, while left and right are
    // children of the hole and lie beside it.
    auto* mask = full->AddComponent<RewardedMask>();
    mask->_fullRect = R(full);
    mask->_topPart = R(Node("Top", full));
    mask->_bottomPart = R(Node("Bottom", full));
    auto* hole = Node("Hole", full);
    mask->_maskImagePart = R(hole);
    mask->_maskLeftPart = R(Node("Left", hole));
    mask->_maskRightPart = R(Node("Right", hole));
    // The side pieces are pinned to the hole's left and right edges and stretched over its height,
    // so they follow the hole and need just a width.
    R(mask->_maskLeftPart->gameObject())->SetAnchorMin({0, 0});
    R(mask->_maskLeftPart->gameObject())->SetAnchorMax({0, 1});
    R(mask->_maskRightPart->gameObject())->SetAnchorMin({1, 0});
    R(mask->_maskRightPart->gameObject())->SetAnchorMax({1, 1});

    // A 200 x 100 target whose centre is at (200, -50).
    mask->UpdateBackground(true, engine::Rect{100, -100, 200, 100});
    EXPECT_TRUE(hole->activeSelf());
    // The full rect is centred on the origin, so it runs from -500 to 500 and from -1000 to 1000.
    // The target covers x 100 to 300 and y -100 to 0, which leaves 100 + 500 = 600 on the left,
    // 500 - 300 = 200 on the right, 1000 above and -100 + 1000 = 900 below.
    EXPECT_FLOAT_EQ(mask->_maskImagePart->anchoredPosition().x, 200);
    EXPECT_FLOAT_EQ(mask->_maskImagePart->anchoredPosition().y, -50);
    EXPECT_FLOAT_EQ(mask->_maskImagePart->rect().width, 200);
    EXPECT_FLOAT_EQ(mask->_maskLeftPart->rect().width, 600);
    EXPECT_FLOAT_EQ(mask->_maskRightPart->rect().width, 200);
    EXPECT_FLOAT_EQ(mask->_topPart->rect().height, 1000);
    EXPECT_FLOAT_EQ(mask->_bottomPart->rect().height, 900);
    EXPECT_FLOAT_EQ(mask->_topPart->rect().width, 1000);

    // Either a missing target or a disabled mask leads to the halves, even when a disabled mask is
    // given a target. The anchors set for the target above must be overwritten, so that each half
    // is 2000 / 2 = 1000 high again.
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        mask->UpdateBackground(enabled, enabled ? std::nullopt : std::optional(engine::Rect{0, 0, 10, 10}));
        EXPECT_EQ(hole->activeSelf(), enabled);
        EXPECT_EQ(mask->_topPart->anchorMin(), (engine::Vector2{0, 0.5f}));
        EXPECT_EQ(mask->_topPart->anchorMax(), (engine::Vector2{1, 1}));
        EXPECT_EQ(mask->_bottomPart->anchorMin(), (engine::Vector2{0, 0}));
        EXPECT_EQ(mask->_bottomPart->anchorMax(), (engine::Vector2{1, 0.5f}));
        EXPECT_FLOAT_EQ(mask->_topPart->rect().height, 1000);
        EXPECT_FLOAT_EQ(mask->_bottomPart->rect().height, 1000);
    }
}

// The popup's show and hide, checked half-way against their eases and at their ends.
TEST_F(RewardedLayoutTest, TheFourAnimationsFollowTheirCurvesAndRunTheirLogicInTurn) {
    // Returns the component on the popup's root. The content is 400 high, which gives the bottom
    // slide its start at -400 / 2 = -200.
    auto build = [](bool bottom) {
        auto* root = Node("Popup", nullptr);
        R(root)->SetSizeDelta({1000, 2000});
        auto* animation = root->AddComponent<RewardedPopupAnimation>();
        animation->_fullRt = R(root);
        auto* background = Node("Background", root);
        animation->_background = background->AddComponent<engine::CanvasGroup>();
        auto* content = Node("Content", root);
        R(content)->SetSizeDelta({300, 400});
        animation->_content = content->AddComponent<engine::CanvasGroup>();
        animation->_contentRt = R(content);
        animation->SetIsBottom(bottom);
        return animation;
    };
    auto frames = [](float seconds) {
        // Rounded, because a float quotient may land just under a whole number and truncation
        // would then lose a frame: 0.2 s must be 40 frames and 0.175 s must be 35.
        const int count = static_cast<int>(std::lround(seconds / 0.005f));
        for (int i = 0; i < count; ++i) engine::Engine::Frame(0.005f);
    };
    std::vector<std::string> log;
    const float lerpHalf = 0.5f;

    // Centred show: fades from 0 and grows from 0.785 with OutBack (overshoot 2) over 0.4 s.
    {
        RewardedPopupAnimation* animation = build(false);
        animation->PlayShow([&] { log.push_back("show logic"); }, [&] { log.push_back("shown"); });
        // The show logic runs inside PlayShow itself, before any frame, and the content is already
        // transparent, so the popup can't flash at full strength first.
        EXPECT_EQ(log, std::vector<std::string>{"show logic"});
        EXPECT_FLOAT_EQ(animation->_content->alpha(), 0);
        frames(0.2f);
        // OutBack passes 1 before it settles. By its usual formula the half-way value is 1 + 0.25
        // x (2 - 1.5) = 1.125, so the scale is about 1.027 while the alpha is held at 1.
        const float eased = engine::EvaluateEase(engine::Ease::OutBack, lerpHalf, 2);
        EXPECT_NEAR(animation->_contentRt->localScale().x, 0.785f + (1 - 0.785f) * eased, 0.01f);
        EXPECT_NEAR(animation->_content->alpha(), std::min(eased, 1.0f), 0.02f);
        // Brings the total to 0.45 s, a little past the 0.4 s, so that the end values are exact
        // and the last callback has run.
        frames(0.25f);
        EXPECT_EQ(log.back(), "shown");
        EXPECT_FLOAT_EQ(animation->_contentRt->localScale().x, 1);
        EXPECT_FLOAT_EQ(animation->_background->alpha(), 1);
        EXPECT_EQ(animation->_contentRt->pivot(), (engine::Vector2{0.5f, 0.5f}));

        // Centred hide: OutCubic over 0.2 s to 0 and 0.785; the look is restored, then the logic.
        log.clear();
        animation->PlayHide([&] { log.push_back("hide logic"); }, [&] { log.push_back("hidden"); });
        frames(0.1f);
        // OutCubic is at 1 - 0.5^3 = 0.875 half-way, so the alpha is about 0.125.
        const float hideEased = engine::EvaluateEase(engine::Ease::OutCubic, 0.5f);
        EXPECT_NEAR(animation->_content->alpha(), 1 - hideEased, 0.02f);
        // Unlike the show, the hide holds back its logic until the motion is over.
        EXPECT_TRUE(log.empty());
        frames(0.15f);
        EXPECT_EQ(log, (std::vector<std::string>{"hide logic", "hidden"}));
        // The content is put back to full alpha and scale, ready for a next show, while the
        // background stays transparent.
        EXPECT_FLOAT_EQ(animation->_content->alpha(), 1);
        EXPECT_FLOAT_EQ(animation->_contentRt->localScale().x, 1);
        EXPECT_FLOAT_EQ(animation->_background->alpha(), 0);
        engine::DestroyImmediate(animation->gameObject());
    }
    // Bottom show: slides from -(height / 2) to the bottom inset + 4 over 0.35 s on curve B.
    {
        log.clear();
        RewardedPopupAnimation* animation = build(true);
        // Taken from the safe area and not written as a number, because the bottom inset depends
        // on the screen.
        const float rest = core::ScreenUtils::ScaledSafeArea(*animation->_fullRt).y + 4;
        animation->PlayShow([&] { log.push_back("show logic"); }, [&] { log.push_back("shown"); });
        EXPECT_FLOAT_EQ(animation->_contentRt->anchoredPosition().y, -200);
        EXPECT_EQ(animation->_contentRt->pivot(), (engine::Vector2{0.5f, 0}));
        frames(0.175f);
        const float b = RewardedPopupAnimation::CurveB().Evaluate(0.5f);
        EXPECT_GT(b, 1.0f) << "curve B overshoots";
        EXPECT_NEAR(animation->_contentRt->anchoredPosition().y, -200 + (rest + 200) * b, 1.0f);
        // The background has its own, shorter fade of 0.3 s on curve A, so at 0.175 s it is 0.583
        // of the way through while the slide is half-way.
        const float a = RewardedPopupAnimation::CurveA().Evaluate(0.175f / 0.3f);
        EXPECT_NEAR(animation->_background->alpha(), a, 0.02f);
        frames(0.2f);
        EXPECT_EQ(log.back(), "shown");
        EXPECT_FLOAT_EQ(animation->_contentRt->anchoredPosition().y, rest);

        // Bottom hide: back down over 0.4 s on curve A; the logic runs at the end.
        log.clear();
        animation->PlayHide([&] { log.push_back("hide logic"); }, [&] { log.push_back("hidden"); });
        frames(0.2f);
        EXPECT_NEAR(animation->_contentRt->anchoredPosition().y,
                    rest + (-200 - rest) * RewardedPopupAnimation::CurveA().Evaluate(0.5f), 1.0f);
        EXPECT_FLOAT_EQ(animation->_content->alpha(), 0) << "the fade is over at 0.2 s";
        EXPECT_TRUE(log.empty());
        frames(0.25f);
        EXPECT_EQ(log, (std::vector<std::string>{"hide logic", "hidden"}));
        // The bottom hide leaves the content down at its starting place, whereas the centred hide
        // restores its look.
        EXPECT_FLOAT_EQ(animation->_contentRt->anchoredPosition().y, -200);
    }
    // The curves are the two cubic-beziers.
    EXPECT_NEAR(RewardedPopupAnimation::CurveA().Evaluate(0), 0, 1e-4);
    // A curve that ended off 1 would leave the content short of or beyond its target when the
    // tween finishes.
    EXPECT_NEAR(RewardedPopupAnimation::CurveA().Evaluate(1), 1, 1e-4);
    EXPECT_NEAR(RewardedPopupAnimation::CurveB().Evaluate(1), 1, 1e-4);
}

TEST_F(RewardedLayoutTest, ARotationObjectTurnsOncePerCycleWhileEnabled) {
    auto* object = Node("Spinner", nullptr);
    // Added and set up while inactive, so that the cycle time is in place when the component is
    // first enabled.
    object->SetActive(false);
    auto* rotation = object->AddComponent<RotationObject>();
    rotation->_cycleTime = 1;
    // An arbitrary angle, there to show that enabling starts the turn from 0.
    object->transform()->SetLocalRotationZ(33);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(object->transform()->localRotationZ(), 0) << "reset when enabled";
    for (int i = 0; i < 25; ++i) engine::Engine::Frame(0.01f);
    // A quarter of the 1 s cycle turns it by -90 degrees. std::fmod keeps the sign of its first
    // argument, so 720 is added first: (-90 + 720) mod 360 = 270. The further 100 frames make one
    // whole turn and end at the same angle.
    EXPECT_NEAR(std::fmod(object->transform()->localRotationZ() + 720, 360), 270, 1.0f);
    for (int i = 0; i < 100; ++i) engine::Engine::Frame(0.01f);
    EXPECT_NEAR(std::fmod(object->transform()->localRotationZ() + 720, 360), 270, 1.0f) << "it keeps turning";
    object->SetActive(false);
    const float stopped = object->transform()->localRotationZ();
    for (int i = 0; i < 10; ++i) engine::Engine::Frame(0.01f);
    EXPECT_FLOAT_EQ(object->transform()->localRotationZ(), stopped);
}

}  // namespace
}  // namespace rewarded
