/*
 * Checks the component that plays named clips on a game object, one clip at a time. The fixture
 * registers two clips under names, each a builder that returns a fresh sequence for the object it
 * is given. A test starts them by name, advances the engine in steps of 0.125 s and judges the
 * outcome by the object's x and by the journal, where a clip leaves its name when it runs to its
 * end.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/tween/ClipPlayer.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/tests/TweenFixture.hpp"

namespace engine::testing {
namespace {

class ClipPlayerTest : public TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        // Moves the object one unit right over a second, then writes its name in the journal.
        for (const char* name : {"ClipA", "ClipB"})
            ClipPlayer::RegisterClip(name, [this, name](GameObject& target) {
                auto sequence = Tweens::Sequence();
                // The end is worked out when the builder runs: a clip started at x = 0.5 heads for
                // 1.5.
                sequence.Append(DOLocalMoveX(target.transform(), target.transform()->localPosition().x + 1, 1.0f)
                                    .SetEase(Ease::Linear));
                sequence.AppendCallback(Note(name));
                return sequence;
            });
        object = GameObject::Create("box");
        player = object->AddComponent<ClipPlayer>();
    }
    // The builders capture this fixture, so they are unregistered before it goes away.
    void TearDown() override {
        ClipPlayer::UnregisterClip("ClipA");
        ClipPlayer::UnregisterClip("ClipB");
        TweenTest::TearDown();
    }
    float X() const { return object->transform()->localPosition().x; }

    GameObject* object = nullptr;
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, AClipPlaysOnItsObjectAndTheNextOneStopsItWhereItStands) {
    ASSERT_TRUE(player->Play("ClipA"));
    EXPECT_EQ(player->CurrentClip(), "ClipA");
    Step(4);  // half a second
    // The tolerance is a little over one step's travel, 0.125.
    EXPECT_NEAR(X(), 0.5f, 0.15f);
    ASSERT_TRUE(player->Play("ClipB"));
    const float stoppedAt = X();
    Step(8);
    Step(1);
    EXPECT_NEAR(X(), stoppedAt + 1, 1e-4f) << "the second clip starts from where the first stopped";
    EXPECT_EQ(journal, std::vector<std::string>{"ClipB"}) << "the stopped clip never completes";
    EXPECT_EQ(player->CurrentClip(), "");
}

TEST_F(ClipPlayerTest, AnUnknownNameLeavesTheRunningClipAndADestroyedObjectStopsIt) {
    EXPECT_FALSE(player->Play("NoSuchClip"));
    ASSERT_TRUE(player->Play("ClipA"));
    EXPECT_FALSE(player->Play("NoSuchClip"));
    EXPECT_EQ(player->CurrentClip(), "ClipA");
    engine::Destroy(object);
    // Ten steps are 1.25 s, long enough for a clip still running to write its name.
    Step(10);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace engine::testing
