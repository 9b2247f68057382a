/*
 * Starts tweens through the DO... shortcuts on transforms and small fake components, advances
 * frames with the fixture's Step, and compares the values that end up on the targets. The expected
 * numbers rest on Step's default frame of 0.125 s, so Step(4) is half of a one-second tween. Where
 * a test expects an exact value part way, it sets Ease::Linear first, because another curve could
 * be elsewhere at that moment; tests that look at the end value can leave the ease alone. Start
 * values are put on the targets before the first Step, since the tweens run from them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/tests/TweenFixture.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// A colour type of the tests' own, so the colour shortcuts have to work on its r, g, b and a
// rather than on one fixed class. The defaulted comparison is exact in all four channels, with no
// tolerance.
struct TestColor {
    float r, g, b, a;
    friend bool operator==(const TestColor&, const TestColor&) = default;
};

// Stand-ins for the UI's components, shaped as the shortcuts expect.
class FakeCanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }

private:
    float alpha_ = 1;
};

class FakeGraphic : public Component {
public:
    TestColor color() const { return color_; }
    void SetColor(TestColor color) { color_ = color; }

private:
    // Four different channel values, so a shortcut that swaps or overwrites a channel ends on a
    // visibly different colour.
    TestColor color_{0.2f, 0.4f, 0.6f, 1};
};

class FakeImage : public FakeGraphic {
public:
    float fillAmount() const { return fill_; }
    void SetFillAmount(float fill) { fill_ = fill; }

private:
    float fill_ = 0;
};

// Checked at compile time: having an alpha pair must not make a type count as a colour target, or
// the two ways of fading could both apply to it.
static_assert(AlphaTarget<FakeCanvasGroup> && !ColorTarget<FakeCanvasGroup>);
static_assert(ColorTarget<FakeGraphic> && FillTarget<FakeImage>);

using ShortcutTest = TweenTest;

TEST_F(ShortcutTest, FadesChangeOnlyTheAlphaAndColoursChangeEveryChannel) {
    GameObject* go = GameObject::Create("ui");
    auto* group = go->AddComponent<FakeCanvasGroup>();
    auto* faded = go->AddComponent<FakeGraphic>();
    auto* tinted = go->AddComponent<FakeGraphic>();
    auto* image = go->AddComponent<FakeImage>();
    DOFade(group, 0, 1).SetEase(Ease::Linear);
    DOFade(faded, 0, 1).SetEase(Ease::Linear);
    DOColor(tinted, TestColor{1, 0, 1, 0}, 1).SetEase(Ease::Linear);
    DOFillAmount(image, 1, 1).SetEase(Ease::Linear);
    Step(4);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_EQ(faded->color(), (TestColor{0.2f, 0.4f, 0.6f, 0.5f}));
    // Half way in each channel: red goes 0.2 + (1 - 0.2) / 2 = 0.6, green 0.4 - 0.4 / 2 = 0.2,
    // blue 0.6 + 0.4 / 2 = 0.8, and alpha 1 to 0.5.
    EXPECT_EQ(tinted->color(), (TestColor{0.6f, 0.2f, 0.8f, 0.5f}));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
}

TEST_F(ShortcutTest, AnyObjectOfTheRightShapeCanBeFaded) {
    // Overlay is no Component, so the shortcut has nothing but alpha() and SetAlpha() to work
    // with. The tween is given a pointer to a local variable, which therefore has to live until
    // the fade ends; two frames of 0.125 s finish it inside the test.
    struct Overlay {
        float value = 1;
        float alpha() const { return value; }
        void SetAlpha(float a) { value = a; }
    } overlay;
    DOFade(&overlay, 0, 0.25f);
    Step(2);
    EXPECT_EQ(overlay.value, 0);
}

TEST_F(ShortcutTest, MovesScalesAndAnchorsReachTheirTargets) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    GameObject* child = GameObject::Create("child", parent);
    GameObject* panel = GameObject::Create("panel");
    auto* rect = panel->AddComponent<RectTransform>();

    // Tweens update in the order they were made: the parent's scale first, then the world move
    // that lands the child on its target whatever the parent became.
    DOScale(parent->transform(), 2, 0.5f);
    // Made after the parent's scale on purpose: run the other way round, the scale would carry the
    // child off its world target again in the same frame.
    DOMove(child->transform(), {20, 5, 0}, 0.5f);
    DOAnchorPos(rect, {30, -40}, 0.5f);
    DOSizeDelta(rect, {200, 50}, 0.5f);
    Step(4);
    EXPECT_EQ(parent->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(child->transform()->position(), (Vector3{20, 5, 0}));
    // The parent stands at x = 10 with scale 2, so the local position is (20 - 10) / 2 = 5 and 5 /
    // 2 = 2.5.
    EXPECT_EQ(child->transform()->localPosition(), (Vector3{5, 2.5f, 0}));  // under the doubled parent
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{30, -40}));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{200, 50}));
}

TEST_F(ShortcutTest, SingleAxisShortcutsLeaveTheOtherAxesAlone) {
    GameObject* go = GameObject::Create("go");
    Transform* t = go->transform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalScale({1, 1, 1});
    auto* rect = GameObject::Create("rect")->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({7, 8});
    // This tween and the next write the same position in the same frames, one its y and the other
    // its x. Each has to keep the axis it does not own as it finds it; writing back a whole vector
    // remembered from the start would undo the other's move. With no parent, world x and local x
    // are the same.
    DOLocalMoveY(t, 12, 0.25f);
    DOMoveX(t, -1, 0.25f);
    DOScaleY(t, 3, 0.25f);
    DOAnchorPosX(rect, 0, 0.25f);
    Step(2);
    EXPECT_EQ(t->localPosition(), (Vector3{-1, 12, 3}));
    EXPECT_EQ(t->localScale(), (Vector3{1, 3, 1}));
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, 8}));
}

TEST_F(ShortcutTest, RotationsTurnTheWorldOrTheLocalAngle) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalRotationZ(90);
    GameObject* world = GameObject::Create("world", parent);
    GameObject* local = GameObject::Create("local", parent);
    local->transform()->SetLocalRotationZ(350);
    DORotate(world->transform(), 180, 0.5f);
    DOLocalRotate(local->transform(), 10, 0.5f).SetEase(Ease::Linear);
    Step(2);
    // From 350 to 10 the short way is 20 degrees upward, so half of it is 350 + 10 = 360. The
    // angle is not wrapped while the tween runs, but the end value is the 10 that was asked for,
    // not 370.
    EXPECT_FLOAT_EQ(local->transform()->localRotationZ(), 360);  // the short way, through 360
    Step(2);
    EXPECT_FLOAT_EQ(world->transform()->rotationZ(), 180);
    // The parent is turned by 90, so a world angle of 180 leaves 180 - 90 = 90 for the local one.
    EXPECT_FLOAT_EQ(world->transform()->localRotationZ(), 90);
    EXPECT_FLOAT_EQ(local->transform()->localRotationZ(), 10);
}

TEST_F(ShortcutTest, APunchSwingsTowardItsDirectionAndComesBackToRest) {
    Transform* t = GameObject::Create("go")->transform();
    t->SetLocalPosition({5, 5, 0});
    Transform* stiff = GameObject::Create("stiff")->transform();
    DOPunchPosition(t, {10, 0, 0}, 1, 4, 1).SetEase(Ease::Linear);
    // Same punch with the last argument, the elasticity, at 0 instead of 1. This transform starts
    // at the origin, so its x is already the offset, while the other one needs its starting 5
    // taken off.
    DOPunchPosition(stiff, {10, 0, 0}, 1, 4, 0).SetEase(Ease::Linear);
    float furthest = 0, lowest = 0, lowestStiff = 0;
    // 63 of the 64 frames that make up the second, so the extremes are gathered while the punch is
    // still running. The frame length 1/64 is exact in binary, and the 64th frame below lands
    // exactly on the end.
    for (int i = 0; i < 63; ++i) {
        Step(1, 1.0f / 64);
        furthest = std::max(furthest, t->localPosition().x - 5);
        lowest = std::min(lowest, t->localPosition().x - 5);
        lowestStiff = std::min(lowestStiff, stiff->localPosition().x);
        EXPECT_FLOAT_EQ(t->localPosition().y, 5);
    }
    EXPECT_GT(furthest, 5);     // most of the punch at the first swing
    EXPECT_LT(lowest, -1);      // elastic: swings back past the start
    EXPECT_GE(lowestStiff, 0);  // no elasticity: never past it
    Step(1, 1.0f / 64);
    EXPECT_EQ(t->localPosition(), (Vector3{5, 5, 0}));
    EXPECT_EQ(stiff->localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(ShortcutTest, AShakeStaysWithinItsStrengthEndsAtRestAndRepeatsWithTheSeed) {
    // Builds the whole scene anew for each seed, so the runs differ in nothing but the random
    // numbers. The seed is set before the shake is made, as numbers drawn earlier would not depend
    // on it.
    auto run = [&](std::uint32_t seed) {
        Engine::Reset();
        Random::InitState(seed);
        Transform* t = GameObject::Create("go")->transform();
        // The z strength of 9 is there to show that it has no effect: the loop below expects z to
        // stay 0.
        DOShakePosition(t, 1, Vector3{4, 2, 9}, 10, 90, true).SetEase(Ease::Linear);
        std::vector<Vector3> path;
        for (int i = 0; i < 16; ++i) {
            Step(1, 1.0f / 16);
            path.push_back(t->localPosition());
        }
        return path;
    };
    const std::vector<Vector3> first = run(7);
    // The last sample is left out because it is the rest position, which is checked on its own.
    // The small excess in the limits leaves room for float rounding.
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
        EXPECT_LE(std::fabs(first[i].x), 4.0001f);
        EXPECT_LE(std::fabs(first[i].y), 2.0001f);
        EXPECT_EQ(first[i].z, 0);
    }
    EXPECT_EQ(first.back(), (Vector3{0, 0, 0}));
    // Fading out: the late offsets are smaller than the early ones.
    EXPECT_LT(std::hypot(first[14].x, first[14].y),
              std::max(std::hypot(first[1].x, first[1].y), std::hypot(first[2].x, first[2].y)));
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ShortcutTest, RotationAndScaleShakesComeBackToRest) {
    Transform* t = GameObject::Create("go")->transform();
    t->SetLocalRotationZ(30);
    DOShakeRotation(t, 0.5f, 20);
    DOShakeScale(t, 0.5f, 0.5f);
    Step(2);
    // Half way through the half second the shake must have moved the angle; without this check a
    // shake that does nothing would pass the test.
    EXPECT_NE(t->localRotationZ(), 30);
    Step(2);
    EXPECT_FLOAT_EQ(t->localRotationZ(), 30);
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(ShortcutTest, ALinearPathMovesThroughItsPointsAtAnEvenSpeed) {
    Transform* t = GameObject::Create("go")->transform();
    const Vector3 points[] = {{10, 0, 0}, {10, 10, 0}};
    // The path begins where the transform stands, at the origin, so it has two legs of 10 units.
    // 20 units in 2 s make 10 units a second, or 5 for every Step(4), and the corner is reached at
    // exactly half time.
    DOPath(t, points, 2, PathType::Linear).SetEase(Ease::Linear);
    Step(4);
    EXPECT_EQ(t->position(), (Vector3{5, 0, 0}));
    Step(4);
    EXPECT_EQ(t->position(), (Vector3{10, 0, 0}));
    Step(4);
    EXPECT_EQ(t->position(), (Vector3{10, 5, 0}));
    Step(4);
    EXPECT_EQ(t->position(), (Vector3{10, 10, 0}));
}

TEST_F(ShortcutTest, CurvedPathsPassThroughTheirPointsOrFollowTheirControls) {
    Transform* round = GameObject::Create("round")->transform();
    Transform* bezier = GameObject::Create("bezier")->transform();
    bezier->SetLocalPosition({0, 0, 0});
    const Vector3 through[] = {{10, 10, 0}, {20, 0, 0}};
    // One segment to (10, 0) with controls (0, 10) near the start and (10, 10) near the end.
    const Vector3 controls[] = {{10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
    DOLocalPath(round, through, 1, PathType::CatmullRom, 20).SetEase(Ease::Linear);
    DOPath(bezier, controls, 1, PathType::CubicBezier, 20).SetEase(Ease::Linear);
    Step(4);  // half way along both symmetric curves
    EXPECT_NEAR(round->localPosition().x, 10, 0.05f);
    EXPECT_NEAR(round->localPosition().y, 10, 0.05f);
    // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8: x = (3 * 10 + 10) / 8 = 5 and y = (3
    // * 10 + 3 * 10) / 8 = 7.5. The tolerance covers the curve being measured in short pieces.
    EXPECT_NEAR(bezier->position().x, 5, 0.05f);
    EXPECT_NEAR(bezier->position().y, 7.5f, 0.05f);
    Step(4);
    EXPECT_EQ(round->localPosition(), (Vector3{20, 0, 0}));
    EXPECT_EQ(bezier->position(), (Vector3{10, 0, 0}));
}

TEST_F(ShortcutTest, BadPathsAndMissingTargetsAreRefused) {
    Transform* t = GameObject::Create("go")->transform();
    const Vector3 two[] = {{1, 0, 0}, {2, 0, 0}};
    EXPECT_THROW(DOPath(t, {}, 1), base::ArgumentException);
    // A cubic segment takes three entries, its end point and two controls, so two entries cannot
    // form one.
    EXPECT_THROW(DOPath(t, two, 1, PathType::CubicBezier), base::ArgumentException);
    EXPECT_THROW(DOMove(nullptr, {}, 1), base::ArgumentNullException);
    // The cast names the component type, which a bare nullptr could not supply.
    EXPECT_THROW(DOFade(static_cast<FakeCanvasGroup*>(nullptr), 0, 1), base::ArgumentNullException);
}

TEST_F(ShortcutTest, AShortcutTweenDiesWithItsTargetAndIsFoundByIt) {
    GameObject* go = GameObject::Create("ui");
    auto* graphic = go->AddComponent<FakeGraphic>();
    auto* group = go->AddComponent<FakeCanvasGroup>();
    Tween fade = DOFade(graphic, 0, 1).OnKill(Note("fade kill")).OnComplete(Note("fade complete"));
    Tween groupFade = DOFade(group, 0, 1).OnKill(Note("group kill"));
    Tween move = DOMove(go->transform(), {1, 1, 0}, 1);
    Step(1);
    EXPECT_TRUE(Tweens::IsTweening(static_cast<Component*>(graphic)));  // the target, by any of its types
    EXPECT_EQ(Tweens::Kill(group), 1);
    DestroyImmediate(graphic);
    Step(1);
    // Both tweens report their kill, in the order they went, and the missing "fade complete" shows
    // that losing the target does not count as finishing.
    EXPECT_THAT(journal, ElementsAre("group kill", "fade kill"));
    EXPECT_FALSE(fade.IsActive());
    // The move belongs to the transform, which is still there; destroying one component ends the
    // tweens on that component, not those of its neighbours.
    EXPECT_TRUE(move.IsActive());
    EXPECT_EQ(Tweens::Kill(go->transform()), 1);
}

TEST_F(ShortcutTest, ShortcutsPlaceInSequences) {
    GameObject* go = GameObject::Create("popup");
    Transform* t = go->transform();
    auto* group = go->AddComponent<FakeCanvasGroup>();
    group->SetAlpha(0);
    t->SetLocalScale({0.5f, 0.5f, 0});
    Sequence show = Tweens::Sequence().SetId(go).SetLink(go);
    // The timeline is 0 to 0.25 s for scale and fade-in together, a pause up to 0.5 s, and the
    // fade-out up to 0.75 s, six frames in all.
    show.Append(DOScale(t, 1, 0.25f))
        .Join(DOFade(group, 1, 0.25f))
        .AppendInterval(0.25f)
        .Append(DOFade(group, 0, 0.25f));
    Step(2);
    // The z scale started at 0 and is 1 now, so a scale given as one number drives all three axes.
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(group->alpha(), 1);
    Step(4);
    EXPECT_EQ(group->alpha(), 0);
    // Once its last part is done the sequence ends by itself, with no call to Kill.
    EXPECT_FALSE(show.IsActive());
}

}  // namespace
}  // namespace engine::testing
