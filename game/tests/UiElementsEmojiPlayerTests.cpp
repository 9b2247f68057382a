/*
 * Exercises the emoji player with the fixture's canvas and clock. A player given a container
 * builds one emoji element on it, plays data through that element and runs the caller's callback
 * when the time passed to Advance reaches the emoji's end. When nothing can be shown the callback
 * runs inside Play itself, so a caller waiting on it is not held up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ModulesImplementation/Ads/UiElementsEmojiPlayer.hpp"
#include "modules/uielements/tests/CompositeTestSupport.hpp"

namespace {

class UiElementsEmojiPlayerTest : public uielements::testing::CompositeTest {
protected:
    engine::RectTransform* Container() {
        auto* container = engine::GameObject::Create("EmojiContainer", canvas)->AddComponent<engine::RectTransform>();
        container->SetSizeDelta({320, 320});
        return container;
    }
    // Only the id and the text vary between tests; the id comes back as EmojiId and the text in
    // the element's label.
    static std::shared_ptr<uielements::ZellEmojiData> Data(int id, std::string text) {
        return std::make_shared<uielements::ZellEmojiData>(id, false, std::move(text), std::string(),
                                                           engine::Vector2{320, 0}, true, false, true);
    }
};

TEST_F(UiElementsEmojiPlayerTest, PlaysTheElementsEmojiInItsContainerAndReportsItsEnd) {
    engine::RectTransform* container = Container();
    game::UiElementsEmojiPlayer player(container);
    EXPECT_EQ(player.ContainerWidth(), 320);
    // Counts callback runs rather than setting a flag, so a second call for one Play would show
    // up.
    int finished = 0;
    player.Play(Data(4, "Great move!"), [&] { ++finished; });
    uielements::ZellEmojiElementBase* emoji = player.BaseEmoji();
    ASSERT_NE(emoji, nullptr);
    EXPECT_EQ(emoji->gameObject()->parent(), container->gameObject());
    ASSERT_NE(emoji->EmojiInstance(), nullptr);
    EXPECT_EQ(emoji->EmojiInstance()->EmojiId, 4);
    EXPECT_EQ(emoji->Text->text(), "Great move!");
    Advance(0.1f);
    EXPECT_TRUE(emoji->gameObject()->activeSelf()) << "shown while it plays";
    EXPECT_EQ(finished, 0);
    Advance(10);
    EXPECT_EQ(finished, 1);

    // The same element serves the next emoji.
    player.Play(Data(6, "Nice!"), [&] { ++finished; });
    EXPECT_EQ(player.BaseEmoji(), emoji);
    EXPECT_EQ(emoji->EmojiInstance()->EmojiId, 6);
    Advance(10);
    EXPECT_EQ(finished, 2);
}

TEST_F(UiElementsEmojiPlayerTest, WithNothingToShowTheCallerDoesNotWait) {
    int finished = 0;
    game::UiElementsEmojiPlayer noContainer(nullptr, elements);
    // Advance is not called in this test, so the count can only rise if Play invokes the callback
    // before it returns.
    noContainer.Play(Data(3, "Hi"), [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(noContainer.ContainerWidth(), 0);

    auto settings = std::make_shared<uielements::UiElementsControllerAssetSettings>();
    settings->Emojis.BaseEmojiTemplate = "NoSuchTemplate";
    game::UiElementsEmojiPlayer noTemplate(Container(), std::make_shared<uielements::UiElementsController>(settings));
    noTemplate.Play(Data(3, "Hi"), [&] { ++finished; });
    EXPECT_EQ(finished, 2);
    // The base emoji stays null when its template cannot be found, so callers of BaseEmoji have to
    // expect null.
    EXPECT_EQ(noTemplate.BaseEmoji(), nullptr);
}

}  // namespace
