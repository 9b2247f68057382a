/*
 * Follows a medal image from the awards manager to the tournaments code and back, checking the
 * manager's use count on the way. The first test calls the awards sub-controller directly, the
 * second goes through the callbacks it connects to the popup settings. Sprites arrive by callback,
 * so the tests run the loop with RunUntil before they look at a result. A delivered sprite has to
 * be handed back once per load before its count returns to zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "modules/awards/tests/AwardsManagerTestKit.hpp"
#include "modules/tournaments/SubController/TournamentsAwardsController.hpp"
#include "modules/tournaments/UI/TournamentsPopUpHandlers.hpp"

namespace tournaments {
namespace {

// The awards manager over its loopback service with the shipped catalog.
class TournamentsMedalImagesTest : public awards::testing::AwardsManagerTest {
protected:
    void SetUp() override {
        AwardsManagerTest::SetUp();
        NoUserId();
        StartWithCatalog();
    }
    std::shared_ptr<awards::AwardsManager> Shared() {
        // Aliasing an empty shared_ptr gives a pointer that owns nothing, so dropping the last
        // copy does not delete the manager, which stays with the fixture. It must not be used
        // after the fixture's manager is gone, and a weak_ptr made from it could not be locked.
        return std::shared_ptr<awards::AwardsManager>(std::shared_ptr<void>(), manager.get());
    }
};

TEST_F(TournamentsMedalImagesTest, AMedalImageIsSharedThroughTheAwardsManagerAndReleased) {
    TournamentsAwardsController medals(Shared());
    std::vector<awards::SpritePtr> got;
    for (int i = 0; i < 2; ++i)
        medals.LoadMedalSprite(2000, awards::AwardResourceType::Thumbnail,
                               [&](const awards::SpritePtr& sprite) { got.push_back(sprite); });
    ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->name(), "events/2000/thumbnail");
    // Two loads deliver the same object but count as two uses, so two unloads are needed.
    EXPECT_EQ(manager->SpriteUseCount(got[0]), 2);
    medals.UnloadMedalSprite(got[0]);
    medals.UnloadMedalSprite(got[1]);
    medals.UnloadMedalSprite(nullptr);
    // The vector still holds both pointers here, so the manager's count is separate from the
    // shared_ptr's own.
    EXPECT_EQ(manager->SpriteUseCount(got[0]), 0);

    // An unknown medal calls nothing back; nothing happens without an awards manager.
    int unknown = 0;
    medals.LoadMedalSprite(987'654, awards::AwardResourceType::Thumbnail, [&](const awards::SpritePtr&) { ++unknown; });
    TournamentsAwardsController none(nullptr);
    none.LoadMedalSprite(2000, awards::AwardResourceType::Thumbnail, [&](const awards::SpritePtr&) { ++unknown; });
    none.UnloadMedalSprite(got[0]);
    // The condition never holds, so the loop runs to its limit and a late callback would have the
    // chance to arrive and be counted.
    RunUntil([] { return false; }, 30);
    EXPECT_EQ(unknown, 0);
}

// The finish popup's pages take their thumbnails from the awards sub-controller and hand them
// back to it; once the sub-controller is gone, nothing is asked.
TEST_F(TournamentsMedalImagesTest, TheMedalsPopupLoadsThumbnailsThroughTheAwardsSubController) {
    auto medals = std::make_shared<TournamentsAwardsController>(Shared());
    TournamentMedalsPopUpSettings popup;
    TournamentsPopupHelper::ConnectMedalImages(popup, medals);
    ASSERT_TRUE(popup.LoadMedal && popup.UnloadMedal);
    std::shared_ptr<engine::Sprite> got;
    popup.LoadMedal(2008, [&](std::shared_ptr<engine::Sprite> sprite) { got = std::move(sprite); });
    ASSERT_TRUE(RunUntil([&] { return got != nullptr; }));
    EXPECT_EQ(got->name(), "events/2008/thumbnail");
    EXPECT_EQ(manager->SpriteUseCount(got), 1);
    popup.UnloadMedal(got);
    EXPECT_EQ(manager->SpriteUseCount(got), 0);

    // The popup's callbacks remain set after this. If they kept the sub-controller alive, the load
    // of 2000 below would deliver a sprite and be counted.
    medals.reset();
    int called = 0;
    popup.LoadMedal(2000, [&](std::shared_ptr<engine::Sprite>) { ++called; });
    RunUntil([] { return false; }, 30);
    EXPECT_EQ(called, 0);
    TournamentMedalsPopUpSettings none;
    TournamentsPopupHelper::ConnectMedalImages(none, nullptr);
    // Without a sub-controller the callback stays unset, so a popup has to test it before calling.
    EXPECT_FALSE(none.LoadMedal);
}

}  // namespace
}  // namespace tournaments
