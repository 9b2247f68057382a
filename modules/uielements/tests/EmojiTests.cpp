/*
 * Checks the size, face and timing of the emoji element. Initialize takes the data, sizes the
 * bubble and the sub text box, scales the element if asked and puts the face for the given id in
 * place; PlayAnimation then pops the element in, runs the face, calls back and pops out. The
 * timing tests advance in steps that land just before and just after an expected moment. Settings
 * normally come from the elements service, which one test takes away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/Time.hpp"
#include "modules/uielements/UI/Emojis/ZellEmojiElementBase.hpp"
#include "modules/uielements/tests/CompositeTestSupport.hpp"

namespace uielements::testing {
namespace {

class EmojiTest : public CompositeTest {
protected:
    ZellEmojiElementBase* MakeElement() {
        auto* element = Make<ZellEmojiElementBase>(UiElementsCompositeTemplates::EmojiBase);
        element->gameObject()->SetActive(true);
        engine::Engine::Frame(0.01f);
        return element;
    }
    // The area limits the bubble, and fit allows shrinking to the area's height; the other flags
    // stay false in these tests.
    static std::shared_ptr<ZellEmojiData> Data(int id, std::string text, std::string sub = "",
                                               engine::Vector2 area = {500, 1000}, bool fit = false) {
        return std::make_shared<ZellEmojiData>(id, false, std::move(text), std::move(sub), area, false, fit, false);
    }
    static float BubbleWidth(const ZellEmojiElementBase* e) { return e->TextParent->rect().width; }
    static float BubbleHeight(const ZellEmojiElementBase* e) { return e->TextParent->rect().height; }
};

TEST_F(EmojiTest, TheBubbleFitsItsTextWithinTheAreaAndTheMinimum) {
    auto* element = MakeElement();
    // A short text: the bubble is as wide as the text plus 2 + 2 x 20, below the minimum width too.
    element->Initialize(Data(1, "Hi"));
    // A text 15 wide would give a bubble of 15 + 42 = 57, which the minimum of 110 does not widen.
    EXPECT_TRUE(Near(BubbleWidth(element), element->Text->textInfo().textSize.x + 42, 0.05f));
    EXPECT_LT(BubbleWidth(element), 110);
    EXPECT_TRUE(Near(BubbleHeight(element), 54)) << "one line keeps the minimum height";

    // A long text wraps at 500 - 2 x 24 - 2 x 20 and the bubble stays inside the area.
    element->Initialize(
        Data(1, "Wonderful move, you filled the whole sector with the right numbers at the first try!"));
    // 500 - 48 = 452 is the widest bubble, and taking off the padding of 40 leaves 412 for the
    // text, the width measured below.
    EXPECT_LE(BubbleWidth(element), 452 + 0.01f);
    EXPECT_GT(BubbleWidth(element), 300);
    EXPECT_GT(BubbleHeight(element), 54);
    EXPECT_TRUE(Near(BubbleHeight(element), element->Text->GetPreferredValues(412, 0).y + 20, 0.5f));

    // Without an area width the bubble keeps at most its minimum width.
    element->Initialize(Data(1, "Great job, keep going", "", {0, 1000}));
    EXPECT_LE(BubbleWidth(element), 110 + 0.01f);
    EXPECT_TRUE(Near(BubbleHeight(element), 54)) << "measured unbounded, the text counts as one line";
}

TEST_F(EmojiTest, TheSubTextBoxSitsBelowTheBubbleAndTheElementFitsTheAreaHeight) {
    auto* element = MakeElement();
    element->Initialize(Data(2, "Nice!"));
    EXPECT_FALSE(element->SubTextParent->gameObject()->activeSelf());
    // With a one-line bubble the height is 54 + 54 = 108.
    EXPECT_TRUE(Near(element->Rect->rect().height, 54 + BubbleHeight(element)));
    EXPECT_EQ(element->Rect->localScale(), (engine::Vector3{1, 1, 1}));

    element->Initialize(Data(2, "Nice!", "+50 points for an empty hand", {500, 1000}, true));
    ASSERT_TRUE(element->SubTextParent->gameObject()->activeSelf());
    const float sub = element->SubTextParent->rect().height;
    EXPECT_GE(sub, 34);
    // The smallest case is 54 + 54 + 8 + 34 = 150, with 8 as the gap between bubble and box. The
    // area's 1000 is far above that, so nothing shrinks although fit is on.
    const float height = 54 + BubbleHeight(element) + 8 + sub;
    EXPECT_TRUE(Near(element->Rect->rect().height, height));
    // Offsets count upwards, so a box that starts below the top edge has a negative one.
    EXPECT_TRUE(Near(element->SubTextParent->offsetMax().y, -(54 + BubbleHeight(element) + 8)));
    EXPECT_EQ(element->Rect->localScale(), (engine::Vector3{1, 1, 1})) << "an area higher than the element";

    element->Initialize(Data(2, "Nice!", "+50 points for an empty hand", {500, 100}, true));
    // An element 150 high in an area of 100 would be scaled by 100 / 150, about 0.67, in x and y
    // alike.
    const float scale = 100 / element->Rect->rect().height;
    EXPECT_TRUE(Near(element->Rect->localScale().x, scale, 1e-4f));
    EXPECT_TRUE(Near(element->Rect->localScale().y, scale, 1e-4f));
    EXPECT_FLOAT_EQ(element->Rect->localScale().z, 1);
}

TEST_F(EmojiTest, TheInstanceIsKeptForTheSameFaceAndReplacedForAnother) {
    auto* element = MakeElement();
    element->Initialize(Data(3, "Hi"));
    ZellEmojiAnimationBase* first = element->EmojiInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->EmojiId, 3);
    EXPECT_EQ(first->gameObject()->parent(), element->EmojiParent->gameObject());
    element->Initialize(Data(3, "Again"));
    EXPECT_EQ(element->EmojiInstance(), first);
    // The Ref turns false once its object is destroyed, while the raw pointer must not be followed
    // after that.
    engine::Ref<ZellEmojiAnimationBase> old(first);
    element->Initialize(Data(7, "Stars"));
    EXPECT_FALSE(old);
    ASSERT_NE(element->EmojiInstance(), nullptr);
    EXPECT_EQ(element->EmojiInstance()->EmojiId, 7);
    element->Initialize(Data(99, "Nobody"));
    EXPECT_EQ(element->EmojiInstance(), nullptr) << "no template with that id: no face";
}

// Each face's completion comes after the pop-in and its own length, before the pop-out.
TEST_F(EmojiTest, EveryFaceCompletesAfterItsOwnTimeAndThePopOutHidesTheElement) {
    // Seconds per face, indexed by id - 1.
    constexpr std::array<float, 11> kLength{1.2f, 1.05f, 1.3f, 1.4f, 1.5f, 1.4f, 1.2f, 1.5f, 1.2f, 1.8f, 1.75f};
    auto* element = MakeElement();
    for (int id = 1; id <= 11; ++id) {
        element->Initialize(Data(id, "Well done"));
        ASSERT_NE(element->EmojiInstance(), nullptr) << id;
        int completed = 0;
        element->PlayAnimation([&] { ++completed; });
        EXPECT_TRUE(Near(element->Root->localScale().x, 0.5f));
        EXPECT_TRUE(Near(element->CanvasGroup->alpha(), 0));
        // For face 1 this is 0.3 + 1.2 = 1.5: nothing may have completed at 1.47, the callback has
        // run by 1.52 and the element is hidden by 1.82.
        const float at = 0.3f + kLength[static_cast<std::size_t>(id - 1)];
        Advance(at - 0.03f);
        EXPECT_EQ(completed, 0) << "face " << id;
        EXPECT_TRUE(element->gameObject()->activeSelf());
        Advance(0.05f);
        EXPECT_EQ(completed, 1) << "face " << id;
        Advance(0.3f);
        EXPECT_FALSE(element->gameObject()->activeSelf()) << "face " << id;
        EXPECT_TRUE(Near(element->CanvasGroup->alpha(), 0));
        EXPECT_TRUE(Near(element->Root->localScale().x, 0.5f));
    }
}

TEST_F(EmojiTest, ASecondPlayCutsTheFirstAndStartsFromTheSavedPose) {
    auto* element = MakeElement();
    element->Initialize(Data(5, "Perfect"));
    auto* face = dynamic_cast<ZellEmojiAnimation5*>(element->EmojiInstance());
    ASSERT_NE(face, nullptr);
    // The angle is taken before the first play, as the pose to which a new play must return.
    const float hat = face->Hat->localRotationZ();
    element->PlayAnimation(nullptr);
    // 1.7 seconds is just short of the 1.8 at which face 5 completes, so the face is still in its
    // changed pose.
    Advance(0.3f + 1.4f);
    EXPECT_FALSE(Near(face->Hat->localRotationZ(), hat)) << "the hat stays turned";
    EXPECT_TRUE(face->OkHand->gameObject()->activeSelf());
    EXPECT_FALSE(face->Hand->gameObject()->activeSelf());
    int completed = 0;
    // The checks after this call run without advancing time: the reset has to happen inside the
    // call itself.
    element->PlayAnimation([&] { ++completed; });
    EXPECT_TRUE(Near(face->Hat->localRotationZ(), hat));
    EXPECT_FALSE(face->OkHand->gameObject()->activeSelf());
    EXPECT_TRUE(Near(element->Root->localScale().x, 0.5f));
    EXPECT_TRUE(Near(element->CanvasGroup->alpha(), 0));
    Advance(1.0f);
    element->PlayAnimation([&] { completed += 10; });
    // The cut play would have completed 0.8 seconds into this wait, since 1.0 of its 1.8 had
    // passed, and would have made the total 11.
    Advance(0.3f + 1.5f + 0.05f);
    EXPECT_EQ(completed, 10) << "the cut play never completes";

    // The two stars of face 7 turn twice round in opposite directions.
    element->Initialize(Data(7, "Stars"));
    auto* stars = dynamic_cast<ZellEmojiAnimation7*>(element->EmojiInstance());
    ASSERT_NE(stars, nullptr);
    element->PlayAnimation(nullptr);
    Advance(0.3f + 0.6f);
    // Angles past 300 and below -300 show the direction as well as the amount of turning.
    EXPECT_GT(stars->LeftStar->rotationZ(), 300);
    EXPECT_LT(stars->RightStar->rotationZ(), -300);
}

// Without a face the play still pops in and out, and tells its caller when a face would have ended.
TEST_F(EmojiTest, APlayWithoutAFacePopsInAndOutAndStillCompletes) {
    auto* element = MakeElement();
    element->Initialize(Data(42, "Hello"));
    ASSERT_EQ(element->EmojiInstance(), nullptr);
    int completed = 0;
    element->PlayAnimation([&] { ++completed; });
    // Without a face the callback is due when the pop-in of 0.3 ends: not yet at 0.25, but by
    // 0.35.
    Advance(0.25f);
    EXPECT_EQ(completed, 0);
    Advance(0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(element->gameObject()->activeSelf());
    Advance(0.3f);
    EXPECT_FALSE(element->gameObject()->activeSelf());
}

TEST_F(EmojiTest, WithoutTheElementsServiceTheElementStaysUninitialized) {
    // Clearing fill takes the service away, so Initialize finds no settings and creates no face.
    TestProjectContext::fill = nullptr;
    auto* element = MakeElement();
    element->Initialize(Data(1, "Hi"));
    EXPECT_FALSE(element->IsInitialized());
    EXPECT_EQ(element->EmojiInstance(), nullptr);
    // Given the settings directly it works.
    element->Initialize(Data(1, "Hi"), elements->Settings()->Emojis);
    EXPECT_TRUE(element->IsInitialized());
    EXPECT_NE(element->EmojiInstance(), nullptr);
}

}  // namespace
}  // namespace uielements::testing
