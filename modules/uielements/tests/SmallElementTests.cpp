/*
 * Exercises the small UI helpers group by group: compact amounts, tween and colour utilities,
 * canvas and drag components, values that differ between phone and tablet, and the widget and
 * banner base classes. Language, device kind, resolution and time scale are shared state, so a
 * check depends on whatever was set last before it, and statements can't be reordered freely. Time
 * moves when a test calls Advance, which lets animations be examined just before and just after
 * their end. Components that act on waking are built in a registered template and then
 * instantiated, so their fields are filled in before they wake.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/uielements/DeviceSpecific/DeviceSpecificValues.hpp"
#include "modules/uielements/UI/Banner/BaseBanner.hpp"
#include "modules/uielements/UI/ColorProvider/ColorProviderGraphic.hpp"
#include "modules/uielements/UI/Utils/AmountFormatter.hpp"
#include "modules/uielements/UI/Utils/UiUtils.hpp"
#include "modules/uielements/UI/Widget/AbstractWidgetController.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"

namespace uielements::testing {
namespace {

// ---- amounts ---------------------------------------------------------------------------------

struct AmountCase {
    int amount;
    bool withPlus;
    const char* text;
};

class AmountFormatterTest : public ElementsTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(AmountFormatterTest, WritesTheTruncatedCompactForm) {
    // A mask that shows each argument apart, so a wrong one cannot hide.
    languages->texts["en"]["um_counter_mask"] = "[{0}|{1}|{2}]";
    // The mask takes the sign as {0}, the number as {1} and the unit as {2}. An empty slot between
    // the bars means that the argument was an empty string, not that it was left out.
    EXPECT_EQ(AmountFormatter().GetAmountLocalized(GetParam().amount, GetParam().withPlus), GetParam().text);
}

// Tenths are cut off, not rounded: 1299 gives 12 tenths and so 1.2, and 999999 stays 999.9 K
// instead of becoming 1000 K. A zero tenth is dropped, so 1000 gives 1 and not 1.0. Millions are
// the largest unit, hence 2000 M. The negative amount -5000 gets no unit, and zero still gets its
// plus when asked.
INSTANTIATE_TEST_SUITE_P(Amounts, AmountFormatterTest,
                         ::testing::Values(AmountCase{999, false, "[|999|]"}, AmountCase{1000, false, "[|1|K]"},
                                           AmountCase{1250, false, "[|1.2|K]"}, AmountCase{1299, false, "[|1.2|K]"},
                                           AmountCase{999999, false, "[|999.9|K]"},
                                           AmountCase{1000000, false, "[|1|M]"},
                                           AmountCase{25600000, false, "[|25.6|M]"},
                                           AmountCase{2000000000, false, "[|2000|M]"},
                                           AmountCase{-5000, false, "[|-5000|]"}, AmountCase{0, true, "[+|0|]"},
                                           AmountCase{1500, true, "[+|1.5|K]"}));

// One formatter lives through all the language changes, so the mask, the unit and the separator
// have to be looked up at the call and not kept from an earlier language.
TEST_F(ElementsTest, AmountsFollowTheLanguageAndFallBackToAPointWithoutASeparator) {
    AmountFormatter formatter;
    EXPECT_EQ(formatter.GetAmountLocalized(1250, false), "1.2K") << "the shipped English mask";
    // This mask has a space before the unit and the separator is a comma. With the plus, 1250
    // fills it as "+", "1,2" and "Tsd.".
    languages->texts["de"] = {{"um_counter_mask", "{0}{1} {2}"}, {"um_counter_k", "Tsd."}, {"um_counter_m", "Mio."}};
    languages->decimalSeparators["de"] = ",";
    localization->SetLanguage("de");
    EXPECT_EQ(formatter.GetAmountLocalized(1250, true), "+1,2 Tsd.");
    // A language without a decimal separator must not print 1250 as "12K".
    languages->texts["xx"] = languages->texts["en"];
    // This language copies the English texts but gets no entry in decimalSeparators, which is the
    // one difference under test.
    localization->SetLanguage("xx");
    EXPECT_EQ(formatter.GetAmountLocalized(1250, false), "1.2K");
    // The two arguments are the digits before and after the separator. The language is still the
    // one without a separator, so the point stands in.
    EXPECT_EQ(formatter.FormatDecimal(3, 4), "3.4");

    // The mask runs backwards here: unit, number, sign. The sign is empty for 2500 without a plus,
    // so the result ends with the number.
    languages->texts["ar"] = {{"um_counter_mask", "{2}{1}{0}"}, {"um_counter_k", "ألف"}, {"um_counter_m", "مليون"}};
    languages->decimalSeparators["ar"] = "٫";
    localization->SetLanguage("ar");
    // The expected unit goes through the same fixer as the product text, since the shaped letters
    // differ from the plain ones in the table. The digits and the separator are expected
    // unchanged.
    EXPECT_EQ(formatter.GetAmountLocalized(2500, false), localization::ArabicSupport::Fix("ألف") + "2٫5");
}

TEST(FormatCompositeTest, FillsKnownPlaceholdersAndLeavesTheRestAsWritten) {
    EXPECT_EQ(FormatComposite("{0}{1}{2}", {"+", "1.2", "K"}), "+1.2K");
    // Traced from the left: "{{" becomes "{", {1} becomes "b" and "}}" becomes "}". The format in
    // {0:N0} is ignored and gives "a". {7} has no argument, {x} is not an index and the last brace
    // is never closed, so those three stay as typed.
    EXPECT_EQ(FormatComposite("{{{1}}} {0:N0} {7} {x} {", {"a", "b"}), "{b} a {7} {x} {");
    EXPECT_EQ(FormatComposite("", {"a"}), "");
}

// ---- small components ------------------------------------------------------------------------

TEST_F(ElementsTest, SafeKillActsOnlyOnALiveTween) {
    float value = 0;
    auto tween = engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
    // With true the tween jumps to its end value before it dies. No time has been advanced, so the
    // 1 can only come from that completion.
    UiTweenUtils::SafeKill(tween, true);
    EXPECT_FLOAT_EQ(value, 1) << "completed first";
    EXPECT_FALSE(tween.IsActive());
    // The handle now refers to a dead tween, and the next call passes an empty one. Both must be
    // ignored, so callers need not check a handle first.
    UiTweenUtils::SafeKill(tween, true);
    UiTweenUtils::SafeKill({}, false);
    int completions = 0;
    auto other = engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 0.0f, 0.5f).OnComplete([&] {
        ++completions;
    });
    // With false the value stays at 1 although the tween was heading for 0, and OnComplete is not
    // run. Code that relies on the completion callback must therefore pass true.
    UiTweenUtils::SafeKill(other, false);
    EXPECT_FLOAT_EQ(value, 1) << "killed where it stood";
    EXPECT_EQ(completions, 0);
}

TEST_F(ElementsTest, ColourProvidersAndConstantPixelHeights) {
    // There is no graphic on this object to take a colour from, so the provider answers with
    // transparent black instead of failing.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<ColorProviderGraphic>();
    EXPECT_TRUE(SameColor(bare->GetColor(), {0, 0, 0, 0}));
    auto* tinted = engine::GameObject::Create("Tinted");
    tinted->AddComponent<engine::RectTransform>();
    tinted->AddComponent<engine::Image>()->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_TRUE(SameColor(tinted->AddComponent<ColorProviderGraphic>()->GetColor(), {0.1f, 0.2f, 0.3f, 0.4f}));

    // On a screen twice the reference size, the canvas scale is 2: heights halve to stay the same
    // number of pixels.
    engine::Screen::SetResolution(2160, 3840);
    // The layout heights and the bar's size are set before the resolution components are added,
    // and the copy made by Instantiate is the one that is checked.
    engine::Resources::RegisterTemplate("Scaled", [] {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1080, 1920});
        auto* element = engine::GameObject::Create("Element", canvas);
        element->AddComponent<engine::RectTransform>();
        auto* layout = element->AddComponent<engine::LayoutElement>();
        layout->SetMinHeight(40);
        layout->SetPreferredHeight(100);
        element->AddComponent<UiElementsResolutionDependedLayoutElement>();
        auto* bar = engine::GameObject::Create("Bar", canvas);
        bar->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 80});
        bar->AddComponent<UiElementsResolutionDependedObject>();
        return canvas;
    });
    engine::GameObject* canvas = engine::Resources::Instantiate("Scaled");
    // A frame has to pass before the sizes are read, because the canvas scale they are divided by
    // comes from the scaler.
    Advance(0.01f);
    auto* layout = canvas->FindChild("Element")->GetComponent<engine::LayoutElement>();
    // Both heights are divided by the scale of 2: the minimum goes from 40 to 20 and the preferred
    // height from 100 to 50.
    EXPECT_FLOAT_EQ(layout->minHeight(), 20);
    EXPECT_FLOAT_EQ(layout->preferredHeight(), 50);
    // The component keeps the undivided 100 beside the halved height on the layout element.
    // Overwriting it with 50 would lose the value that a later scale has to start from.
    EXPECT_FLOAT_EQ(
        canvas->FindChild("Element")->GetComponent<UiElementsResolutionDependedLayoutElement>()->_preferredHeight, 100);
    // The height goes from 80 to 40, while the width of 300 is left alone: this component corrects
    // one axis.
    EXPECT_FLOAT_EQ(canvas->FindChild("Bar")->GetComponent<engine::RectTransform>()->rect().height, 40);
    EXPECT_FLOAT_EQ(canvas->FindChild("Bar")->GetComponent<engine::RectTransform>()->rect().width, 300);
}

TEST_F(ElementsTest, ACameraCanvasFollowsTheMainCameraAcrossSceneLoads) {
    engine::SceneManager::Register("Next",
                                   [] { engine::GameObject::Create("NextCamera")->AddComponent<engine::Camera>(); });
    // The first camera exists before the component is added, so the canvas can be given it
    // immediately; the check below runs without a frame in between.
    auto* first = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    auto* holder = engine::GameObject::Create("Hud");
    holder->AddComponent<engine::RectTransform>();
    auto* canvas = holder->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    holder->AddComponent<SetupMainCameraToCanvas>();
    EXPECT_EQ(canvas->worldCamera(), first);
    // The canvas must outlive the scene it was made in. Otherwise the load would destroy it along
    // with the first camera and there would be nothing left to follow the new one.
    engine::DontDestroyOnLoad(holder);
    engine::SceneManager::LoadScene("Next");
    Advance(0.02f);
    // Two null pointers would compare equal on the next line, and the line after it reads through
    // the camera, so the test has to stop here if there is none.
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(canvas->worldCamera(), engine::Camera::main());
    EXPECT_EQ(canvas->worldCamera()->gameObject()->name(), "NextCamera");
}

TEST_F(ElementsTest, ADragListenerReportsTheStartAndTheEndOfADragOnItsObject) {
    // A pointer reaches the area through several parts: the event system, the raycaster on the
    // canvas and a graphic on the area itself. Without the image the area would have nothing to
    // hit.
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    auto* area = engine::GameObject::Create("Area", canvas);
    area->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 600});
    area->AddComponent<engine::Image>();
    auto* listener = area->AddComponent<DragListener>();
    // Both events write to one list, so the final comparison checks their order and also that
    // neither was raised twice.
    std::vector<std::string> heard;
    auto started = listener->DragStarted.Connect([&] { heard.push_back("start"); });
    auto ended = listener->DragEnded.Connect([&] { heard.push_back("end"); });
    engine::UiTestDriver driver;
    driver.Step();  // the canvas takes its place over the screen
    ASSERT_TRUE(driver.DragBy(area, {200, 0}));
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "end"}));
}

// ---- device-specific values ------------------------------------------------------------------

TEST_F(ElementsTest, DeviceSpecificValuesPickPhoneOrTabletByOrientationAtEveryRead) {
    // The three values are all different, so a wrong choice shows up as a wrong number. The
    // fixture starts out as a phone, and one object is read throughout, so nothing may be cached
    // between reads.
    DeviceSpecificFloat spacing;
    spacing._phoneValue = 8;
    spacing._tabletPortraitValue = 16;
    spacing._tabletLandscapeValue = 24;
    EXPECT_FLOAT_EQ(spacing.Value(), 8);
    engine::Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(spacing.Value(), 8) << "a phone ignores the orientation";
    // The screen is still 1920 by 1080 from the phone check, so changing the device kind alone
    // moves the answer from 8 to the tablet landscape value.
    SetDevice(true);
    EXPECT_FLOAT_EQ(spacing.Value(), 24);
    engine::Screen::SetResolution(1536, 2048);
    EXPECT_FLOAT_EQ(spacing.Value(), 16) << "turned upright, the next read follows";
    engine::Screen::SetResolution(2000, 2000);
    EXPECT_FLOAT_EQ(spacing.Value(), 16) << "a square screen is not landscape";

    // Settings left at their defaults.
    auto* object = engine::GameObject::Create("Element");
    auto* rect = object->AddComponent<engine::RectTransform>();
    // The rectangle and the layout element start with values unlike the defaults. If Apply skipped
    // a field that was left unset, the old value would still be there to see.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchoredPosition({5, 5});
    auto* element = object->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(300);
    DeviceSpecificLayoutElementSettings().Apply(element);
    // Default settings are written out in full: the width of 300 is replaced by -1, not kept.
    // Applying settings therefore overwrites what the element was authored with.
    EXPECT_FLOAT_EQ(element->preferredWidth(), -1);
    EXPECT_FLOAT_EQ(element->minHeight(), -1);
    EXPECT_EQ(element->layoutPriority(), 0);
    // An untouched rectangle setting centres the anchors and the pivot and zeroes size and
    // position, so the earlier offset of 5 is gone as well.
    DeviceSpecificRectTransform().Apply(rect);
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.5f);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 0.5f);
    EXPECT_FLOAT_EQ(rect->pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 0);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0);

    GridSettings landscapeGrid;
    landscapeGrid.cellSize = {200, 100};
    landscapeGrid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    landscapeGrid.constraintCount = 4;
    landscapeGrid.startCorner = engine::GridLayoutGroup::Corner::UpperRight;
    landscapeGrid.padding = {1, 2, 3, 4};
    // The arguments are phone, tablet portrait and tablet landscape. The first two stay at their
    // defaults, so finding 4 columns shows that the third was picked. This depends on the device
    // still being a tablet from further up.
    DeviceSpecificGridLayoutSettings grid({}, {}, landscapeGrid);
    engine::Screen::SetResolution(2048, 1536);
    auto* gridGroup = engine::GameObject::Create("Grid")
                          ->AddComponent<engine::RectTransform>()
                          ->gameObject()
                          ->AddComponent<engine::GridLayoutGroup>();
    grid.Apply(gridGroup);
    EXPECT_EQ(gridGroup->constraintCount(), 4);
    EXPECT_EQ(gridGroup->startCorner(), engine::GridLayoutGroup::Corner::UpperRight);
    EXPECT_FLOAT_EQ(gridGroup->cellSize().x, 200);
    // Padding is written as {1, 2, 3, 4} with the bottom last, so four different numbers reveal a
    // mix-up of sides.
    EXPECT_FLOAT_EQ(gridGroup->padding().bottom, 4);
}

TEST_F(ElementsTest, ApplyingComponentsApplyOnWakingAndAgainWhenTheManagerReportsATurn) {
    SetDevice(true);
    engine::Screen::SetResolution(1536, 2048);
    auto* manager = ui::UiRoot::Create({.name = "Root"}).Manager();
    // The component finds its manager through the project context. The binding must be in place
    // before the context is initialized, and the context before the row wakes, or the component
    // would have no manager to listen to.
    bindMore = [manager](TestProjectContext& context) { context.BindSceneObject<ui::WindowsManager>(manager); };
    core::ProjectContext::InitializeStatic();

    // The template captures the shared pointer, so rows made from it refer to this one settings
    // object instead of holding their own copies.
    auto value = std::make_shared<DeviceSpecificLayoutGroupSettings>();
    value->_tabletPortraitValue.spacing = 10;
    value->_tabletLandscapeValue.spacing = 30;
    value->_tabletLandscapeValue.childControlWidth = true;
    engine::Resources::RegisterTemplate("Row", [value] {
        auto* row = engine::GameObject::Create("Row");
        row->AddComponent<engine::RectTransform>();
        row->AddComponent<engine::HorizontalLayoutGroup>();
        // Value is assigned while the template is being built. The instantiated row already has it
        // on waking, which is why the portrait spacing of 10 can be read without a frame.
        row->AddComponent<DeviceSpecificLayoutGroupComponent>()->Value = value;
        return row;
    });
    engine::GameObject* row = engine::Resources::Instantiate("Row");
    auto* group = row->GetComponent<engine::HorizontalLayoutGroup>();
    EXPECT_EQ(row->GetComponent<DeviceSpecificLayoutGroupComponent>()->Manager(), manager);
    EXPECT_FLOAT_EQ(group->spacing(), 10);
    engine::Screen::SetResolution(2048, 1536);
    EXPECT_FLOAT_EQ(group->spacing(), 10) << "nothing until the manager reports the turn";
    // The handler runs inside Raise, so the landscape spacing can be checked on the next line. By
    // now the screen size and the reported orientation agree.
    manager->OrientationChanged.Raise(ui::ZellScreenOrientation::Landscape);
    EXPECT_FLOAT_EQ(group->spacing(), 30);
    EXPECT_TRUE(group->childControlWidth());
    // Destroying at once, rather than at the end of a frame, lets the listener count be read
    // straight away. A listener left behind would be called on a destroyed component at the next
    // turn.
    engine::DestroyImmediate(row);
    EXPECT_EQ(manager->OrientationChanged.Count(), 0u) << "a destroyed component stops listening";
}

// InitializeStatic is not called here, so there is no context to supply a manager. The value must
// still be applied on waking, though no later turn can reach the component.
TEST_F(ElementsTest, WithoutAProjectContextAComponentAppliesOnceWhenItWakes) {
    auto value = std::make_shared<DeviceSpecificRectTransform>();
    value->_phoneValue.sizeDelta = {320, 48};
    engine::Resources::RegisterTemplate("Alone", [value] {
        auto* object = engine::GameObject::Create("Alone");
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<DeviceSpecificRectTransformComponent>()->Value = value;
        auto* empty = engine::GameObject::Create("Empty", object);
        empty->AddComponent<engine::RectTransform>();
        // Waking must cope with both gaps at once; the test passes this point if Instantiate
        // returns normally.
        empty->AddComponent<DeviceSpecificLayoutElementComponent>();  // no value, no layout element
        return object;
    });
    engine::GameObject* object = engine::Resources::Instantiate("Alone");
    EXPECT_EQ(object->GetComponent<DeviceSpecificRectTransformComponent>()->Manager(), nullptr);
    EXPECT_FLOAT_EQ(object->GetComponent<engine::RectTransform>()->sizeDelta().x, 320);
}

// ---- widgets and banners ---------------------------------------------------------------------

class PlainWidget : public AbstractWidgetController {
public:
    // The overrides down to Hide are inert, with no group, no content and no work done. What the
    // test reads about animation, focus and visibility therefore comes from the base class.
    engine::CanvasGroup* Group() const override { return nullptr; }
    engine::RectTransform* ContentParent() const override { return nullptr; }
    base::Event<>& OnShow() override { return shown_; }
    base::Event<>& OnHide() override { return hidden_; }
    void Subscribe() override {}
    void Unsubscribe() override {}
    void Show() override {}
    void Hide() override {}
    // Shows that Initialize reaches the subclass's Init, and does so once per call.
    int inits = 0;
    void Init() override { ++inits; }

private:
    base::Event<> shown_, hidden_;
};

TEST_F(ElementsTest, AWidgetThatOverridesNothingIsVisibleAndCompletesAtOnce) {
    auto* widget = engine::GameObject::Create("Widget")->AddComponent<PlainWidget>();
    EXPECT_EQ(widget->GetWidgetAnimationType(), WidgetAnimationType::Isolated);
    EXPECT_FALSE(widget->HasAnimation());
    EXPECT_FALSE(widget->IsNeedFocusForAnimation());
    widget->Initialize(std::any(42));
    EXPECT_EQ(widget->inits, 1);
    EXPECT_TRUE(widget->GetWidgetStateOnShow());
    int done = 0;
    // Without an animation the callback runs inside the call, so no time is advanced before the
    // count is checked. The null callback after it must be accepted and leaves the count at 1.
    widget->LaunchAnimation([&] { ++done; });
    widget->LaunchAnimation(nullptr);
    EXPECT_EQ(done, 1);
}

// Empty on purpose: the banner tests depend on whether a view exists, not on what is in it.
struct BannerView {};

// Counts the calls that the base class makes into its subclass. Show ends up in UpdateBannerState,
// which applies whatever state the test has put into next, without animation or callback.
class TestBanner : public BaseBanner<BannerView> {
public:
    int updates = 0, visible = 0, focused = 0;
    BannerState next = BannerState::Active;
    // Banners start without a view, and Hide behaves differently in that case, so a test has to
    // ask for one explicitly.
    void GiveView() { _bannerView = std::make_shared<BannerView>(); }

protected:
    void OnInitialize() override {}
    void OnBecomeVisible() override { ++visible; }
    void OnSubscribe() override {}
    void OnUnsubscribe() override {}
    void OnFocused() override { ++focused; }
    void UpdateBannerState() override { SetBannerState(next, false, nullptr); }
    void OnStateUpdated() override { ++updates; }
};

// Supplies an initialized banner whose root is switched off, so that a show has to activate it
// visibly. The counter is shared by all callbacks that Count hands out within one test.
class BannerTest : public ElementsTest {
protected:
    void SetUp() override {
        ElementsTest::SetUp();
        engine::Resources::RegisterTemplate("Banner", [] {
            auto* holder = engine::GameObject::Create("Holder");
            auto* object = engine::GameObject::Create("Banner", holder);
            object->AddComponent<engine::RectTransform>();
            object->AddComponent<engine::CanvasGroup>();
            object->AddComponent<TestBanner>();
            return holder;
        });
        // Instantiate returns the holder, and the banner sits on its child, hence the search
        // through the children.
        banner = engine::Resources::Instantiate("Banner")->GetComponentInChildren<TestBanner>();
        banner->Initialize(nullptr);
        // The root is asked for after Initialize, since a banner without one set falls back to its
        // own object.
        root = banner->GetRoot();
        // The banner may have no group of its own to report; the one placed on the root is then
        // used, so the alpha checks have something to read.
        group = banner->GetCanvasGroup() ? banner->GetCanvasGroup() : root->GetComponent<engine::CanvasGroup>();
        root->SetActive(false);
    }
    TestBanner* banner = nullptr;
    engine::GameObject* root = nullptr;
    engine::CanvasGroup* group = nullptr;
    int calls = 0;
    // The callback captures the fixture, not a local, so it stays valid while animations finish
    // later in the test.
    ui::Action Count() {
        return [this] { ++calls; };
    }
};

// With an app controller running, a banner made afterwards hears focus through it, once.
TEST_F(BannerTest, FocusComesThroughTheAppControllerWhenOneRuns) {
    auto app = std::make_shared<wrappers::testing::FakeZellAppController>();
    // The fixture's banner was already made without a controller, so it can't be used here. The
    // controller is bound first and a second banner is instantiated after it.
    wrappers::WrapperContext::Reset();
    wrappers::WrapperContext::Bind<wrappers::IZellAppController>(app);
    auto* other = engine::Resources::Instantiate("Banner")->GetComponentInChildren<TestBanner>();
    other->Initialize(nullptr);
    other->Subscribe();
    // Losing focus is not passed on to the subclass; only the return of focus raises the count.
    app->EngineFocusChanged.Raise(false);
    EXPECT_EQ(other->focused, 0);
    app->EngineFocusChanged.Raise(true);
    EXPECT_EQ(other->focused, 1);
    engine::Application::RaiseFocusChanged(true);
    EXPECT_EQ(other->focused, 1) << "the engine's own notice reaches it only through the controller";
    // The wrapper bindings and the application's lifecycle are global, so they are cleared before
    // the next test runs.
    wrappers::WrapperContext::Reset();
    engine::Application::ResetLifecycle();
}

TEST_F(BannerTest, ActivatingPlaysTheScaleAndFadeAndARepeatDoesNothing) {
    ASSERT_NE(std::dynamic_pointer_cast<DefaultBannerAnimation>(banner->Animation()), nullptr);
    EXPECT_EQ(root, banner->gameObject()) << "an unset root is the banner's own object";
    banner->SetBannerState(BannerState::Active, true, Count());
    EXPECT_EQ(banner->State(), BannerState::Active);
    EXPECT_TRUE(root->activeSelf());
    // The starting pose is set inside the call: enlarged to 1.3, invisible and not clickable. Were
    // it set a frame later, the banner would flash at full size first.
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 1.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->blocksRaycasts());
    // With the time scale at 0 an animation on scaled time would stand still, so any progress
    // below proves that this one ignores the scale.
    engine::Time::SetTimeScale(0);  // unscaled time
    Advance(0.4f);
    // Halfway through, the alpha is checked against a wide band, so the test does not depend on
    // the exact easing curve.
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.8f);
    EXPECT_EQ(calls, 0);
    // The two steps add up to 0.81, just past the end of the show.
    Advance(0.41f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 1);
    EXPECT_EQ(banner->updates, 1);

    // Setting the current state again does nothing at all, and the callback passed with it is
    // dropped. A caller that waits for that callback would wait forever.
    banner->SetBannerState(BannerState::Active, false, Count());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(banner->updates, 1);

    // Shown again while already active: at once.
    banner->AnimateShow(true, Count());
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(BannerTest, HidingDuringTheShowCompletesItFirstThenFadesOut) {
    std::vector<std::string> order;
    banner->SetBannerState(BannerState::ActiveStub, true, [&] { order.push_back("shown"); });
    Advance(0.2f);
    // The hide arrives 0.2 into the show. The show is brought to its end first, so its callback
    // runs before this call returns and the order is kept for whoever waits on it.
    banner->SetBannerState(BannerState::Hidden, true, [&] { order.push_back("hidden"); });
    EXPECT_EQ(order, std::vector<std::string>{"shown"});
    EXPECT_TRUE(root->activeSelf());
    // The first step stops at 0.79 and the next reaches 0.81, which pins the fade's length between
    // them. The object has to stay active until the fade is over.
    Advance(0.79f);
    EXPECT_EQ(order.size(), 1u);
    Advance(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // Blocking is left on although the alpha is 0; the deactivated object is what takes the banner
    // off the screen.
    EXPECT_TRUE(group->blocksRaycasts());

    // Hidden without animation during a show: the show cannot bring it back later.
    banner->SetBannerState(BannerState::Active, true, [&] { order.push_back("shown again"); });
    Advance(0.1f);
    banner->SetBannerState(BannerState::Hidden, false, [&] { order.push_back("hidden at once"); });
    // This is longer than a whole show. A tween that survived the hide would have finished by now
    // and added its entry last or left the root active.
    Advance(1.0f);
    EXPECT_EQ(order.back(), "hidden at once");
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(BannerTest, LoadingOnlyUpdatesAndUnknownStatesAreRefusedBeforeTheyAreStored) {
    banner->SetBannerState(BannerState::Loading, true, Count());
    EXPECT_EQ(banner->State(), BannerState::Loading);
    EXPECT_EQ(banner->updates, 1);
    EXPECT_FALSE(root->activeSelf());
    Advance(1);
    EXPECT_EQ(calls, 0) << "loading never calls back";

    // These numbers are cast to the enum but are not accepted as states. Zero is among them, so a
    // zero-initialized state is refused too.
    for (int bad : {0, 2, 3, 7, -1}) {
        EXPECT_THROW(banner->SetBannerState(static_cast<BannerState>(bad), true, Count()),
                     base::ArgumentOutOfRangeException)
            << bad;
        EXPECT_EQ(banner->State(), BannerState::Loading) << "the state is kept";
    }
    // The exception comes before the state is stored and before OnStateUpdated, so the count is
    // still the one from Loading.
    EXPECT_EQ(banner->updates, 1);
}

TEST_F(BannerTest, ShowPicksTheStateHideEndsHiddenAndVisibilityAndFocusReachTheSubclass) {
    // Subscribing twice must connect once. The focus count of 1 further down would be 2 if both
    // calls had taken effect.
    banner->Subscribe();
    banner->Subscribe();
    EXPECT_TRUE(banner->IsSubscribed());
    banner->next = BannerState::Active;
    banner->Show();
    EXPECT_TRUE(banner->IsShown());
    EXPECT_EQ(banner->State(), BannerState::Active);
    EXPECT_TRUE(root->activeSelf()) << "not animated: at once";
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(banner->visible, 2) << "enabled while shown (once when the show activated it)";
    banner->OnApplicationFocus(true);
    EXPECT_EQ(banner->focused, 1);

    banner->Hide();
    EXPECT_EQ(banner->State(), BannerState::Hidden);
    EXPECT_TRUE(root->activeSelf()) << "without a view only the state changes";
    banner->GiveView();
    // The state is already Hidden, and a repeated state is ignored, so the banner goes back to
    // Active before the second Hide can have an effect.
    banner->SetBannerState(BannerState::Active, false, nullptr);
    banner->Hide();
    EXPECT_FALSE(root->activeSelf()) << "with a view it hides at once";
    banner->Unsubscribe();
    banner->OnApplicationFocus(true);
    EXPECT_EQ(banner->focused, 1);

    // The engine's own focus notice reaches a subscribed banner when focus comes back.
    banner->Subscribe();
    engine::Application::RaiseFocusChanged(false);
    EXPECT_EQ(banner->focused, 1);
    engine::Application::RaiseFocusChanged(true);
    EXPECT_EQ(banner->focused, 2);
    engine::Application::ResetLifecycle();
}

TEST_F(ElementsTest, ABannerWithoutACanvasGroupScalesInAndHidesAtOnce) {
    auto* object = engine::GameObject::Create("Bare");
    object->AddComponent<engine::RectTransform>();
    object->SetActive(false);
    // The animation is used directly, without a banner, and null stands for the absent canvas
    // group.
    DefaultBannerAnimation animation(object, nullptr);
    EXPECT_EQ(animation.CanvasGroup(), nullptr);
    int calls = 0;
    animation.Show(true, [&] { ++calls; });
    // Scaling does not depend on the group, so the show still takes its full time, while the hide,
    // which is a pure fade, has nothing to animate.
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.3f);
    Advance(0.81f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1);
    animation.Hide(true, [&] { ++calls; });
    EXPECT_EQ(calls, 2) << "no fade without a canvas group";
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(BannerTest, ChangeViewSwapsTwoChildrenUnderAFade) {
    auto animation = std::dynamic_pointer_cast<DefaultBannerAnimation>(banner->Animation());
    // The fixture leaves the root switched off, but a swap takes place on a banner that is already
    // on screen.
    root->SetActive(true);
    auto* loading = engine::GameObject::Create("Loading", root);
    auto* content = engine::GameObject::Create("Content", root);
    content->SetActive(false);
    int activated = 0;
    // The first callback runs at the moment of the swap and the second at the end of the whole
    // change. The fade-out ends by 0.81, where the children trade places, and the fade-in ends by
    // 1.62.
    animation->ChangeView(
        loading, content, [&] { ++activated; }, Count());
    Advance(0.4f);
    EXPECT_LT(group->alpha(), 1);
    EXPECT_TRUE(loading->activeSelf());
    Advance(0.41f);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(content->activeSelf());
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(calls, 0);
    Advance(0.81f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // The first child is already off and the second on, so no fade is started and the swap
    // callback is not repeated.
    animation->ChangeView(
        loading, content, [&] { ++activated; }, Count());
    EXPECT_EQ(calls, 2) << "already swapped: just the callback";
    EXPECT_EQ(activated, 1);
}

}  // namespace
}  // namespace uielements::testing
