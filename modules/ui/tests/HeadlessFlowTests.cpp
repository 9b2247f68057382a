/*
 * Plays one whole user flow against the real windows manager, from menu to game to pause popup and
 * back, using simulated clicks and back presses. Code-built templates stand behind the views, the
 * manager creates windows from them, and the driver's clicks reach a button only if nothing covers
 * it. After each action the test compares the stack of types, the top window's id and which views
 * are active.
 */
#include <gmock/gmock.h>

#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/ui/tests/UiTestSupport.hpp"

namespace ui::testing {
namespace {

using ::testing::ElementsAre;

class MenuView : public TestView {};
class GameView : public TestView {
public:
    engine::Button* pause = nullptr;
};
class PauseView : public TestView {};

class MenuWindow : public NotingController<MenuView> {
public:
    std::string Name() const override { return "Menu"; }
};
class PauseWindow : public NotingController<PauseView> {
public:
    std::string Name() const override { return "Pause"; }
};
// Its pause button opens the pause popup while the game window takes input.
class GameWindow : public NotingController<GameView> {
public:
    std::string Name() const override { return "Game"; }

protected:
    void OnSubscribe() override {
        NotingController::OnSubscribe();
        // Connected on subscribe and cut on unsubscribe, so the button works only while the game
        // window takes input. Reading `pause` here relies on the template having set it before the
        // window is subscribed.
        click_ = View()->pause->onClick.Connect([this] { Manager()->Open<PauseWindow>(true); });
    }
    void OnUnsubscribe() override {
        NotingController::OnUnsubscribe();
        click_.Disconnect();
    }

private:
    base::ScopedConnection click_;
};

// A full-screen window with a backdrop that takes touches, so lower windows cannot be hit.
template <class TView>
TView* BuildWindow(const std::string& name) {
    auto* root = MakeWindowRoot(name, false);
    root->AddComponent<engine::Image>();
    return root->AddComponent<TView>();
}

class HeadlessFlowTest : public WindowsFixture {
protected:
    void SetUp() override {
        WindowsFixture::SetUp();
        engine::Resources::RegisterTemplate("MenuWindow",
                                            [] { return BuildWindow<MenuView>("MenuWindow")->gameObject(); });
        engine::Resources::RegisterTemplate("PauseWindow",
                                            [] { return BuildWindow<PauseView>("PauseWindow")->gameObject(); });
        // The button needs a rect with a size and an Image of its own, as the backdrop does, to be
        // something a click can land on. Its path from the root, GameWindow/Pause, is what the
        // test clicks.
        engine::Resources::RegisterTemplate("GameWindow", [] {
            auto* view = BuildWindow<GameView>("GameWindow");
            auto* button = engine::GameObject::Create("Pause", view->gameObject());
            auto* rect = button->AddComponent<engine::RectTransform>();
            rect->SetSizeDelta({200, 120});
            button->AddComponent<engine::Image>();
            view->pause = button->AddComponent<engine::Button>();
            return view->gameObject();
        });
        // These names must match the ones registered above, since each entry ties a view type to
        // the template that builds it.
        game.Phone().Windows = {WindowTemplate::Of<MenuView>("MenuWindow"), WindowTemplate::Of<GameView>("GameWindow"),
                                WindowTemplate::Of<PauseView>("PauseWindow")};
        manager->Initialize(std::vector<UiSceneSettingsBase*>{&game}, device, localization);
    }

    std::vector<std::string> Stack() const {
        std::vector<std::string> ids;
        // Gives the names of the controller types, bottom first, which differ from the ids TopId
        // returns: GameWindow here, Game there.
        for (auto type : manager->Stack()->Types()) ids.push_back(type.ShortName());
        return ids;
    }

    template <class T>
    bool Visible() {
        // Looks at the whole parent chain, so a view under an inactive parent counts as hidden
        // too.
        return manager->GetController<T>()->GetView()->activeInHierarchy();
    }

    UiSceneSettings game;
    engine::UiTestDriver driver;
};

TEST_F(HeadlessFlowTest, ClickingOpensAPopupAndTwoBackPressesUnwindTheStack) {
    manager->Open<MenuWindow>(false);
    driver.Step();
    EXPECT_THAT(Stack(), ElementsAre("MenuWindow"));
    manager->Open<GameWindow>(false);
    driver.Step();
    EXPECT_THAT(Stack(), ElementsAre("MenuWindow", "GameWindow"));
    EXPECT_EQ(TopId(), "Game");
    EXPECT_FALSE(Visible<MenuWindow>());

    ASSERT_TRUE(driver.Click("GameWindow/Pause"));
    EXPECT_THAT(Stack(), ElementsAre("MenuWindow", "GameWindow", "PauseWindow"));
    EXPECT_TRUE(manager->IsTopPopup());
    EXPECT_TRUE(Visible<GameWindow>()) << "visible under the popup";
    EXPECT_FALSE(driver.Click("GameWindow/Pause")) << "the popup covers the game";

    driver.Back();
    driver.Step();
    EXPECT_THAT(Stack(), ElementsAre("MenuWindow", "GameWindow"));
    EXPECT_EQ(TopId(), "Game");
    // Being on top is not enough: the game must also have its input back after the popup closes.
    EXPECT_TRUE(manager->GetTop() && manager->GetTop()->IsSubscribed());
    EXPECT_FALSE(Visible<PauseWindow>());

    driver.Back();
    driver.Step();
    EXPECT_THAT(Stack(), ElementsAre("MenuWindow"));
    EXPECT_EQ(TopId(), "Menu");
    EXPECT_TRUE(Visible<MenuWindow>());
    EXPECT_FALSE(Visible<GameWindow>());

    // The menu has no button, so this click lands on its backdrop. It succeeds only if neither
    // closed window still covers the menu.
    ASSERT_TRUE(driver.Click("MenuWindow")) << "the menu takes touches again";
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace ui::testing
