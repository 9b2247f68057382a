/*
 * Turns a simulated screen under a running window manager and checks what is announced, which view
 * a window then shows and how the canvas scale follows. A turn is a new resolution followed by a
 * stepped frame, and the checks read what the manager did by then. Windows with one template per
 * orientation swap views, while a window with a single view keeps it and only has its safe area
 * refitted. Tests that read the call journal empty it before the turn, so the expected list holds
 * that turn's calls alone. The last tests put another manager on a root with a canvas scaler and
 * read its reference resolution.
 */
#include <gmock/gmock.h>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "modules/ui/Utils/CanvasScalerUtil.hpp"
#include "modules/ui/Utils/SafeArea.hpp"
#include "modules/ui/tests/UiTestSupport.hpp"

namespace ui::testing {
namespace {

using ::testing::ElementsAre;

class OrientationTest : public WindowsFixture {
protected:
    // The base SetUp runs first because it provides the manager that is connected to here. Both
    // signals are connected before the first Step, so an announcement of the starting orientation
    // would be recorded too; the first test expects none.
    void SetUp() override {
        WindowsFixture::SetUp();
        changes_ = manager->OrientationChanged.Connect([this](ZellScreenOrientation o) { changes.push_back(o); });
        staticChanges_ =
            WindowsManager::OrientationChangedStatic.Connect([this](ZellScreenOrientation) { ++staticChanges; });
        Step();
    }

    // The safe area becomes the whole new screen, so these turns bring no insets. Size and area
    // both change before the Step, so that frame never sees the new size with the old area.
    void Turn(int width, int height) {
        engine::Screen::SetResolution(width, height);
        safeArea->area = {0, 0, static_cast<float>(width), static_cast<float>(height)};
        Step();
    }

    std::vector<ZellScreenOrientation> changes;
    int staticChanges = 0;

private:
    // Declared after the vector and the counter their callbacks write to, so they are destroyed
    // before them.
    base::ScopedConnection changes_, staticChanges_;
};

TEST_F(OrientationTest, OnlyARealTurnIsAnnouncedAndASquareScreenIsPortrait) {
    EXPECT_EQ(manager->Orientation(), ZellScreenOrientation::Portrait);
    Turn(1080, 2340);
    EXPECT_TRUE(changes.empty()) << "a new size in the same orientation";
    Turn(1920, 1080);
    EXPECT_THAT(changes, ElementsAre(ZellScreenOrientation::Landscape));
    EXPECT_EQ(manager->Orientation(), ZellScreenOrientation::Landscape);
    // Equal sides count as portrait, so going from 1920x1080 to a square is a second turn: the
    // list grows from one entry to two, and the static signal has fired twice as well.
    Turn(1000, 1000);
    EXPECT_THAT(changes, ElementsAre(ZellScreenOrientation::Landscape, ZellScreenOrientation::Portrait));
    EXPECT_EQ(staticChanges, 2);
}

TEST_F(OrientationTest, ATurnedWindowSwapsToItsOtherViewAndKeepsItsPlaceDataAndInput) {
    RegisterViewTemplate<ViewTurning>("Turning-portrait", false, ZellScreenOrientation::Portrait);
    RegisterViewTemplate<ViewTurning>("Turning-landscape", false, ZellScreenOrientation::Landscape);
    // Landscape is listed first although the window opens in portrait, so the portrait view has to
    // come from matching the orientation and not from list order.
    settings.Phone().Windows.push_back(
        WindowTemplate::Of<ViewTurning>("Turning-landscape", ZellScreenOrientation::Landscape));
    settings.Phone().Windows.push_back(
        WindowTemplate::Of<ViewTurning>("Turning-portrait", ZellScreenOrientation::Portrait));

    // This page lies under the popup, so that Back at the end of the test has a window to return
    // to.
    manager->Open<PageA>(false);
    FinishAnimations();
    auto* t = dynamic_cast<Turning*>(manager->Open<Turning, std::string>(std::string("kept"), true));
    ASSERT_NE(t, nullptr);
    FinishAnimations();
    engine::GameObject* portrait = t->GetView();
    EXPECT_EQ(portrait->name(), "Turning-portrait");
    TakeJournal();

    Turn(1920, 1080);
    engine::GameObject* landscape = t->GetView();
    EXPECT_EQ(landscape->name(), "Turning-landscape");
    // The order matters: the old view gives up input before it is hidden, and input returns only
    // once the new view is shown. The list also shows that the swap happens within the one stepped
    // frame of Turn.
    EXPECT_THAT(TakeJournal(), ElementsAre("T.viewChange", "T.unsubscribe", "T.hidden", "T.shown", "T.subscribe"));
    EXPECT_FALSE(portrait->activeSelf());
    EXPECT_TRUE(landscape->activeSelf());
    EXPECT_TRUE(t->IsSubscribed());
    EXPECT_EQ(t->text, "kept");
    EXPECT_EQ(landscape->GetComponent<ViewTurning>()->shown, "kept") << "the turned popup shows its data";
    EXPECT_EQ(manager->GetTop(), t);
    EXPECT_TRUE(manager->IsTopPopup());
    EXPECT_EQ(t->ActualWindowOrientation(), ZellScreenOrientation::Landscape);

    // Turning back yields the same object as before the first turn, so a swapped-out view is
    // deactivated and kept, not destroyed.
    Turn(1080, 1920);
    EXPECT_EQ(t->GetView(), portrait) << "the first view is handed out again";
    EXPECT_TRUE(portrait->activeSelf());
    ASSERT_NE(manager->Back(nullptr), nullptr);
    FinishAnimations();
    EXPECT_EQ(TopId(), "A");
}

TEST_F(OrientationTest, ATurnedPageUnderAPopupStaysBelowIt) {
    RegisterViewTemplate<ViewTurning>("Turning-portrait", false, ZellScreenOrientation::Portrait);
    RegisterViewTemplate<ViewTurning>("Turning-landscape", false, ZellScreenOrientation::Landscape);
    settings.Phone().Windows.push_back(
        WindowTemplate::Of<ViewTurning>("Turning-portrait", ZellScreenOrientation::Portrait));
    settings.Phone().Windows.push_back(
        WindowTemplate::Of<ViewTurning>("Turning-landscape", ZellScreenOrientation::Landscape));
    // The false flag opens it as a page, so the popup opened next lies above it while the page
    // stays visible and still follows a turn.
    IWindowController* t = manager->Open<Turning, std::string>(std::string("page"), false);
    FinishAnimations();
    IWindowController* p = manager->Open<Popup>(true);
    FinishAnimations();
    TakeJournal();

    Turn(1920, 1080);
    EXPECT_EQ(t->GetView()->name(), "Turning-landscape");
    // The landscape view is created after the popup's view, yet must get a lower sibling index;
    // otherwise the turned page would be drawn over the popup.
    EXPECT_LT(t->GetView()->GetSiblingIndex(), p->GetView()->GetSiblingIndex());
    EXPECT_THAT(TakeJournal(), ElementsAre("T.viewChange", "T.hidden", "T.shown")) << "not subscribed under the popup";
    EXPECT_FALSE(t->IsSubscribed());
    EXPECT_TRUE(p->IsSubscribed());
    EXPECT_EQ(t->GetView()->GetComponent<ViewTurning>()->shown, "page");

    // Closing the popup makes the turned page the top window, and only now does it subscribe, on
    // the landscape view it received while covered.
    manager->Back(nullptr);
    FinishAnimations();
    EXPECT_EQ(manager->GetTop(), t);
    EXPECT_TRUE(t->IsSubscribed());
    EXPECT_TRUE(t->GetView()->activeSelf());
}

TEST_F(OrientationTest, OneViewForBothOrientationsOnlyTurnsItsSafeArea) {
    auto* a = manager->Open<PageA>(false);
    FinishAnimations();
    auto* view = a->GetView()->GetComponent<ViewA>();
    auto* content = engine::GameObject::Create("Content", a->GetView());
    content->AddComponent<engine::RectTransform>();
    auto* fitter = content->AddComponent<SafeAreaContent>();
    // Set to manual so that the fitter leaves the timing to its view, which is given the fitter on
    // the next line.
    fitter->SetManualApply(true);
    view->SetSafeArea(fitter);
    TakeJournal();

    Turn(1920, 1080);
    EXPECT_EQ(a->GetView()->GetComponent<ViewA>(), view);
    EXPECT_TRUE(TakeJournal().empty()) << "no swap, no hide, no show";
    // Turn has already run one frame; two more pass before the fitter is expected to be applied
    // again.
    Step(2);
    EXPECT_TRUE(fitter->IsApplied()) << "the turned fitter re-applied after the frame";
}

TEST_F(OrientationTest, AWindowShownAgainAfterATurnCatchesUpAtOnce) {
    RegisterViewTemplate<ViewTurning>("Turning-portrait", false, ZellScreenOrientation::Portrait);
    RegisterViewTemplate<ViewTurning>("Turning-landscape", false, ZellScreenOrientation::Landscape);
    settings.Phone().Windows.push_back(
        WindowTemplate::Of<ViewTurning>("Turning-portrait", ZellScreenOrientation::Portrait));
    settings.Phone().Windows.push_back(
        WindowTemplate::Of<ViewTurning>("Turning-landscape", ZellScreenOrientation::Landscape));
    auto* t = manager->Open<Turning>(false);
    FinishAnimations();
    // A second page hides the first one, unlike the popup in the test above, which leaves the page
    // below it visible.
    manager->Open<PageA>(false);
    FinishAnimations();
    Turn(1920, 1080);
    EXPECT_EQ(t->GetView()->name(), "Turning-portrait") << "a hidden window does not follow";
    // Going back shows the window again with the screen already in landscape and no new turn to
    // react to, so the swap has to happen as part of showing it.
    manager->Back(nullptr);
    FinishAnimations();
    EXPECT_EQ(t->GetView()->name(), "Turning-landscape");
    EXPECT_TRUE(t->GetView()->activeSelf());
    EXPECT_TRUE(t->IsSubscribed());
}

TEST_F(OrientationTest, AControllerMadeAfterATurnGetsItsOwnCopyOfASharedView) {
    // This controller gets its view in portrait and the next one after the turn. Different view
    // pointers prove that a view made for one orientation is not reused for the other.
    IWindowController* a = manager->GetController<PageA>();
    Turn(1920, 1080);
    IWindowController* a2 = manager->GetController<PageA2>();
    ASSERT_NE(a2, nullptr);
    EXPECT_NE(a2->GetView(), a->GetView()) << "the portrait copy is not shared into landscape";
}

// A root canvas with the native-scale utility beside the manager.
class NativeScaleTest : public WindowsFixture {
protected:
    engine::Vector2 MakeScaledRoot(float nativeScale) {
        // The scale is set before the components exist, so it is in place when the manager
        // initialises. The 1080x1920 given to the scaler is the value that must survive when no
        // scale can be used. Each call overwrites the three pointers, so they refer to the newest
        // root.
        DesktopDeviceHelper::SetNativeScale(nativeScale);
        auto* object = engine::GameObject::Create("ScaledRoot");
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Canvas>();
        scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->SetReferenceResolution({1080, 1920});
        util = object->AddComponent<CanvasScalerUtil>();
        scaled = object->AddComponent<WindowsManager>();
        scaled->Initialize(std::vector<UiSceneSettingsBase*>{&settings}, device, localization,
                           std::make_unique<NavigationStack>(scaled));
        return scaler->referenceResolution();
    }

    engine::CanvasScaler* scaler = nullptr;
    CanvasScalerUtil* util = nullptr;
    WindowsManager* scaled = nullptr;
};

TEST_F(NativeScaleTest, TheReferenceResolutionFollowsTheNativeScaleAndTheTurn) {
    engine::Screen::SetResolution(1080, 2340);
    Step();
    // The expected size is the screen size divided by the scale: 1080 / 2.625 = 411.43 and 2340 /
    // 2.625 = 891.43.
    const auto portrait = MakeScaledRoot(2.625f);
    EXPECT_NEAR(portrait.x, 411.43f, 0.01f);
    EXPECT_NEAR(portrait.y, 891.43f, 0.01f);
    // Still portrait, so the height stays 891.43; dividing the new height would have given 1920 /
    // 2.625 = 731.43.
    engine::Screen::SetResolution(1080, 1920);
    Step();
    EXPECT_NEAR(scaler->referenceResolution().y, 891.43f, 0.01f) << "a resize without a turn leaves the scaler";
    engine::Screen::SetResolution(2340, 1080);
    Step();
    EXPECT_EQ(scaled->Orientation(), ZellScreenOrientation::Landscape);
    EXPECT_NEAR(scaler->referenceResolution().x, 891.43f, 0.01f);
    EXPECT_NEAR(scaler->referenceResolution().y, 411.43f, 0.01f);
}

TEST_F(NativeScaleTest, NoUsableScaleKeepsTheTemplatesResolution) {
    EXPECT_EQ(DesktopDeviceHelper::NativeScale(), 0.0f) << "none until the desktop is told one";
    struct Case {
        const char* name;
        float value;
        bool fail;
    };
    // Four values are unusable in themselves. The last, 3.0, would be a valid scale, so there it
    // is the failing call alone that has to lead to the fallback.
    for (const Case& c :
         {Case{"zero", 0.0f, false}, Case{"negative", -2.0f, false},
          Case{"not a number", std::numeric_limits<float>::quiet_NaN(), false},
          Case{"infinite", std::numeric_limits<float>::infinity(), false}, Case{"plugin error", 3.0f, true}}) {
        SCOPED_TRACE(c.name);
        // The host must be registered before it can be looked up, and the failure must be set
        // before the root is built, because the scale is read during that set-up.
        DesktopDeviceHelper::EnsureRegistered();
        auto host = engine::android::JavaHosts::Find(kDeviceHelperClass);
        if (c.fail) host->SetFailure("getNativeScale", "display service unavailable");
        const auto resolution = MakeScaledRoot(c.value);
        EXPECT_EQ(resolution.x, 1080.0f);
        EXPECT_EQ(resolution.y, 1920.0f);
        EXPECT_EQ(util->GetNativeScale_(), 0.0f);
        // Clearing the failure keeps it from lasting beyond this round.
        host->ClearFailures();
    }
    engine::Screen::SetResolution(1920, 1080);
    Step();
    EXPECT_EQ(scaled->Orientation(), ZellScreenOrientation::Landscape) << "the turn completes without a scale";
}

}  // namespace
}  // namespace ui::testing
