/*
 * Runs the popup and the loading screens in a window manager, driving them with clicks, the back
 * key and fixed frames. WindowsTest adds to ElementsTest a safe area, a device, a UI root and a
 * plain page that lies under the tested window. Button and closing actions write into a journal or
 * a local list, so the tests can check which ones ran, how often and in what order. Most steps
 * advance time by an exact amount, because the popup accepts input only after its pop-in and
 * leaves only after its pop-out. A last test renders the popup over the page and reads pixels
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/tests/UiTestSupport.hpp"
#include "modules/uielements/Templates/UiElementsTemplates.hpp"
#include "modules/uielements/UI/Windows/LoadingScreens/LoadingScreens.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace uielements::testing {
namespace {

// Carries no behaviour of its own; the page is there to be the window left on top once the tested
// one closes.
class PageView : public ui::AbstractWindowView {
protected:
    void OnUnsubscribe() override {}
};
class PageWindow : public ui::AbstractWindowController<PageView> {
public:
    // The id the tests expect from TopId() after a popup or loading screen has gone.
    std::string ScreenId() const override { return "page"; }

protected:
    void OnSubscribe() override {}
};

// A page that looks like one: a themed background, a title bar and a grid of tiles.
engine::GameObject* BuildPage() {
    auto* root = engine::GameObject::Create("Page");
    auto* rect = root->AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with a zero size delta make the page fill its parent at any
    // resolution.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto* background = root->AddComponent<engine::Image>();
    auto* themed = root->AddComponent<themes::ThemedColorCommon>();
    // The screenshot test looks up the same key to know how bright the page would be without the
    // backdrop.
    themed->SetKey("Background2");
    themed->SetGraphic(background);
    auto* bar = engine::GameObject::Create("Bar", root);
    auto* barRect = bar->AddComponent<engine::RectTransform>();
    barRect->SetAnchorMin({0, 1});
    barRect->SetAnchorMax({1, 1});
    // With the pivot on the upper edge the 220 tall bar hangs down from the top of the page.
    barRect->SetPivot({0.5f, 1});
    barRect->SetSizeDelta({0, 220});
    bar->AddComponent<engine::Image>()->SetColor({0, 0.48f, 1, 1});
    auto* grid = engine::GameObject::Create("Grid", root);
    auto* gridRect = grid->AddComponent<engine::RectTransform>();
    // Exactly three cells and two gaps: 3 x 280 + 2 x 30 = 900, so the nine tiles form a 3 x 3
    // square.
    gridRect->SetSizeDelta({900, 900});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({280, 280});
    layout->SetSpacing({30, 30});
    auto tile = engine::SpriteFactory::RoundedRect(64, 64, 20, engine::Color::White());
    for (int i = 0; i < 9; ++i) {
        auto* cell = engine::GameObject::Create("Tile" + std::to_string(i), grid);
        cell->AddComponent<engine::RectTransform>();
        auto* image = cell->AddComponent<engine::Image>();
        image->SetSprite(tile);
        // Slicing keeps the corners at their size while the 64 pixel sprite is stretched over a
        // 280 cell.
        image->SetType(engine::Image::Type::Sliced);
        image->SetColor(i % 2 ? engine::Color{1, 0.58f, 0, 1} : engine::Color{0.2f, 0.78f, 0.35f, 1});
    }
    root->AddComponent<PageView>();
    return root;
}

// The element windows in a real window manager, on a phone unless a test turns it into a tablet.
class WindowsTest : public ElementsTest {
protected:
    void SetUp() override {
        // Must come first: it creates the languages used below, and its Clean resets ScreenUtils,
        // which would drop a safe area detector set earlier.
        ElementsTest::SetUp();
        engine::android::JavaHosts::Reset();
        safeArea = std::make_shared<ui::testing::FixedSafeArea>();
        core::ScreenUtils::SetSafeAreaDetector(safeArea);
        languages->texts["en"]["restart_title"] = "Restart the match?";
        languages->texts["en"]["restart_text"] = "Your tiles and score in this match will be lost.";
        UiElementsTemplates::Register(settings);
        // The same builder serves both devices, so only the element windows differ between phone
        // and tablet.
        ui::RegisterWindow<PageView>(settings, {.phone = BuildPage, .tablet = BuildPage, .phoneName = "Page"});

        device = std::make_shared<ui::testing::FixedDevice>();
        listener = std::make_shared<ui::testing::FakeLocalization>();
        // The root gets the address of settings, already filled with the templates, and keeps
        // working from it: tests that edit the window list later rely on this.
        const ui::UiRoot ui =
            ui::UiRoot::Create({.name = "Root", .device = device, .localization = listener, .settings = {&settings}});
        root = ui.Object();
        manager = ui.Manager();
    }
    void TearDown() override {
        // Resets the engine, and with it the scene, while this fixture's members are still alive.
        ElementsTest::TearDown();
        engine::android::JavaHosts::Reset();
    }

    // Title, text and button labels are localization keys, not the words shown. The actions only
    // write to the journal, so whatever closes the popup in a test is not the button's action.
    ZellPopupData TwoButtons() {
        return ZellPopupData("restart_title", "restart_text", "are_you_sure_popup",
                             ZellPopupButtonData{"common_ok", [this] { journal.push_back("ok"); }},
                             ZellPopupButtonData{"common_cancel", [this] { journal.push_back("cancel"); }});
    }

    // Null when the manager returns no controller or one of another type, so tests check the
    // result before using it.
    ZellPopupController* OpenPopup(ZellPopupData data) {
        return dynamic_cast<ZellPopupController*>(
            manager->Open<ZellPopupController, ZellPopupData>(std::move(data), true));
    }
    // Asks the manager afresh each time, since turning the screen can replace the view.
    ZellPopupView* PopupView() { return manager->GetView<ZellPopupView>(); }
    // Empty when no window is open. A popup also reports an empty id from the moment it starts
    // hiding.
    std::string TopId() const { return manager->GetTop() ? manager->GetTop()->ScreenId() : std::string(); }

    ui::UiSceneSettings settings;
    // The root and the manager are plain pointers that this fixture does not delete.
    engine::GameObject* root = nullptr;
    ui::WindowsManager* manager = nullptr;
    std::shared_ptr<ui::testing::FixedDevice> device;
    // Separate from the localization in ElementsTest: this one is given to the UI root, the other
    // holds the texts. A test that changes language has to switch both.
    std::shared_ptr<ui::testing::FakeLocalization> listener;
    std::shared_ptr<ui::testing::FixedSafeArea> safeArea;
    // Names of the actions in the order they ran.
    std::vector<std::string> journal;
    // The same 10 ms step as Advance, so both ways of moving time agree.
    engine::UiTestDriver driver{0.01f};
};

// ---- generic popup ---------------------------------------------------------------------------

TEST_F(WindowsTest, ThePopupPopsInWithItsTimingAndEasesAndTheBackKeyRunsButtonOne) {
    // The page goes underneath first, so that closing the popup leaves a known window on top.
    manager->Open<PageWindow>(false);
    Advance(0.05f);
    ZellPopupController* popup = OpenPopup(TwoButtons());
    ASSERT_NE(popup, nullptr);
    ZellPopupView* view = PopupView();
    auto* animation = view->GetComponent<ZellPopupAnimation>();
    engine::Image* back = animation->_back.Get();
    engine::CanvasGroup* content = animation->_content.Get();
    EXPECT_EQ(popup->ScreenId(), "are_you_sure_popup");
    // Read before any frame has passed: these are the values the pop-in starts from.
    EXPECT_FLOAT_EQ(back->color().a, 0);
    EXPECT_FLOAT_EQ(content->alpha(), 0);
    EXPECT_FLOAT_EQ(content->transform()->localScale().x, 0.785f);
    EXPECT_EQ(view->Title->text(), "Restart the match?");
    EXPECT_EQ(view->Text->text(), "Your tiles and score in this match will be lost.");
    EXPECT_EQ(view->Button1Text()->text(), "OK");
    EXPECT_EQ(view->Button2Text()->text(), "Cancel");
    EXPECT_TRUE(view->Button2Container->activeSelf());
    EXPECT_FALSE(view->RootCanvas()->overrideSorting());

    // Advance still hands the engine 10 ms frames, so an animation running on scaled time would
    // stand still from here on.
    engine::Time::SetTimeScale(0);  // unscaled time
    // Half of the 0.3 s fade, so the alpha has to lie strictly between its ends.
    Advance(0.15f);
    const float backMid = back->color().a;
    EXPECT_GT(backMid, 0);
    EXPECT_LT(backMid, 0.45f);
    float widest = 0;
    // Fourteen more frames bring the time to 0.29 s. The scale is sampled on each one because the
    // overshoot is a short peak that a single reading could miss.
    for (int i = 0; i < 14; ++i) {
        Advance(0.01f);
        widest = std::max(widest, content->transform()->localScale().x);
    }
    EXPECT_NEAR(back->color().a, 0.45f, 2e-3) << "the backdrop reaches its authored alpha in 0.3 s";
    EXPECT_GT(widest, 1.01f) << "the body overshoots (OutBack, overshoot 2)";
    EXPECT_FALSE(popup->IsSubscribed()) << "still popping in";
    // 0.41 s in all. By now the pop-in has ended and the popup has subscribed; the other tests
    // wait at least as long before using its buttons.
    Advance(0.12f);
    EXPECT_FLOAT_EQ(content->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(content->alpha(), 1);
    EXPECT_TRUE(popup->IsSubscribed());

    // Button 2 runs its action; the back key runs button 1's; neither closes the popup.
    ASSERT_TRUE(driver.Click(view->_button2->gameObject()));
    driver.Back();
    // The back key is handled during a step, so the journal is read only after one.
    driver.Step();
    // The click on button 2 came first, then the back key with button 1's action.
    EXPECT_EQ(journal, (std::vector<std::string>{"cancel", "ok"}));
    EXPECT_EQ(TopId(), "are_you_sure_popup");

    // Closing pops out in 0.2 s and leaves the authored look for the next show.
    manager->Back(nullptr);
    Advance(0.1f);
    EXPECT_LT(back->color().a, 0.45f);
    EXPECT_LT(content->transform()->localScale().x, 1);
    EXPECT_EQ(popup->ScreenId(), "") << "the data is dropped when hiding starts";
    // 0.21 s since closing, just past the 0.2 s pop-out.
    Advance(0.11f);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // The view is inactive now, so putting the full values back is not visible; the next opening
    // sets its own starting values again.
    EXPECT_NEAR(back->color().a, 0.45f, 1e-4);
    EXPECT_FLOAT_EQ(content->alpha(), 1);
    EXPECT_FLOAT_EQ(content->transform()->localScale().x, 1);
    EXPECT_EQ(TopId(), "page");

    // A second opening looks like the first, with its own texts and actions.
    OpenPopup(ZellPopupData("restart_title", "restart_text", "no_internet", ZellPopupButtonData{"common_ok", nullptr},
                            std::nullopt, true, 30, nullptr));
    // The kept view starts from the hidden state again, although its restored alpha was 0.45.
    EXPECT_FLOAT_EQ(back->color().a, 0);
    EXPECT_FALSE(view->Button2Container->activeSelf()) << "one button";
    EXPECT_TRUE(view->RootCanvas()->overrideSorting());
    EXPECT_EQ(view->RootCanvas()->sortingOrder(), 30);
    Advance(0.41f);
    // This data was given an explicit null back action. Left out altogether, it would default to
    // button 1's action, as the data test below shows.
    driver.Back();
    driver.Step();
    Advance(0.21f);
    EXPECT_EQ(TopId(), "page") << "with no back action the back key closes the popup";
    // Still the two entries from the first opening, so none of its actions remained on the reused
    // buttons.
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(WindowsTest, APopupTurnedOntoItsOtherViewKeepsItsTextsAndButtons) {
    auto& windows = settings.Phone().Windows;
    // The stock entry is removed first, so that only the two entries bound to an orientation can
    // match.
    std::erase_if(windows, [](const ui::WindowTemplate& t) { return t.name == UiElementsTemplates::PopupPhone; });
    windows.push_back(
        ui::WindowTemplate::Of<ZellPopupView>(UiElementsTemplates::PopupPhone, ui::ZellScreenOrientation::Portrait));
    windows.push_back(
        ui::WindowTemplate::Of<ZellPopupView>(UiElementsTemplates::PopupPhone, ui::ZellScreenOrientation::Landscape));
    // Opened upright, at the 1080 x 1920 set by the fixture.
    manager->Open<PageWindow>(false);
    Advance(0.05f);
    ZellPopupController* popup = OpenPopup(TwoButtons());
    ASSERT_NE(popup, nullptr);
    Advance(0.5f);
    ZellPopupView* portrait = PopupView();

    engine::Screen::SetResolution(1920, 1080);
    // The fixed safe area does not follow the resolution, so both are changed together before the
    // next frame.
    safeArea->area = {0, 0, 1920, 1080};
    Advance(0.5f);
    ZellPopupView* landscape = PopupView();
    ASSERT_NE(landscape, nullptr);
    // The old view is compared by address only and not read any more.
    EXPECT_NE(landscape, portrait) << "the turn swapped the view";
    EXPECT_EQ(popup->ScreenId(), "are_you_sure_popup");
    EXPECT_EQ(landscape->Title->text(), "Restart the match?");
    EXPECT_EQ(landscape->Button2Text()->text(), "Cancel");
    ASSERT_TRUE(driver.Click(landscape->_button2->gameObject()));
    // A single entry: the new view's button carries the action once, and the turn itself ran none.
    EXPECT_EQ(journal, (std::vector<std::string>{"cancel"}));
}

// The popup's buttons lose the listeners the popup added when it unsubscribes, and keep those its
// template wired (here a click sound).
TEST_F(WindowsTest, AButtonListenerWiredByTheTemplateSurvivesThePopupUnsubscribing) {
    // Wraps the stock popup: the inner Instantiate builds it, and the extra listener is added once
    // per built object, not once per opening.
    engine::Resources::RegisterTemplate("WiredPopup", [this] {
        engine::GameObject* popup = engine::Resources::Instantiate(UiElementsTemplates::PopupPhone);
        popup->GetComponent<ZellPopupView>()->_button1->onClick.Add([this] { journal.push_back("sound"); });
        return popup;
    });
    auto& windows = settings.Phone().Windows;
    std::erase_if(windows, [](const ui::WindowTemplate& t) { return t.name == UiElementsTemplates::PopupPhone; });
    windows.push_back(ui::WindowTemplate::Of<ZellPopupView>("WiredPopup"));
    manager->Open<PageWindow>(false);
    Advance(0.05f);

    // The second round uses the view kept from the first, so a listener lost or added twice in
    // between would show up in the journal.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_NE(OpenPopup(TwoButtons()), nullptr);
        Advance(0.5f);
        // An engine::Ref rather than a plain pointer, so the check after closing can tell whether
        // the object still exists.
        const engine::Ref<ZellPopupView> view(PopupView());
        ASSERT_TRUE(view);
        // Raises the event directly instead of clicking, because the same call is made further
        // down on a closed popup that cannot be clicked.
        view->_button1->onClick.Raise();
        // The sound comes first: the template wired it before the popup subscribed its own
        // listener.
        EXPECT_EQ(journal, (std::vector<std::string>{"sound", "ok"}));
        ASSERT_TRUE(manager->Close<ZellPopupController>(true));
        Advance(0.5f);
        journal.clear();
        ASSERT_TRUE(view) << "the popup's view is kept for its next opening";
        view->_button1->onClick.Raise();
        EXPECT_EQ(journal, (std::vector<std::string>{"sound"})) << "closed, the popup's own listener is gone";
        journal.clear();
    }
}

TEST_F(WindowsTest, PopupDataDefaultsAndTheBodyFitsTheRoomItHas) {
    // Shared by the button actions, so calling the back action shows whose action it is.
    int clicks = 0;
    ZellPopupData data("t", "x", "id", ZellPopupButtonData{"common_ok", [&] { ++clicks; }}, std::nullopt);
    EXPECT_FALSE(data.OverrideSorting);
    EXPECT_EQ(data.SortingOrder, 0);
    ASSERT_TRUE(data.BackButtonClick);
    data.BackButtonClick();
    EXPECT_EQ(clicks, 1) << "the back key does what button 1 does";
    // Giving the sorting arguments alone does not remove the default back action.
    ZellPopupData sorted("t", "x", "id", ZellPopupButtonData{"common_ok", [&] { ++clicks; }}, std::nullopt, true, 5);
    EXPECT_TRUE(sorted.BackButtonClick);
    EXPECT_EQ(sorted.SortingOrder, 5);
    // With neither a first button nor an explicit action there is nothing to default to.
    EXPECT_FALSE(ZellPopupData("t", "x", "id", std::nullopt, std::nullopt).BackButtonClick);

    manager->Open<PageWindow>(false);
    Advance(0.02f);  // the root canvas takes the screen's size
    OpenPopup(TwoButtons());
    ZellPopupView* view = PopupView();
    EXPECT_EQ(view->ContentSizeFitter->horizontalFit(), engine::ContentSizeFitter::FitMode::PreferredSize);
    Advance(0.41f);
    manager->Back(nullptr);
    // Lets the pop-out finish, so the next call is a real second opening and not one during
    // hiding.
    Advance(0.21f);
    // Far wider than the 1080 screen. The view is kept between openings, so the value is still
    // there when the next opening chooses the fit mode again.
    view->ContentLayoutElement->SetPreferredWidth(5000);
    OpenPopup(TwoButtons());
    EXPECT_EQ(view->ContentSizeFitter->horizontalFit(), engine::ContentSizeFitter::FitMode::MinSize)
        << "wider than the parent less the padding";
}

TEST_F(WindowsTest, RightToLeftTextsAreShapedAndTheirLinesReorderedAfterTheFrame) {
    languages->texts["ar"] = {{"restart_title", "إعادة المباراة؟"},
                              {"restart_text", "ستفقد البلاطات والنقاط في هذه المباراة إذا بدأت من جديد الآن"},
                              {"common_ok", "حسنا"},
                              {"common_cancel", "إلغاء"}};
    localization->SetLanguage("ar");
    // The texts come from the localization above; this switch tells the UI root that the language
    // is now Arabic and runs right to left.
    listener->Switch("ar", true);
    manager->Open<PageWindow>(false);
    OpenPopup(TwoButtons());
    ZellPopupView* view = PopupView();
    // The title is already shaped when Open returns, before any frame.
    EXPECT_EQ(view->Title->text(), localization::ArabicSupport::Fix("إعادة المباراة؟"));
    const std::string shaped =
        localization::ArabicSupport::Fix("ستفقد البلاطات والنقاط في هذه المباراة إذا بدأت من جديد الآن");
    EXPECT_EQ(view->Text->text(), shaped);
    // Needed for the last check: with a single line there would be no order to change.
    ASSERT_GT(view->Text->textInfo().lineCount, 1) << "the body wraps";
    // Where the lines break is known only once the text is laid out, so the body is reordered a
    // frame later and then differs from the merely shaped text.
    Advance(0.02f);
    EXPECT_NE(view->Text->text(), shaped) << "wrapped lines put in right-to-left order";
}

// ---- loading screens -------------------------------------------------------------------------

TEST_F(WindowsTest, ALoadingScreenRunsItsClosingActionOnceHoweverItCloses) {
    manager->Open<PageWindow>(false);
    // Counts over all four openings, so an action kept from an earlier one and run again would
    // push it too high.
    int closed = 0;
    auto* screen = dynamic_cast<LoadingScreen*>(manager->Open<LoadingScreen, ui::Action>([&] { ++closed; }, true));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ScreenId(), "loading_screen");
    Advance(0.02f);
    EXPECT_TRUE(manager->Close<LoadingScreen>(false));
    Advance(0.02f);
    EXPECT_EQ(closed, 1) << "closed by its caller";

    // A new action for each opening; the first one has run and must not run again.
    manager->Open<LoadingScreen, ui::Action>([&] { ++closed; }, true);
    Advance(0.02f);
    driver.Back();
    driver.Step();
    EXPECT_EQ(closed, 2) << "closed with the back key";
    EXPECT_EQ(TopId(), "page");

    manager->Open<LoadingScreen, ui::Action>([&] { ++closed; }, true);
    Advance(0.02f);
    // The controller from the first opening is still used here: the manager reuses it, together
    // with its button.
    ASSERT_TRUE(driver.Click(screen->_backButton->gameObject()));
    // No frame is advanced after the click, so the action has run by the time the click returns.
    EXPECT_EQ(closed, 3) << "closed with its back button";
    EXPECT_EQ(TopId(), "page");

    // An empty action must be accepted and skipped, because calling an empty std::function would
    // throw.
    manager->Open<LoadingScreen, ui::Action>(ui::Action(), true);
    Advance(0.02f);
    manager->Close<LoadingScreen>(false);
    EXPECT_EQ(closed, 3) << "opened without an action: nothing extra";
}

TEST_F(WindowsTest, ASecondOpeningBeforeTheFirstHidesKeepsBothClosingActions) {
    manager->Open<PageWindow>(false);
    Advance(0.02f);
    // Names instead of a counter, so the order of the actions is checked as well.
    std::vector<std::string> closed;
    auto* screen = dynamic_cast<LoadingScreen*>(
        manager->Open<LoadingScreen, ui::Action>([&] { closed.push_back("first"); }, true));
    Advance(0.02f);
    // A popup over the screen, then the screen opened again over it: the value reaches the screen.
    OpenPopup(TwoButtons());
    Advance(0.41f);
    // The screen has not been hidden since the first opening, so its first action is still waiting
    // when the second arrives.
    manager->Open<LoadingScreen, ui::Action>([&] { closed.push_back("second"); }, true);
    // The new action is added to the waiting one rather than replacing it.
    EXPECT_EQ(screen->PendingClosingActions(), 2u);
    Advance(0.02f);
    EXPECT_TRUE(closed.empty());
    manager->CloseAll();
    // Long enough for the popup's 0.2 s pop-out to end.
    Advance(0.5f);
    EXPECT_EQ(closed, (std::vector<std::string>{"first", "second"}));
    // A holder that hands the screen another action directly is kept too.
    manager->Open<PageWindow>(false);
    manager->Open<LoadingScreen, ui::Action>([&] { closed.push_back("third"); }, true);
    // Goes past the manager, straight to the controller, and must still add to the list.
    screen->Open([&] { closed.push_back("fourth"); });
    Advance(0.02f);
    manager->Close<LoadingScreen>(false);
    Advance(0.02f);
    EXPECT_EQ(closed, (std::vector<std::string>{"first", "second", "third", "fourth"})) << "each ran exactly once";
}

TEST_F(WindowsTest, TheRicherLoadingScreenReportsItsStepsAndMayStayOpenOnBack) {
    manager->Open<PageWindow>(false);
    // Fetched without opening the window, so the id it reports while it has no data can be read.
    auto* controller = manager->GetController<ZellLoadingScreenController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->ScreenId(), "zell_loading_screen");
    std::vector<std::string> steps;
    // Makes a callback that records its name. The name is copied into it, because the parameter is
    // gone once note returns; the list is shared by reference.
    auto note = [&](std::string what) { return [&steps, what] { steps.push_back(what); }; };
    // After the back and close actions come overridden sorting at order 12, the id, and false for
    // taking a back step. The last three callbacks follow the window's life.
    ZellLoadingScreenData data(note("back"), note("close"), true, 12, "event_loading", false, note("show"),
                               note("subscribe"), note("unsubscribe"));
    manager->Open<ZellLoadingScreenController, ZellLoadingScreenData>(data, true);
    Advance(0.02f);
    EXPECT_EQ(controller->ScreenId(), "event_loading");
    EXPECT_TRUE(manager->GetView<ZellLoadingScreenView>()->Canvas()->overrideSorting());
    EXPECT_EQ(manager->GetView<ZellLoadingScreenView>()->Canvas()->sortingOrder(), 12);
    ASSERT_TRUE(driver.Click(manager->GetView<ZellLoadingScreenView>()->_backButton->gameObject()));
    EXPECT_EQ(TopId(), "event_loading") << "no back step asked for: it stays open";
    // The device's back key must behave like the on-screen button: it runs the action but leaves
    // the screen open.
    driver.Back();
    driver.Step();
    EXPECT_EQ(TopId(), "event_loading");
    manager->Close<ZellLoadingScreenController>(false);
    Advance(0.02f);
    // Subscribing comes before showing and unsubscribing before the close action. "back" stands
    // there twice, once for the click and once for the key.
    EXPECT_EQ(steps, (std::vector<std::string>{"subscribe", "show", "back", "back", "unsubscribe", "close"}));
    // Unlike the popup, which drops its data when it starts hiding.
    EXPECT_EQ(controller->ScreenId(), "event_loading") << "the data stays held";

    // The five-argument data does the back step and then its action.
    steps.clear();
    manager->Open<ZellLoadingScreenController, ZellLoadingScreenData>(
        ZellLoadingScreenData(note("back"), note("close")), true);
    Advance(0.02f);
    // The new data has no id, so the default is back and nothing of the earlier data is left.
    EXPECT_EQ(controller->ScreenId(), "zell_loading_screen");
    driver.Back();
    driver.Step();
    EXPECT_EQ(TopId(), "page");
    // The back step closes the window first, so "close" is recorded before "back". The other
    // callbacks were not given and add nothing.
    EXPECT_EQ(steps, (std::vector<std::string>{"close", "back"}));
}

// ---- the look --------------------------------------------------------------------------------

class PopupScreenshotTest : public WindowsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PopupScreenshotTest, ThePopupOverAPage) {
    const bool tablet = GetParam();
    engine::HeadlessBackend backend;
    backend.EnableOffscreenRendering();
    // Resolution, safe area and both device answers are set before the first window opens, so that
    // they agree when the templates are chosen.
    engine::Screen::SetResolution(tablet ? 1536 : 1080, tablet ? 2048 : 1920);
    safeArea->area = {0, 0, tablet ? 1536.0f : 1080.0f, tablet ? 2048.0f : 1920.0f};
    // Read by the UI root; the SetDevice call after it answers for ScreenUtils. The two are
    // independent.
    device->tablet = tablet;
    SetDevice(tablet);
    manager->Open<PageWindow>(false);
    backend.Step(0.02f);
    OpenPopup(TwoButtons());
    // 40 frames of 20 ms make 0.8 s, well past the pop-in, so the picture shows the popup at rest.
    // The backend does the stepping here in place of Advance.
    for (int i = 0; i < 40; ++i) backend.Step(0.02f);
    ZellPopupView* view = PopupView();
    // The object's name tells which of the two templates was used.
    EXPECT_EQ(view->gameObject()->name(), tablet ? UiElementsTemplates::PopupTablet : UiElementsTemplates::PopupPhone);

    const auto* target = backend.offscreenTarget();
    const int w = engine::Screen::width();
    // Inside the body, just within its left edge at half height.
    const auto corners = view->GetComponent<ZellPopupAnimation>()->_content->rectTransform()->GetWorldCorners();
    // 24 pixels in from the left edge clears the border but should still be to the left of the
    // text.
    const engine::Color body =
        target->ReadPixel(static_cast<int>(corners[0].x) + 24, static_cast<int>((corners[0].y + corners[2].y) / 2));
    // The channels add up to 3 for pure white; 2.9 leaves a little room for rounding.
    EXPECT_GT(body.r + body.g + body.b, 2.9f) << "the light theme's white body";
    EXPECT_GT(corners[2].x - corners[0].x, 0.7f * static_cast<float>(w)) << "the body takes its authored width";
    // Close to a corner of the screen, well outside the body, so only page and backdrop are seen
    // there.
    const engine::Color corner = target->ReadPixel(4, 4);
    const engine::Color page = ThemeColor("Background2");
    EXPECT_LT(corner.r, page.r - 0.2f) << "the page is dimmed by the backdrop";

    // UIELEMENTS_TEST_OUTPUT has to be defined by the build as a directory. The two names keep the
    // phone and tablet runs from overwriting each other.
    const auto path = std::filesystem::path(UIELEMENTS_TEST_OUTPUT) /
                      (tablet ? "uielements_popup_tablet.png" : "uielements_popup_phone.png");
    auto saved = backend.SaveScreenshot(path);
    ASSERT_TRUE(saved) << saved.error().message;
    // An empty or cut-off picture would be smaller than this.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupScreenshotTest, ::testing::Values(false, true),
                         [](const auto& paramInfo) { return paramInfo.param ? "Tablet" : "Phone"; });

}  // namespace
}  // namespace uielements::testing
